// The game executable: flags, a few frames under the offscreen driver and its screenshot.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Texture2D.h"

namespace {

namespace fs = std::filesystem;

fs::path Executable() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "aimtrainer";
}

// Runs the game with `args` under `env` (VAR=value words); the exit code, or -1.
int RunGame(const std::string& env, const std::string& args) {
    std::string cmd = env + " '" + Executable().string() + "' " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class AimTrainerTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Executable())) GTEST_SKIP() << "aimtrainer is not built";
        char pattern[] = "/tmp/aimtrainer-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(AimTrainerTest, RunsFramesUnderTheOffscreenDriverAndSavesAScreenshot) {
    fs::path shot = dir / "frame.png";
    ASSERT_EQ(RunGame("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                      "--frames 3 --screenshot '" + shot.string() + "'"),
              0);
    auto tex = engine::Texture2D::LoadFromFile(shot.string());
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 1280);
    EXPECT_EQ(tex->Height(), 720);
    // Something was drawn: the middle of the view differs from the top corner (the sky).
    EXPECT_NE(tex->GetPixel(640, 360), tex->GetPixel(0, 719));
}

TEST_F(AimTrainerTest, HeadlessRunNeedsNoWindow) {
    fs::path shot = dir / "headless.png";
    EXPECT_EQ(RunGame("SDL_VIDEODRIVER=none",
                      "--headless --frames 2 --screenshot '" + shot.string() + "'"),
              0);
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(AimTrainerTest, BadFlagsAndUnknownScenesFail) {
    EXPECT_EQ(RunGame("", "--headless --frames"), 2);
    EXPECT_EQ(RunGame("", "--headless --frames -4"), 2);
    EXPECT_EQ(RunGame("", "--headless --bogus"), 2);
    EXPECT_EQ(RunGame("", "--headless --frames 1 --scene NoSuchScene"), 1);
}

}  // namespace
