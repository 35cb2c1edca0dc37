// App folders: defaults under the XDG data folder, overrides, and path combining.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDataFolder.h"
#include "engine/io/AppPaths.h"

namespace engine {
namespace {

// Checks where the app's folders resolve when overrides are set, when none are set and
// XDG_DATA_HOME decides, and how path parts are joined. Overrides and the environment outlive a
// single call, so the tests that touch them build a TempDataFolder first, and the second one puts
// the variable back.
TEST(AppPathsTest, OverridesAndTheirSiblingInternalFolder) {
    testing::TempDataFolder temp;
    EXPECT_EQ(AppPaths::PersistentDataPath(), temp.Root() + "/data");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Root() + "/data"));
    AppPaths::SetInternalFilesPath("");
    // The internal folder is a sibling, named by adding -files to the whole data path: /data gives
    // /data-files, not /data/files.
    EXPECT_EQ(AppPaths::InternalFilesPath(), temp.Root() + "/data-files");
    // The trailing slash is dropped, so the folder reads back without it.
    AppPaths::SetAssetsPath(temp.Root() + "/assets/");
    EXPECT_EQ(AppPaths::AssetsPath(), temp.Root() + "/assets");
}

TEST(AppPathsTest, DefaultsFollowXdgDataHome) {
    testing::TempDataFolder temp;
    // TempDataFolder has already set a data folder, which would win over the variable set below.
    AppPaths::ResetOverrides();
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (temp.Root() + "/xdg").c_str(), 1);
    EXPECT_EQ(AppPaths::PersistentDataPath(), temp.Root() + "/xdg/aimtrainer");
    EXPECT_EQ(AppPaths::InternalFilesPath(), temp.Root() + "/xdg/aimtrainer-files");
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(AppPaths::AssetsPath().substr(AppPaths::AssetsPath().size() - 7), "/assets");
}

TEST(AppPathsTest, Combine) {
    EXPECT_EQ(AppPaths::Combine("/a", "b"), "/a/b");
    EXPECT_EQ(AppPaths::Combine("/a/", "b"), "/a/b");
    // An absolute second part replaces the first instead of being appended.
    EXPECT_EQ(AppPaths::Combine("/a", "/b"), "/b");
    EXPECT_EQ(AppPaths::Combine("", "b"), "b");
    EXPECT_EQ(AppPaths::Combine("/a", ""), "/a");
    EXPECT_EQ(AppPaths::Combine("/a", "b", "c.dat"), "/a/b/c.dat");
}

}  // namespace
}  // namespace engine
