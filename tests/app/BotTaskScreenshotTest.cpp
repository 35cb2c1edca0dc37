// A ranked bots task in the game's window (SDL offscreen driver, OpenGL): booted as the game
// boots, the run started as a screen starts it, the camera turned onto a bot and the frame
// saved as a PNG and checked for the bot's colour at the centre and for drawn content overall.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/GameBoot.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DesktopApp.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiTest.h"
#include "game/play/MainCamera.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/targets/TargetBotObject.h"
#include "game/targets/TargetHitbox.h"
#include "game/targets/TargetLayers.h"
#include "game/targets/TargetManager.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::RaycastHit;
using engine::Vector3;
using State = GameController::GameState;

// A colour reduced to 5 bits a channel, so that anti-aliasing noise counts as one colour.
int Quantised(Color c) {
    auto q = [](float v) { return std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 31.0f); };
    return int(q(c.r) << 10 | q(c.g) << 5 | q(c.b));
}

size_t DistinctColours(const engine::Texture2D& t) {
    std::set<int> seen;
    for (int y = 0; y < t.Height(); y += 2)
        for (int x = 0; x < t.Width(); x += 2) seen.insert(Quantised(t.GetPixel(x, y)));
    return seen.size();
}

// Lighting scales a lit surface's colour; its channel ratios stay. True when `pixel` has the
// ratios of `albedo` (each channel over the brightest) within `tolerance`, and is not black.
bool SameHue(Color pixel, Color albedo, float tolerance = 0.12f) {
    float pm = std::fmax(pixel.r, std::fmax(pixel.g, pixel.b));
    float am = std::fmax(albedo.r, std::fmax(albedo.g, albedo.b));
    if (pm < 0.08f || am <= 0) return false;
    return std::fabs(pixel.r / pm - albedo.r / am) < tolerance &&
           std::fabs(pixel.g / pm - albedo.g / am) < tolerance &&
           std::fabs(pixel.b / pm - albedo.b / am) < tolerance;
}

// The first active bot, or null.
TargetBotObject* FirstBot() {
    for (TargetBase* t : TargetManager::ActiveTargets())
        if (auto* bot = dynamic_cast<TargetBotObject*>(t)) return bot;
    return nullptr;
}

// The colour the part's renderer draws with (its own material when it has one).
Color PartColour(TargetHitbox* part) {
    auto* r = part->GetGameObject()->GetComponent<engine::MeshRenderer>();
    if (!r || !r->SharedMaterial()) return Color::black();
    return r->SharedMaterial()->color;
}

class BotTaskScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Under Xvfb (DISPLAY set by xvfb-run) the x11 driver is used instead.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        harness = std::make_unique<engine::Harness>();
        GameHooks::ResetForTests();
        ResultHandOver::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        engine::Audio::Initialize(engine::AudioBackend::Null);
        desktop = std::make_unique<engine::DesktopApp>(engine::DesktopAppOptions{});
        std::string why;
        if (!desktop->Initialize(&why)) GTEST_SKIP() << "no offscreen window: " << why;
    }
    void TearDown() override {
        GameController::ResetStaticsForTests();
        ResultManager::ClearForTests();
        ResultHandOver::ResetForTests();
        GameHooks::ResetForTests();
        desktop.reset();
        harness.reset();
        engine::Log::SetEnabled(true);
    }

    // Turns the view container so that the camera looks at `point`.
    static void LookAt(Vector3 point) {
        MainCamera* cam = MainCamera::instance.Get();
        engine::Transform* eye = cam->GetTransform();
        cam->container->SetRotation(engine::Quaternion::LookRotation(point - eye->Position()));
    }

    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<engine::DesktopApp> desktop;
};

TEST_F(BotTaskScreenshotTest, ABotInTheArenaIsDrawnUnderTheCrosshairWithTheHud) {
    app::RegisterAllScenes();
    ASSERT_NE(app::CreateStartupObjects(), nullptr);
    ASSERT_TRUE(Properties::instance);
    Properties::instance->countDown = 1;  // seconds; the tap below starts it

    // As a task screen does: hand the task to the run, then load "Play".
    auto task = GameList::GetRankedTask("TrackBots");
    ASSERT_TRUE(task) << "TrackBots is not in the catalogue";
    EXPECT_EQ(task->Genre(), TaskGenre::Bots);
    GameController::SetGameInfo(task, {}, false);
    engine::SceneManager::LoadScene("Play");
    ASSERT_TRUE(harness->StepUntil([] { return bool(GameController::instance); }, 30));
    harness->StepFrames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Play");
    ASSERT_TRUE(GameUI::instance);
    ASSERT_TRUE(MainCamera::instance);
    ASSERT_TRUE(MainCamera::instance->container);

    GameUI::instance->ShootButton(0);  // the tap on the start overlay
    GameUI::instance->ShootButtonUp(0);
    GameController& gc = *GameController::instance.Get();
    ASSERT_TRUE(harness->StepUntil([&] { return gc.CurrentGameState() == State::Game; }, 600));
    harness->StepSeconds(2.0f);
    ASSERT_EQ(gc.CurrentGameState(), State::Game);

    TargetBotObject* bot = FirstBot();
    ASSERT_NE(bot, nullptr) << "no bot is active two seconds into the run";
    ASSERT_TRUE(bot->body);
    ASSERT_TRUE(bot->head);
    // The bot moves between frames: aim, draw, aim again at where it is now, draw the frame
    // that is saved.
    for (int i = 0; i < 3; ++i) {
        LookAt(bot->body->GetTransform()->Position());
        harness->Step();
    }
    const Color bodyColour = PartColour(bot->body.Get());
    const Color headColour = PartColour(bot->head.Get());
    const Vector3 feet = bot->GetTransform()->Position() - Vector3{0, 1, 0};

    fs::path path = fs::path(harness->TempRoot()) / "screen-bots.png";
    ASSERT_TRUE(engine::ScreenCapture::SaveLastFrame(path.string()));
    std::error_code ec;
    fs::copy_file(path, "/tmp/screen-bots.png", fs::copy_options::overwrite_existing, ec);
    auto shot = engine::Texture2D::LoadFromFile(path.string());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), engine::Screen::Width());
    ASSERT_EQ(shot->Height(), engine::Screen::Height());

    EXPECT_GE(DistinctColours(*shot), 8u) << "the frame is (nearly) blank";

    // The body fills the middle of the view: most of a small square around the centre has the
    // body's colour (the crosshair covers a few of its pixels).
    const int cx = shot->Width() / 2, cy = shot->Height() / 2;
    int bodyPixels = 0, samples = 0;
    // The body is about 0.7 m wide and 1.6 m tall; at the tasks' distances of 8 to 14 m that
    // is at least 30 by 70 pixels, so a 17 by 33 window around the centre lies on it.
    for (int y = cy - 16; y <= cy + 16; ++y)
        for (int x = cx - 8; x <= cx + 8; ++x, ++samples)
            bodyPixels += SameHue(shot->GetPixel(x, y), bodyColour);
    EXPECT_GT(bodyPixels, samples / 3)
        << "centre pixel " << shot->GetPixel(cx, cy).r << "," << shot->GetPixel(cx, cy).g << ","
        << shot->GetPixel(cx, cy).b << " vs body " << bodyColour.r << "," << bodyColour.g << ","
        << bodyColour.b;

    // The crosshair (green) is drawn over the bot at the centre.
    int crosshair = 0;
    for (int y = cy - 12; y <= cy + 12; ++y)
        for (int x = cx - 12; x <= cx + 12; ++x) {
            Color c = shot->GetPixel(x, y);
            crosshair += c.g > c.r + 0.3f && c.g > c.b + 0.3f;
        }
    EXPECT_GT(crosshair, 4) << "no crosshair at the centre";

    // The head is drawn above the body, within a band over the centre.
    int headPixels = 0;
    for (int y = cy; y < shot->Height(); y += 2)
        for (int x = cx - 60; x <= cx + 60; x += 2)
            headPixels += SameHue(shot->GetPixel(x, y), headColour);
    EXPECT_GT(headPixels, 5) << "no head-coloured pixels above the crosshair";

    // The HUD names the task in the player's language, not with a missing-entry notice.
    const std::string shownName = engine::ui::UiTest::DisplayedTextOf("TaskNameText");
    EXPECT_FALSE(shownName.empty());
    EXPECT_EQ(shownName.find("No translation found"), std::string::npos) << shownName;

    // A bot stands on the arena's floor: the first surface under it that is not part of a
    // target is close below its feet (it neither floats nor sinks through it).
    const RaycastHit* ground = nullptr;
    auto hits = engine::Physics::RaycastAll(feet + Vector3{0, 3, 0}, Vector3{0, -1, 0}, 60.0f);
    for (const RaycastHit& h : hits)
        if (!h.collider->GetGameObject()->GetComponent<TargetHitbox>() &&
            (!ground || h.distance < ground->distance))
            ground = &h;
    ASSERT_NE(ground, nullptr) << "nothing under the bot's feet";
    EXPECT_NEAR(ground->point.y, feet.y, 0.3f)
        << "the floor is at " << ground->point.y << " ("
        << ground->collider->GetGameObject()->Name() << "), the bot's feet at " << feet.y;
}

}  // namespace
