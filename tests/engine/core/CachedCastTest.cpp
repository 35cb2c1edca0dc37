// CachedCast gives what dynamic_cast gives, for each dynamic type in turn and again from its
// remembered answer, including cross casts to a second base and casts that fail.
#include "engine/core/CachedCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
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

// Types that take the role at one of two offsets, or do not take it at all.
template <int N>
struct Many
    : std::conditional_t<N % 3 == 0, Plain, std::conditional_t<N % 3 == 1, WithRole, RoleFirst>> {
    char pad[N % 5 + 1] = {};
};

template <int... N>
std::vector<std::unique_ptr<Base>> MakeMany(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Base>> out;
    (out.push_back(std::make_unique<Many<N>>()), ...);
    return out;
}

// Far more types than the table has places: types that share a place displace each other and
// are worked out again, never answered from another type's entry.
TEST(CachedCastTest, ManyTypesSharingPlacesStillAgreeWithDynamicCast) {
    std::vector<std::unique_ptr<Base>> objects = MakeMany(std::make_integer_sequence<int, 600>());
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < objects.size(); ++i) {
            // Forwards, then backwards, then every other: each order meets other neighbours.
            size_t k = round == 1   ? objects.size() - 1 - i
                       : round == 2 ? (i * 2) % objects.size()
                                    : i;
            Base* o = objects[k].get();
            ASSERT_EQ(CachedCast<Role>(o), dynamic_cast<Role*>(o)) << k;
            ASSERT_EQ(CachedCast<WithRole>(o), dynamic_cast<WithRole*>(o)) << k;
        }
}

}  // namespace
}  // namespace engine
