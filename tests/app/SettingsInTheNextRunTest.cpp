// A setting changed in the settings window reaches what the player sees and hears in the next
// run: the booted game (headless), the window opened from the title screen, a control moved
// there, the window closed, a ranked run started, and the effect read from the running game:
// the camera's turn per mouse count, its projection, the crosshair and HUD in the UI's draw
// list, the loudness of played sounds in the mix, the weapon model, the frame limiter's rate.
#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/InputInjector.h"
#include "engine/io/Files.h"
#include "engine/io/JsonSerializer.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTest.h"
#include "game/play/MainCamera.h"
#include "game/play/MaterialManager.h"
#include "game/play/PauseUI.h"
#include "game/play/Player.h"
#include "game/play/Weapon.h"
#include "tests/app/GameTestSupport.h"

namespace {

using engine::ui::UiTest;
using Values = std::array<float, 2>;

// One screen pixel of the headless 1280x720 screen in HUD canvas units (1920x1080): drawn
// edges are snapped to whole pixels.
constexpr float kPixel = 1920.0f / 1280.0f + 0.01f;

// The UI's draw list of the current frame, as the renderer gets it.
std::vector<ImDrawVert> DrawnVertices() {
    std::vector<ImDrawVert> out;
    ImDrawData* data = engine::ui::UiSystem::BuildDrawData();
    for (int i = 0; data && i < data->CmdListsCount; ++i)
        for (const ImDrawVert& v : data->CmdLists[i]->VtxBuffer) out.push_back(v);
    return out;
}

int Channel(ImU32 colour, int shift) {
    return int((colour >> shift) & 0xFF);
}

bool SameColour(ImU32 drawn, engine::Color c) {
    const ImU32 want = c.ToAbgr();
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(drawn, shift) - Channel(want, shift)) > 1) return false;
    return Channel(drawn, 24) > 0;
}

// The crosshair as drawn: the body-coloured vertices around the middle of the screen, in HUD
// canvas units.
struct DrawnCrosshair {
    int vertices = 0;
    float outerHalfSpan = 0;  // centre to the far end of the horizontal arms
    float gap = 0;            // centre to the near end of the right arm
    float thickness = 0;      // of the right arm
    float alpha = 0;          // 0..1
};

DrawnCrosshair DrawCrosshair(engine::Color body) {
    engine::GameObject* canvas = UiTest::Find("HudCanvas");
    const float scale = canvas ? canvas->GetComponent<engine::ui::Canvas>()->ScaleFactor() : 1;
    const float cx = float(engine::Screen::Width()) / 2, cy = float(engine::Screen::Height()) / 2;
    std::vector<ImDrawVert> body_;
    for (const ImDrawVert& v : DrawnVertices())
        if (std::fabs(v.pos.x - cx) < 150 && std::fabs(v.pos.y - cy) < 150 &&
            SameColour(v.col, body))
            body_.push_back(v);
    DrawnCrosshair d;
    d.vertices = int(body_.size());
    if (body_.empty()) return d;
    float minY = 1e9f, maxY = -1e9f;
    for (const ImDrawVert& v : body_) {
        d.outerHalfSpan = std::fmax(d.outerHalfSpan, std::fabs(v.pos.x - cx));
        d.alpha = float(Channel(v.col, 24)) / 255.0f;
    }
    // The right arm's far end gives its thickness; its near end is the body's last vertex
    // before the far end along the arm (the centre dot and the vertical arms lie nearer).
    for (const ImDrawVert& v : body_)
        if (v.pos.x - cx > d.outerHalfSpan - 0.5f) {
            minY = std::fmin(minY, v.pos.y);
            maxY = std::fmax(maxY, v.pos.y);
        }
    float nearX = 0;
    for (const ImDrawVert& v : body_)
        if (v.pos.x - cx < d.outerHalfSpan - 0.5f && v.pos.y >= minY - 0.1f &&
            v.pos.y <= maxY + 0.1f)
            nearX = std::fmax(nearX, v.pos.x - cx);
    d.outerHalfSpan /= scale;
    d.gap = nearX / scale;
    d.thickness = (maxY - minY) / scale;
    return d;
}

// Vertices drawn (not fully transparent) inside the named object's screen rectangle.
int DrawnInside(const std::string& name) {
    engine::GameObject* go = UiTest::Find(name);
    if (!go) return 0;
    engine::ui::UiSystem::UpdateLayout();
    const engine::Rect r = go->GetTransformAs<engine::ui::RectTransform>()->WorldRect();
    const float h = float(engine::Screen::Height());
    int n = 0;
    for (const ImDrawVert& v : DrawnVertices())
        if (Channel(v.col, 24) > 0 && v.pos.x > r.xMin() && v.pos.x < r.xMax() &&
            h - v.pos.y > r.yMin() && h - v.pos.y < r.yMax())
            ++n;
    return n;
}

// Root mean square of the next half second of the mix.
float MixLevel() {
    std::vector<float> out(2 * 24000);
    engine::Audio::Render(out);
    double sum = 0;
    for (float s : out) sum += double(s) * s;
    return float(std::sqrt(sum / double(out.size())));
}

float DecibelRatio(float db) {
    return std::pow(10.0f, db / 20.0f);
}

class SettingsInTheNextRunTest : public ::testing::Test {
protected:
    // Boots the game as its first scene does: the save record is read from its file.
    void Boot() {
        app::RegisterAllScenes();
        ASSERT_NE(app::CreateStartupObjects(), nullptr);
        Properties::instance->countDown = 0;
    }

    template <class T>
    static T* Control(const std::string& name) {
        engine::GameObject* go = UiTest::Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static void SetSlider(const std::string& name, float value) {
        auto* slider = Control<engine::ui::Slider>(name);
        ASSERT_TRUE(slider) << name;
        slider->SetValue(value);
        ASSERT_EQ(slider->Value(), value) << name << " takes the value";
    }
    static void SetToggle(const std::string& name, bool on) {
        auto* toggle = Control<engine::ui::Toggle>(name);
        ASSERT_TRUE(toggle) << name;
        toggle->SetIsOn(on);
    }

    // The title screen with the settings window open on `tab`.
    void OpenSettings(const std::string& tab) {
        TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
        engine::SceneManager::LoadSceneImmediate("Title");
        harness->StepFrames(5);
        ASSERT_TRUE(UiTest::Click("ButtonSettings"));
        harness->StepFrames(2);
        ASSERT_TRUE(UiTest::Click("Tab" + tab)) << tab;
        harness->StepFrames(2);
    }
    void CloseSettings() {
        ASSERT_TRUE(UiTest::Click("ButtonCloseSettings"));
        harness->StepFrames(2);
    }
    // A ranked run, started as the training screen starts one, past its start overlay.
    void StartRun() {
        ASSERT_TRUE(app::StartRankedTask("Reflex", true));
        ASSERT_TRUE(harness->StepUntil([] { return bool(GameController::instance); }, 30));
        harness->StepFrames(2);
        engine::InputInjector::MouseButton(0, true);
        harness->Step();
        engine::InputInjector::MouseButton(0, false);
        ASSERT_TRUE(harness->StepUntil(
            [] {
                return GameController::instance->CurrentGameState() ==
                       GameController::GameState::Game;
            },
            600));
        harness->StepFrames(40);  // the HUD's rate text has a value
    }

    // Degrees the view turns right for one mouse count to the right.
    float TurnPerCount() {
        engine::Transform* view = MainCamera::instance->container.Get();
        const float before = view->LocalEulerAngles().y;
        engine::InputInjector::MouseRelative({10, 0});
        harness->Step();
        const float turned = std::fmod(view->LocalEulerAngles().y - before + 540.0f, 360.0f) - 180;
        return turned / 10;
    }
    // The field of view the player sees, in the profile's own kind (vertical or horizontal).
    static float SeenFov() {
        auto* camera = MainCamera::instance->GetGameObject()->GetComponent<engine::Camera>();
        if (GameProfileData::Current().verticalFov) return camera->fieldOfView;
        return engine::Camera::VerticalToHorizontalFieldOfView(camera->fieldOfView,
                                                               camera->Aspect());
    }
    // Loudness of a shot into the floor (no target hit, so no hit sound mixed in).
    float ShotLevel() {
        for (int i = 0; i < 30; ++i) {
            engine::InputInjector::MouseRelative({0, -40});  // mouse back: look down
            harness->Step();
        }
        harness->StepUntil([] { return engine::Audio::ActiveVoiceCount() == 0; }, 300);
        const int hits = GameController::instance->ScoreManager().HitCount();
        engine::InputInjector::MouseButton(0, true);
        harness->Step();
        const float level = MixLevel();
        engine::InputInjector::MouseButton(0, false);
        harness->Step();
        EXPECT_EQ(GameController::instance->ScoreManager().HitCount(), hits) << "a miss";
        return level;
    }
    // Loudness of the hit sound as a hit in the run plays it.
    float HitSoundLevel() {
        harness->StepUntil([] { return engine::Audio::ActiveVoiceCount() == 0; }, 300);
        AudioManager::PlayTargetSound();
        return MixLevel();
    }
    static bool WeaponShown() {
        Weapon* weapon = Player::instance ? Player::instance->GetWeapon() : nullptr;
        if (!weapon || weapon->GetTransform()->ChildCount() == 0) return false;
        for (engine::Transform* part : weapon->GetTransform()->Children())
            if (!part->GetGameObject()->ActiveInHierarchy()) return false;
        return true;
    }

    game_test::GameRig rig;
    engine::Harness* harness = rig.harness.get();
};

// One row per setting: how the window's control is moved to a value, what is read in the run
// started next, and what the two runs must show.
struct Row {
    const char* name;
    const char* tab;
    Values values;
    std::function<void(float)> set;
    std::function<float(float value)> seen;
    std::function<void(Values values, Values seen)> expect;
};

// Expects what was seen in each run to be f(value).
std::function<void(Values, Values)> Each(std::function<float(float)> f, float tolerance) {
    return [f, tolerance](Values values, Values seen) {
        for (size_t i = 0; i < 2; ++i)
            EXPECT_NEAR(seen[i], f(values[i]), tolerance) << "value " << values[i];
    };
}

// Expects the second run's level over the first's to follow the settings' decibel steps.
std::function<void(Values, Values)> Louder(float decibelsPerStep) {
    return [decibelsPerStep](Values values, Values seen) {
        ASSERT_GT(seen[0], 1e-4f) << "the first run is heard";
        const float want = DecibelRatio((values[1] - values[0]) * decibelsPerStep);
        EXPECT_NEAR(seen[1] / seen[0], want, want * 0.1f);
    };
}

TEST_F(SettingsInTheNextRunTest, EachSettingChangesWhatTheNextRunShowsOrPlays) {
    Boot();
    if (HasFatalFailure()) return;
    const engine::Color orange(1, 128 / 255.0f, 0, 1), azure(0, 128 / 255.0f, 1, 1);
    auto crosshair = [] { return DrawCrosshair(Properties::instance->GetCrosshairColor()); };
    auto slider = [](const char* name) { return [name](float v) { SetSlider(name, v); }; };
    auto toggle = [](const char* name) { return [name](float v) { SetToggle(name, v != 0); }; };
    auto panel = [](const char* name) {
        return [name](float) { return float(DrawnInside(name)); };
    };
    auto shownOrHidden = [](Values values, Values seen) {
        for (size_t i = 0; i < 2; ++i) {
            if (values[i] != 0)
                EXPECT_GT(seen[i], 0) << "shown: something drawn in the panel";
            else
                EXPECT_EQ(seen[i], 0) << "hidden: nothing drawn in the panel";
        }
    };
    const float decibelsPerStep = AudioManager::DecibelsPerStep;

    const std::vector<Row> rows = {
        {"sensitivity",
         "Sensitivity",
         {20, 60},
         slider("sensitivity"),
         [this](float) { return TurnPerCount(); },
         [](Values values, Values seen) {
             // The turn grows with the setting's distance from the profile's offset.
             const float offset = GameProfileData::Current().sensitivityOffset;
             ASSERT_GT(seen[0], 0) << "mouse right turns right";
             EXPECT_NEAR(seen[1] / seen[0], (values[1] - offset) / (values[0] - offset), 0.01f);
         }},
        {"field of view",
         "Sensitivity",
         {70, 105},
         slider("fov"),
         [](float) { return SeenFov(); },
         Each([](float v) { return v; }, 0.01f)},
        {"crosshair length",
         "Crosshair",
         {6, 24},
         slider("length"),
         [&](float) { return crosshair().outerHalfSpan; },
         [](Values values, Values seen) {
             EXPECT_NEAR(seen[1] - seen[0], values[1] - values[0], kPixel) << "the arms grow";
         }},
        {"crosshair thickness",
         "Crosshair",
         {2, 8},
         slider("thickness"),
         [&](float) { return crosshair().thickness; },
         Each([](float v) { return v; }, kPixel)},
        {"crosshair gap",
         "Crosshair",
         {4, 16},
         slider("centerGap"),
         [&](float) { return crosshair().gap; },
         Each([](float v) { return v; }, kPixel)},
        {"crosshair opacity",
         "Crosshair",
         {40, 100},
         slider("opacity"),
         [&](float) { return crosshair().alpha; },
         Each([](float v) { return v / 100; }, 0.01f)},
        {"crosshair colour",
         "Crosshair",
         {0, 1},
         [&](float v) {
             const engine::Color c = v == 0 ? orange : azure;
             SetSlider("colorRed", std::round(c.r * 255));
             SetSlider("colorGreen", std::round(c.g * 255));
             SetSlider("colorBlue", std::round(c.b * 255));
         },
         [&](float v) { return float(DrawCrosshair(v == 0 ? orange : azure).vertices); },
         [](Values, Values seen) {
             for (float n : seen) EXPECT_GE(n, 16) << "arms and centre drawn in the colour";
         }},
        {"master volume",
         "Audio",
         {100, 75},
         slider("masterVolume"),
         [this](float) { return ShotLevel(); },
         Louder(decibelsPerStep)},
        {"weapon volume",
         "Audio",
         {100, 50},
         slider("weaponVolume"),
         [this](float) { return ShotLevel(); },
         Louder(decibelsPerStep)},
        {"hit sound volume",
         "Audio",
         {100, 75},
         slider("hitSoundVolume"),
         [this](float) { return HitSoundLevel(); },
         Louder(decibelsPerStep)},
        // No clip plays in the music group yet: its gain in the run's mixer is what it would get.
        {"music volume",
         "Audio",
         {100, 50},
         slider("musicVolume"),
         [](float) {
             float db = 1;
             EXPECT_TRUE(AudioManager::instance->audioMixer->GetFloat("Music", db));
             return db;
         },
         [decibelsPerStep](Values values, Values seen) {
             EXPECT_NEAR(seen[1] - seen[0], (values[1] - values[0]) * decibelsPerStep, 0.01f);
         }},
        {"score shown", "General", {1, 0}, toggle("showScore"), panel("ScorePanel"), shownOrHidden},
        {"time shown", "General", {1, 0}, toggle("showTime"), panel("TimePanel"), shownOrHidden},
        {"accuracy shown",
         "General",
         {1, 0},
         toggle("showAccuracy"),
         panel("AccuracyPanel"),
         shownOrHidden},
        {"frame rate shown",
         "General",
         {1, 0},
         toggle("showFps"),
         panel("FpsPanel"),
         shownOrHidden},
        {"weapon shown",
         "General",
         {1, 0},
         toggle("showWeapon"),
         [](float) { return float(WeaponShown()); },
         Each([](float v) { return v; }, 0)},
        // 0 stands for the limit switched off.
        {"frame limit",
         "General",
         {144, 0},
         [](float v) {
             SetToggle("limitFps", v != 0);
             if (v != 0) SetSlider("preferredFps", v);
         },
         [](float) { return float(engine::Application::TargetFrameRate()); },
         Each([](float v) { return v != 0 ? v : float(Properties::FRAME_MAX); }, 0)},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Values seen{};
        for (size_t i = 0; i < 2; ++i) {
            OpenSettings(row.tab);
            if (HasFatalFailure()) return;
            row.set(row.values[i]);
            CloseSettings();
            StartRun();
            if (HasFatalFailure()) return;
            seen[i] = row.seen(row.values[i]);
        }
        row.expect(row.values, seen);
    }
}

TEST_F(SettingsInTheNextRunTest, ADamagedSkinRecordBootsIntoARunAndKeepsWhatItUnderstood) {
    nlohmann::json record = nlohmann::json::parse(engine::ToJson(PropertiesFile::LoadDefaults()));
    record["selectedWeapon"] = "ghost";
    record["selectedFullAutoWeapon"] = "phantom";
    record["stageTexture"] = 99;
    record["stageFloorTexture"] = -4;
    record["targetTexture"] = 77;
    record["stageColor"] = {{"r", 5.0}, {"g", "red"}, {"b", -1.0}, {"a", 1.0}};
    record["stageTiling"] = 0.0;
    record["stageFloorTiling"] = 1e300;
    record["coinCount"] = 4321;
    record["sensitivity"] = 42.5;
    std::ofstream(PropertiesFile::FilePath()) << record.dump();

    Boot();
    if (HasFatalFailure()) return;
    StartRun();
    if (HasFatalFailure()) return;
    EXPECT_EQ(MaterialManager::wallTexture, StageTexture::GrayTile) << "the free walls";
    ASSERT_TRUE(WeaponShown()) << "the free weapon";
    const int fired = GameController::instance->ScoreManager().WeaponFireCount();
    engine::InputInjector::MouseButton(0, true);
    harness->Step();
    engine::InputInjector::MouseButton(0, false);
    harness->Step();
    EXPECT_EQ(GameController::instance->ScoreManager().WeaponFireCount(), fired + 1);

    // The mended record was saved back: what it held that made sense is still there.
    auto saved = nlohmann::json::parse(engine::Files::ReadAllText(PropertiesFile::FilePath()));
    EXPECT_EQ(saved["coinCount"], 4321);
    EXPECT_FLOAT_EQ(saved["sensitivity"].get<float>(), 42.5f);
    EXPECT_EQ(saved["selectedWeapon"], "");
    EXPECT_EQ(saved["stageTexture"], 0);
    EXPECT_GT(saved["stageTiling"].get<float>(), 0);
}

TEST_F(SettingsInTheNextRunTest, ThePauseMenuOpensTheWindowAndAChangeShowsInTheRunAtOnce) {
    Boot();
    if (HasFatalFailure()) return;
    StartRun();
    if (HasFatalFailure()) return;
    auto press = [this](engine::KeyCode key) {
        engine::InputInjector::KeyDown(key);
        harness->Step();
        engine::InputInjector::KeyUp(key);
        harness->Step();
    };
    press(engine::KeyCode::Escape);
    auto* pause = engine::GameObject::FindObjectOfType<PauseUI>();
    ASSERT_TRUE(pause && pause->IsShown());
    ASSERT_TRUE(UiTest::Click("PauseSettingsButton"));
    harness->Step();
    ASSERT_TRUE(UiTest::Find("SettingsWindow")) << "the window opens over the pause panel";
    ASSERT_TRUE(UiTest::Click("TabCrosshair"));
    const engine::Color azure(0, 128 / 255.0f, 1, 1);
    SetSlider("colorRed", 0);
    SetSlider("colorGreen", 128);
    SetSlider("colorBlue", 255);
    ASSERT_TRUE(UiTest::Click("ButtonCloseSettings"));
    harness->Step();
    EXPECT_FALSE(UiTest::Find("SettingsWindow"));
    EXPECT_TRUE(pause->IsShown()) << "back on the pause panel";
    press(engine::KeyCode::Escape);
    EXPECT_FALSE(pause->IsShown());
    harness->Step();
    EXPECT_GE(DrawCrosshair(azure).vertices, 16) << "the run goes on in the new colour";
}

}  // namespace
