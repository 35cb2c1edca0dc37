// Plain-component and id-form checks for names that go into paths.
#include <gtest/gtest.h>

#include "engine/io/FileNames.h"

namespace engine {
namespace {

// Checks the tests that a name must pass before it becomes part of a path: one rule for plain file
// names and one for each kind of id. Plain names may hold any text that stays a single component
// of at most 200 characters, while ids need an exact prefix and a narrow alphabet.
TEST(FileNamesTest, PlainFileNames) {
    // The explicit length keeps the zero byte, which a plain C string conversion would cut off,
    // leaving the acceptable name a.
    const std::string_view nul("a\0b", 3);
    // Dots are refused only when they are the whole name, so a..b passes. A backslash is refused
    // although POSIX allows it in names.
    struct Case {
        std::string name;
        bool plain;
    } cases[] = {
        {"task.oct", true},
        {"loc_ABC.oct", true},
        {".hidden", true},
        {"a..b", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {std::string(nul), false},
        {std::string(200, 'a'), true},
        {std::string(201, 'a'), false},
        // 200 two-byte characters are 200 characters.
        {[] {
             std::string s;
             for (int i = 0; i < 200; ++i) s += "\xc3\xa9";
             return s;
         }(),
         true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

TEST(FileNamesTest, IdForms) {
    const std::string hex64U(64, 'A'), hex32L = "0123456789abcdef0123456789abcdef";
    // Local task ids take exactly 64 upper-case hex digits: lower case, 63 digits, or a G in the
    // last place all fail.
    EXPECT_TRUE(IsLocalTaskId("loc_" + hex64U));
    EXPECT_FALSE(IsLocalTaskId("loc_" + std::string(64, 'a')));
    EXPECT_FALSE(IsLocalTaskId("loc_" + std::string(63, 'A')));
    EXPECT_FALSE(IsLocalTaskId("loc_" + std::string(63, 'A') + "G"));

    EXPECT_TRUE(IsOnlineTaskId("ooc_A1-b_2"));
    // The part after the prefix is 1 to 128 characters long; letters, digits, hyphen and
    // underscore pass, dot and slash do not.
    EXPECT_TRUE(IsOnlineTaskId("ooc_" + std::string(128, 'x')));
    EXPECT_FALSE(IsOnlineTaskId("ooc_" + std::string(129, 'x')));
    EXPECT_FALSE(IsOnlineTaskId("ooc_"));
    EXPECT_FALSE(IsOnlineTaskId("ooc_../x"));
    EXPECT_FALSE(IsOnlineTaskId("ooc_a.b"));
    EXPECT_TRUE(IsOnlinePlaylistId("op_ABC123"));
    EXPECT_FALSE(IsOnlinePlaylistId("op_a/b"));
    // The body is the one accepted above, so only the prefix causes the refusal.
    EXPECT_FALSE(IsOnlinePlaylistId("ooc_ABC123"));

    // Local playlist ids use 32 lower-case hex digits, the opposite case from local task ids.
    EXPECT_TRUE(IsLocalPlaylistId("lp_" + hex32L));
    EXPECT_FALSE(IsLocalPlaylistId("lp_0123456789ABCDEF0123456789abcdef"));
    EXPECT_FALSE(IsLocalPlaylistId("lp_" + hex32L + "0"));
}

}  // namespace
}  // namespace engine
