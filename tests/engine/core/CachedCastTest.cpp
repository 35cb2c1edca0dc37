// CachedCast gives what dynamic_cast gives, for each dynamic type in turn and again from its
// remembered answer, including cross casts to a second base and casts that fail.
#include "engine/core/CachedCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

struct Base {
    virtual ~Base() = default;
    int base = 1;
};
struct Role {
    virtual ~Role() = default;
    int role = 2;
};
struct Plain : Base {};
struct WithRole : Base, Role {
    double pad = 0;
};
// The role sits at another offset from the base here than in WithRole.
struct RoleFirst : Role, Base {
    char pad[24] = {};
};
struct Deeper : WithRole {};

TEST(CachedCastTest, AgreesWithDynamicCastForEveryTypeAndOnRepeat) {
    std::vector<std::unique_ptr<Base>> objects;
    objects.push_back(std::make_unique<Plain>());
    objects.push_back(std::make_unique<WithRole>());
    objects.push_back(std::make_unique<RoleFirst>());
    objects.push_back(std::make_unique<Deeper>());
    objects.push_back(std::make_unique<RoleFirst>());
    objects.push_back(std::make_unique<Plain>());
    for (int round = 0; round < 3; ++round)
        for (const auto& o : objects) {
            SCOPED_TRACE(typeid(*o).name());
            EXPECT_EQ(CachedCast<Role>(o.get()), dynamic_cast<Role*>(o.get()));
            EXPECT_EQ(CachedCast<WithRole>(o.get()), dynamic_cast<WithRole*>(o.get()));
            EXPECT_EQ(CachedCast<RoleFirst>(o.get()), dynamic_cast<RoleFirst*>(o.get()));
            if (Role* r = CachedCast<Role>(o.get())) EXPECT_EQ(r->role, 2);
        }
    EXPECT_EQ(CachedCast<Role>(static_cast<Base*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace engine
