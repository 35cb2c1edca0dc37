// The game executable's --task flag: a ranked task started straight into "Play", and bad ids.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Texture2D.h"

namespace {

namespace fs = std::filesystem;

fs::path Executable() {
    // Dropping the file name and then its folder puts the game next to the test's folder: from
    // /b/tests/app_test the result is /b/aimtrainer.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "aimtrainer";
}

class TaskFlagTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Executable())) GTEST_SKIP() << "aimtrainer is not built";
        char pattern[] = "/tmp/aimtrainer-task-XXXXXX";
        // mkdtemp replaces the X's in place, so it needs a writable array. Until it succeeds dir
        // stays empty, and TearDown then removes nothing.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    // The exit code, or -1; the save files go to the temporary folder.
    int Run(const std::string& env, const std::string& args) {
        // The paths are quoted for the shell, while env and args go in bare so that it splits them
        // into separate words.
        std::string cmd = "XDG_DATA_HOME='" + dir.string() + "' " + env + " '" +
                          Executable().string() + "' " + args + " >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

TEST_F(TaskFlagTest, ARankedTaskStartsInPlayWithItsStartOverlay) {
    fs::path shot = dir / "task.png";
    ASSERT_EQ(Run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                  "--task Reflex --frames 5 --screenshot '" + shot.string() + "'"),
              0);
    auto tex = engine::Texture2D::LoadFromFile(shot.string());
    ASSERT_TRUE(tex);
    // The crosshair (green) sits at the centre of the play view.
    int green = 0;
    // This covers 32 by 32 pixels around (640, 360), the middle of a 1280x720 frame.
    for (int y = 344; y < 376; ++y)
        for (int x = 624; x < 656; ++x) {
            engine::Color c = tex->GetPixel(x, y);
            // The 0.2 margin over both red and blue keeps grey and white pixels out of the count.
            if (c.g > c.r + 0.2f && c.g > c.b + 0.2f) ++green;
        }
    EXPECT_GT(green, 2);
}

TEST_F(TaskFlagTest, UnknownOrMissingTaskIdsFail) {
    EXPECT_EQ(Run("", "--headless --frames 1 --task NoSuchTask"), 2);
    EXPECT_EQ(Run("", "--headless --frames 1 --task"), 2);
    EXPECT_EQ(Run("", "--headless --frames 1 --task ../../etc"), 2);
    // The same flags with a known id exit with 0, so the 2s above come from the id alone.
    EXPECT_EQ(Run("", "--headless --frames 2 --task Reflex"), 0);
}

}  // namespace
