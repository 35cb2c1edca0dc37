// The settings window headless: each tab loads from the save record and writes back, the
// edge cases of leaving it (frame rate, graphics), profile ranges and conversion, colours, and
// that leaving saves the record.
#include "menus/settings/SettingsPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/widgets/HorizontalSelector.h"
#include "engine/ui/widgets/SliderWithValueText.h"
#include "game/play/GameProfileData.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "menus/settings/CrosshairColorPicker.h"
#include "menus/settings/SettingsGraphics.h"
#include "menus/widgets/CanvasExtensions.h"
#include "scenes/settings/SettingsWindowBuilder.h"

namespace {

using engine::GameObject;
using engine::ui::UiTest;

// Runs the real settings window against a default save record and checks both directions: record
// to controls, and controls to record. A test first edits the record, then Open() builds and shows
// the window and steps a frame, which is when the tabs read the record. After that, ShowTab() and
// Control() reach the widgets, and the checks read Record() again or, after Exit(), the engine
// settings. The record, the profile table, the graphics flag and the panel instance are static, so
// the fixture and the looping tests renew them by hand.
class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A new record drops whatever an earlier test wrote into the shared one.
        Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
        GameProfileData::Data = GameProfileData::LoadFromAssets();
        GameProfileData::ResetCacheForTests();
        // This flag decides whether leaving the window applies the quality settings, so a value
        // left over from another test would change what Exit() does.
        SettingsGraphics::changed = false;
    }
    void TearDown() override {
        GameProfileData::Data.clear();
        GameProfileData::ResetCacheForTests();
    }
    // Builds the window (as the title does) and opens it; its tabs start in the next frame.
    void Open() {
        // A second Open() in the same test reuses the window. A test that wants a newly built one
        // sets the pointer to null first.
        if (!window) {
            GameObject* camera = GameObject::Create("Main Camera");
            // The tag is how Camera::Main() finds this camera; the field of view test reads the
            // aspect from it.
            camera->SetTag("MainCamera");
            camera->AddComponent<engine::Camera>();
            GameObject* canvas = engine::ui::DefaultControls::CreateCanvas("Canvas");
            window = scenes::BuildSettingsWindow(canvas->GetTransform());
        }
        // The object is activated before its canvas group is made visible, and the frame after
        // that lets the tabs load. Without the step a test would look at controls that have not
        // read the record.
        window->SetActive(true);
        CanvasExtensions::SetVisible(window->GetComponent<engine::ui::CanvasGroup>(), true);
        harness.Step();
    }
    // Only the selected tab's page is active: a test reaches a control through its tab, as a
    // player does.
    void ShowTab(const std::string& tab) {
        // A failing ASSERT returns from this helper alone; the calling test carries on after it.
        ASSERT_TRUE(UiTest::Click("Tab" + tab)) << tab;
        harness.Step();
    }
    // Gives null when no object of that name is found or when it lacks the component. Most callers
    // use the result unchecked, so the page holding the control has to be shown first.
    template <class T>
    static T* Control(const char* name) {
        GameObject* go = UiTest::Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Looks the record up on each call, because the last test replaces the instance; a reference
    // kept across that would dangle.
    static Properties& Record() { return *Properties::instance; }

    engine::Harness harness;
    // Not owned: the window lives under its canvas in the scene.
    GameObject* window = nullptr;
};

TEST_F(SettingsPanelTest, LeavingSetsTheFrameRateFromTheLimit) {
    struct Case {
        bool limit;
        float preferred;
        int expected;
    };
    // Halves go to the even neighbour: 59.5 and 60.5 both give 60, where plain rounding up would
    // turn 60.5 into 61. With the limit off, the preferred 60 is ignored and 1200 is set.
    for (Case c : {Case{true, 59.5f, 60}, Case{true, 60.5f, 60}, Case{true, 144.0f, 144},
                   Case{false, 60.0f, 1200}}) {
        SCOPED_TRACE(testing::Message() << c.limit << " " << c.preferred);
        Record().limitFps = c.limit;
        Record().preferredFps = c.preferred;
        // 30 is none of the expected results, so a match proves that Exit() set the rate.
        engine::Application::SetTargetFrameRate(30);
        // Both the static panel reference and the window pointer are cleared, so that Open()
        // builds a window that reads this round's record.
        SettingsPanel::instance.Reset();
        window = nullptr;
        Open();
        SettingsPanel::instance->Exit();
        EXPECT_EQ(engine::Application::TargetFrameRate(), c.expected);
        EXPECT_FALSE(window->ActiveSelf());
        // The window's parent is the canvas, so this removes the whole screen at once, before the
        // next round builds another.
        engine::Object::DestroyImmediate(window->GetTransform()->Parent()->GetGameObject());
    }
}

TEST_F(SettingsPanelTest, QualityIsReappliedOnlyWhenAGraphicsControlChanged) {
    Record().antiAliasing = 0;
    Open();
    // The record says 0. Had Exit() applied it, the 8 set here would be gone.
    engine::QualitySettings::SetAntiAliasing(8);  // something else set it meanwhile
    SettingsPanel::instance->Exit();
    EXPECT_EQ(engine::QualitySettings::AntiAliasing(), 8) << "untouched graphics apply nothing";

    Open();
    ShowTab("Graphics");
    // The selector takes a position counted from zero, while the record stores the level: position
    // 2 becomes 4.
    Control<engine::ui::HorizontalSelector>("selectorAntiAliasing")->SetValue(2);
    SettingsPanel::instance->Exit();
    EXPECT_EQ(Record().antiAliasing, 4) << "the third level";
    EXPECT_EQ(engine::QualitySettings::AntiAliasing(), 4);
    // Leaving also clears the flag, so a later visit that touches nothing applies nothing.
    EXPECT_FALSE(SettingsGraphics::changed);
}

TEST_F(SettingsPanelTest, ASensitivityOutsideTheProfileRangeIsClampedAndWrittenBack) {
    Record().gameProfile = GameProfile::CoD;  // range 1..300
    Record().sensitivity = 1000;
    Record().adsSensitivity = -5;
    Open();
    // Checked before the tab is shown: 1000 comes down to the upper end, 300, and -5 goes up to
    // the lower end, 1.
    EXPECT_FLOAT_EQ(Record().sensitivity, 300);
    EXPECT_FLOAT_EQ(Record().adsSensitivity, 1) << "written back before its tab is shown";
    ShowTab("Sensitivity");
    EXPECT_FLOAT_EQ(Control<engine::ui::Slider>("sensitivity")->Value(), 300);
}

// A desktop has no gyroscope: its rows would do nothing there. The record keeps its values.
TEST_F(SettingsPanelTest, TheGyroscopeRowsShowOnlyWhereTheDeviceHasOne) {
    for (bool gyroscope : {false, true}) {
        SCOPED_TRACE(gyroscope);
        // Set before the window is built, which is why each round makes its own window.
        engine::InputInjector::SetGyroSupported(gyroscope);
        Record().gyroSensitivity = 150;
        Record().gyroInvertX = true;
        SettingsPanel::instance.Reset();
        window = nullptr;
        Open();
        ShowTab("Sensitivity");
        for (const char* row : {"useGyroRow", "gyroSensitivityRow", "gyroAdsSensitivityRow",
                                "gyroInvertXRow", "gyroInvertYRow"})
            EXPECT_EQ(UiTest::Find(row) != nullptr, gyroscope) << row;
        EXPECT_TRUE(UiTest::Find("tppFovRow")) << "the rows above stay";
        // Holds in both rounds: hiding the rows neither resets nor clamps what the record has.
        EXPECT_FLOAT_EQ(Record().gyroSensitivity, 150);
        EXPECT_TRUE(Record().gyroInvertX);
        engine::Object::DestroyImmediate(window->GetTransform()->Parent()->GetGameObject());
    }
    // The injected device state is shared, so it is put back for the tests that follow.
    engine::InputInjector::SetGyroSupported(false);
}

TEST_F(SettingsPanelTest, AFovTypeChangeConvertsOnceAndTheSameProfileChangesNothing) {
    Record().gameProfile = GameProfile::CoD;  // vertical
    Record().fov = 80;
    Open();
    ShowTab("Sensitivity");
    auto* profile = Control<engine::ui::HorizontalSelector>("gameProfile");
    ASSERT_NE(profile, nullptr);
    const float aspect = engine::Camera::Main()->Aspect();
    // Horizontal is 2 * atan(tan(80° / 2) * aspect): at 16:9 about 112, inside 60..120, but at
    // 21:9 about 126. The expected value is therefore clamped to the new profile's range.
    const float horizontal = engine::Camera::VerticalToHorizontalFieldOfView(80, aspect);
    profile->SetValue(int(GameProfile::CriticalOps));  // horizontal, range 60..120
    EXPECT_EQ(Record().gameProfile, GameProfile::CriticalOps);
    const engine::Vector2 range =
        GameProfileData::GetProfileData(GameProfile::CriticalOps).fovRange;
    EXPECT_NEAR(Record().fov, std::clamp(horizontal, range.x, range.y), 0.01f);
    const float once = Record().fov;
    // Choosing the current profile again must not treat the already horizontal value as vertical
    // and widen it once more.
    profile->SetValue(int(GameProfile::CriticalOps));
    EXPECT_FLOAT_EQ(Record().fov, once) << "no second conversion";
    profile->SetValue(int(GameProfile::Fortnite));  // horizontal to horizontal: only its range
    const engine::Vector2 next = GameProfileData::GetProfileData(GameProfile::Fortnite).fovRange;
    EXPECT_FLOAT_EQ(Record().fov, std::clamp(once, next.x, next.y));
}

TEST_F(SettingsPanelTest, CrosshairColourShowsOnTheSlidersAndSwatchesStoreTheirColour) {
    Record().SetCrosshairColor(engine::Color(1, 0.5f, 0, 1));
    Open();
    ShowTab("Crosshair");
    EXPECT_EQ(Control<engine::ui::Slider>("colorRed")->Value(), 255);
    // 0.5 * 255 is 127.5, shown as 128.
    EXPECT_EQ(Control<engine::ui::Slider>("colorGreen")->Value(), 128);
    EXPECT_EQ(Control<engine::ui::Slider>("colorBlue")->Value(), 0);
    // Writing the slider back would store 128 / 255, about 0.502, so loading the sliders must not
    // trigger their change handling.
    EXPECT_FLOAT_EQ(Record().crosshairColor.y, 0.5f) << "showing the colour does not change it";

    // 51 / 255 is 0.2.
    Control<engine::ui::Slider>("colorBlue")->SetValue(51);
    EXPECT_FLOAT_EQ(Record().crosshairColor.z, 0.2f);

    // Searched after the tab is shown, since this call does not ask for inactive objects. Two
    // swatches are needed: one to click and one to stay unselected.
    auto pickers = GameObject::FindObjectsOfType<CrosshairColorPicker>();
    ASSERT_GE(pickers.size(), 2u);
    pickers[1]->OnClick();
    harness.Step();
    const engine::Color chosen = pickers[1]->color;
    EXPECT_EQ(Record().GetOriginalColor(), chosen);
    EXPECT_EQ(Control<engine::ui::Slider>("colorRed")->Value(), std::nearbyint(chosen.r * 255));
    // The clicked swatch gets a red ring while the first keeps its default colour.
    EXPECT_EQ(pickers[1]->outerCircle->GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(pickers[0]->outerCircle->GetColor(), pickers[0]->defaultColor);
}

TEST_F(SettingsPanelTest, EverySliderShowsItsValueAlsoWhenSetFromTheRecordOrASwatch) {
    Record().countDown = 0;  // the slider's own start value: setting it changes nothing
    Record().pixelLightCount = 3;
    Record().SetCrosshairColor(engine::Color(1, 0.5f, 0, 1));
    Open();
    // Whole-number sliders show an integer (the sensitivity sliders format their own text),
    // also on the pages not shown yet.
    auto expectShown = [] {
        int whole = 0;
        // The argument true includes inactive objects, which is how the sliders on hidden pages
        // are reached.
        for (auto* m : GameObject::FindObjectsOfType<engine::ui::SliderWithValueText>(true)) {
            const engine::ui::Slider* s = m->GetSlider();
            if (!s->WholeNumbers()) continue;
            ++whole;
            EXPECT_EQ(m->ValueText()->GetText(), std::to_string(int(std::lround(s->Value()))))
                << s->GetGameObject()->Name();
        }
        // Keeps the check from passing on an empty search: more than ten whole-number sliders must
        // have been compared.
        EXPECT_GT(whole, 10);
    };
    expectShown();
    ShowTab("Crosshair");
    EXPECT_EQ(Control<engine::ui::Slider>("colorGreen")->Value(), 128);
    auto pickers = GameObject::FindObjectsOfType<CrosshairColorPicker>();
    ASSERT_GE(pickers.size(), 2u);
    pickers[1]->OnClick();
    harness.Step();
    // Repeated because the swatch moves the colour sliders from code, and their texts must follow.
    expectShown();
}

TEST_F(SettingsPanelTest, EveryTabSwitchesAndLeavingSavesTheRecord) {
    Open();
    SettingsPanel& panel = *SettingsPanel::instance;
    // Guards the fixed indices 0 to 4 used below.
    ASSERT_EQ(panel.windows.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        panel.SwitchTab(panel.windows[size_t(i)].tab.Get());
        EXPECT_EQ(panel.SelectedTab(), i);
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(panel.windows[size_t(j)].panel->Interactable(), i == j);
            EXPECT_EQ(panel.windows[size_t(j)].panel->GetGameObject()->ActiveSelf(), i == j)
                << "only the selected page is awake";
        }
        EXPECT_TRUE(panel.IsTabSelected(panel.windows[size_t(i)].tab.Get()));
    }
    ShowTab("General");
    Control<engine::ui::Toggle>("showFps")->SetIsOn(true);
    Control<engine::ui::Slider>("countDown")->SetValue(5);
    ShowTab("Audio");
    Control<engine::ui::Slider>("masterVolume")->SetValue(35);
    // The record already has the value while the window is open; Exit() is needed for the file,
    // not for the record.
    EXPECT_EQ(Record().countDown, 5);
    panel.Exit();
    // Leaving returns to the first tab, although Audio was showing.
    EXPECT_EQ(panel.SelectedTab(), 0);

    // A restart reads what was saved.
    Properties::instance.reset();
    // The old record was dropped just before, so the values below can come from the file alone;
    // the defaults passed in do not hold them.
    PropertiesFile::LoadData(PropertiesFile::LoadDefaults());
    ASSERT_TRUE(Properties::instance);
    EXPECT_TRUE(Record().showFps);
    EXPECT_FLOAT_EQ(Record().masterVolume, 35);
    EXPECT_EQ(Record().countDown, 5);
}

}  // namespace
