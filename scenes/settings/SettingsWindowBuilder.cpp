// SettingsWindowBuilder: tabs on the left, each tab a page of labelled controls bound to the
// save record; the sensitivity indicator and the crosshair swatches beside them.
#include "scenes/settings/SettingsWindowBuilder.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/ui/DefaultControls.h"
#include "menus/settings/CrosshairColorPicker.h"
#include "menus/settings/SensitivityIndicatorUI.h"
#include "menus/settings/SettingsAudio.h"
#include "menus/settings/SettingsCrosshair.h"
#include "menus/settings/SettingsGeneral.h"
#include "menus/settings/SettingsGraphics.h"
#include "menus/settings/SettingsPanel.h"
#include "menus/settings/SettingsSensitivity.h"
#include "scenes/settings/MenuWidgets.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace menu;

// Builds the settings window as an inactive tree: a column of tab buttons, one hidden page per
// tab, and on each page a component whose fields are pointed at the controls made for it.
// SettingsPanel holds the tab and page pairs, and the page builders are then run by index into
// that list. No setting is read or written here; this code only creates controls, sets their
// ranges and hands them over. Click handlers keep a Ref to their component and test it on each
// click. The list of hit sounds comes from a JSON asset with a built-in fallback.
constexpr const char* kTable = "SettingsText_General";
// The page area: right of the tab column, under the caption.
const Vector2 kPageMin{380, 40}, kPageMax{-40, -130};

// Tabs are wired while the window is inactive, so every field is set before components wake.
SettingsTabButton* AddTab(engine::Transform* column, const std::string& name, int index) {
    // Tabs are 88 high at a pitch of 100, leaving 12 between them; the fifth ends at -488, inside
    // the 500-unit column.
    engine::ui::Button* button = AddButton(column, "Tab" + name, name, {0, 1},
                                           {0, -100.0f * float(index)}, {300, 88});
    button->GetGameObject()->GetComponent<engine::ui::Image>()->SetColor(kCardColour);
    auto* tab = button->GetGameObject()->AddComponent<SettingsTabButton>();
    engine::ui::Image* marker =
        AddImage(button->GetTransform(), "Selected", kAccent, {0, 0.5f}, {0, 0}, {10, 88});
    // The tab's background is this 10-unit strip at the left edge, not the button's own image,
    // which keeps the card colour.
    tab->background = marker->GetGameObject();
    tab->text = button->GetGameObject()->GetComponentInChildren<engine::ui::Text>(true);
    tab->selected = kAccent;
    tab->notSelected = kText;
    if (tab->text) {
        tab->text->SetFontSize(30);
        // The key is the tab name with a prefix, such as "TabAudio", so a new tab needs an entry
        // of that form in the table.
        Localize(tab->text.Get(), kTable, "Tab" + name);
    }
    engine::Ref<SettingsTabButton> ref(tab);
    OnClick(button, [ref] {
        if (ref) ref->OnClick();
    });
    return tab;
}

void BuildGeneral(engine::Transform* page) {
    auto* tab = page->GetGameObject()->AddComponent<SettingsGeneral>();
    // The Rows fields are given by position: parent, table, x, y, width, step. Thirteen rows at
    // step 60 end at -782, within a page 910 high on a 1920x1080 canvas.
    Rows left{page, kTable, 0, -10, 640, 60};
    tab->showWeapon = left.Toggle("showWeapon", "ShowWeapon");
    tab->showMissMarkers = left.Toggle("showMissMarkers", "ShowMissMarkers");
    tab->showHitEffect = left.Toggle("showHitEffect", "ShowHitEffect");
    tab->tps = left.Toggle("tps", "ThirdPerson");
    tab->showAccuracy = left.Toggle("showAccuracy", "ShowAccuracy");
    tab->showScore = left.Toggle("showScore", "ShowScore");
    tab->showTime = left.Toggle("showTime", "ShowTime");
    tab->showFps = left.Toggle("showFps", "ShowFps");
    tab->showRank = left.Toggle("showRank", "ShowRank");
    tab->enableReplay = left.Toggle("enableReplay", "EnableReplay");
    tab->holdToAds = left.Toggle("holdToAds", "HoldToAds");
    tab->aimWhileHoldingButton = left.Toggle("aimWhileHoldingButton", "AimWhileHolding");
    tab->enableVsync = left.Toggle("enableVsync", "EnableVsync");
    // Starts 40 units after the left column and ends at 1460, inside the page width of 1500.
    Rows right{page, kTable, 680, -10, 780, 60};
    tab->limitFps = right.Toggle("limitFps", "LimitFps");
    // The tab gets the inner slider; the value-text wrapper returned by Slider is not stored here.
    tab->preferredFps = right.Slider("preferredFps", "PreferredFps", 30, 360, true)->GetSlider();
    tab->playerTransparency =
        right.Slider("playerTransparency", "PlayerTransparency", 0, 100, true)->GetSlider();
    tab->countDown = right.Slider("countDown", "CountDown", 0, 10, true)->GetSlider();
    // Created without options, so the items have to be supplied after this builder has run.
    tab->language = right.Selector("language", "Language", {});
    engine::Ref<SettingsGeneral> ref(tab);
    OnClick(right.Button("remap", "ButtonLayout", "Edit"), [ref] {
        if (ref) ref->OpenButtonLayout();
    });
}

// The profile's own FOV, "(80)", at the right end of the last row's label box.
engine::ui::Text* PreferredFovText(const Rows& rows, const std::string& name) {
    // Right-aligned against the end of the label box: at width 680 that box is 306 wide, so the
    // text covers 216 to 306. It goes on lastRow, so call this straight after creating the slider
    // it belongs to.
    const float box = 90;
    return AddText(rows.lastRow->GetTransform(), name, "", 20, {0, 0.5f},
                   {rows.width * Rows::kLabelShare - box, 0}, {box, 30},
                   engine::ui::TextAnchor::MiddleRight);
}

void BuildSensitivity(engine::Transform* page, engine::Transform* window) {
    auto* tab = page->GetGameObject()->AddComponent<SettingsSensitivity>();
    Rows left{page, kTable, 0, -10, 760, 62};
    tab->gameProfile = left.Selector("gameProfile", "GameProfile", {});
    // Kept as wrappers because the tab needs both the inner sliders and the wrappers themselves.
    // The indexes are fixed: plain, ADS, vertical, vertical ADS.
    engine::ui::SliderWithValueText* managers[4];
    managers[0] = left.Slider("sensitivity", "Sensitivity", 1, 100, false);
    managers[1] = left.Slider("adsSensitivity", "AdsSensitivity", 1, 100, false);
    tab->accelerationType = left.Selector("accelerationType", "AccelerationType", {});
    tab->aimAcceleration =
        left.Slider("aimAcceleration", "AimAcceleration", 0, 100, false)->GetSlider();
    engine::Ref<SettingsSensitivity> ref(tab);
    OnClick(left.Button("showIndicator", "Indicator", "Show"), [ref] {
        if (ref) ref->ShowSensitivityIndicator();
    });
    // Last in the column: the two rows it hides leave no gap between others.
    tab->useVerticalSensitivity = left.Toggle("useVerticalSensitivity", "UseVertical");
    managers[2] = left.Slider("verticalSensitivity", "VerticalSensitivity", 1, 100, false);
    // lastRow must be taken before the next control is added, or the wrong row would be recorded.
    // The toggle above is left out of verticalRows, so it stays available when those rows are
    // hidden.
    tab->verticalRows.emplace_back(left.lastRow);
    managers[3] = left.Slider("verticalAdsSensitivity", "VerticalAdsSensitivity", 1, 100, false);
    tab->verticalRows.emplace_back(left.lastRow);
    tab->sensitivity = managers[0]->GetSlider();
    tab->adsSensitivity = managers[1]->GetSlider();
    tab->verticalSensitivity = managers[2]->GetSlider();
    tab->verticalAdsSensitivity = managers[3]->GetSlider();
    // Added in index order, so sensitivityManagers lines up with the four slider fields set above.
    for (auto* m : managers) tab->sensitivityManagers.emplace_back(m);

    Rows right{page, kTable, 820, -10, 680, 62};
    tab->fov = right.Slider("fov", "Fov", 60, 120, true)->GetSlider();
    // Must come before the TPP slider is created, because the text attaches to the most recent
    // row.
    tab->preferredFovLabel = PreferredFovText(right, "PreferredFov");
    tab->tppFov = right.Slider("tppFov", "TppFov", 60, 120, true)->GetSlider();
    tab->tpsPreferredFovLabel = PreferredFovText(right, "TpsPreferredFov");
    // Last in the column, like the vertical rows: hidden, they leave no gap.
    auto gyro = [&](auto* control) {
        // The argument is evaluated before this body runs, so the new control's row is already
        // lastRow. The control is passed through unchanged, which lets the calls below assign it
        // directly.
        tab->gyroRows.emplace_back(right.lastRow);
        return control;
    };
    // Unlike the vertical toggle, this one is itself part of the recorded rows, so all five gyro
    // rows are handled as one group.
    tab->useGyro = gyro(right.Toggle("useGyro", "UseGyro"));
    tab->gyroSensitivity =
        gyro(right.Slider("gyroSensitivity", "GyroSensitivity", 1, 300, true))->GetSlider();
    tab->gyroAdsSensitivity =
        gyro(right.Slider("gyroAdsSensitivity", "GyroAdsSensitivity", 1, 300, true))->GetSlider();
    tab->gyroInvertX = gyro(right.Toggle("gyroInvertX", "GyroInvertX"));
    tab->gyroInvertY = gyro(right.Toggle("gyroInvertY", "GyroInvertY"));

    // The indicator: bars for a full, half and quarter turn, over the bottom of the window.
    GameObject* indicator = engine::ui::DefaultControls::CreateImage(window, "SensitivityIndicator",
                                                                     {1920, 200});
    // Switched off while it is wired, so that its component does not wake before the three bar
    // fields are set.
    indicator->SetActive(false);
    Place(indicator, {0.5f, 0}, {0, 0}, {1920, 200});
    indicator->GetComponent<engine::ui::Image>()->SetColor(engine::Color(0, 0, 0, 0.85f));
    auto* ui = indicator->AddComponent<SensitivityIndicatorUI>();
    const char* names[] = {"BarFull", "BarHalf", "BarQuart"};
    const char* captions[] = {"360", "180", "90"};
    // Pointers to the component's fields, in the same order as the names and captions, so that one
    // loop can create and assign all three bars.
    engine::Ref<engine::ui::Image>* bars[] = {&ui->imageBarFull, &ui->imageBarHalf,
                                              &ui->imageBarQuart};
    for (int i = 0; i < 3; ++i) {
        // Bar tops fall at -30, -80 and -130; the last ends at -160, inside the 200-unit strip.
        // Anchoring at the left keeps the starting edge in place if the width changes.
        engine::ui::Image* bar = AddImage(indicator->GetTransform(), names[i], kAccent, {0, 1},
                                          {40, -30.0f - 50.0f * float(i)}, {100, 30});
        AddText(bar->GetTransform(), "Caption", captions[i], 20, {0, 0.5f}, {6, 0}, {80, 30});
        *bars[i] = bar;
    }
    engine::Ref<SensitivityIndicatorUI> indicatorRef(ui);
    OnClick(AddButton(indicator->GetTransform(), "ButtonHideIndicator", "X", {1, 1}, {-20, -20},
                      {60, 60}),
            [indicatorRef] {
                if (indicatorRef) indicatorRef->SetVisible(false);
            });
    // This sets only the object's own flag; the window above it is still inactive, so waking waits
    // until the window is opened.
    indicator->SetActive(true);  // wakes it; it hides itself
}

void BuildCrosshair(engine::Transform* page) {
    auto* tab = page->GetGameObject()->AddComponent<SettingsCrosshair>();
    Rows left{page, kTable, 0, -10, 760, 62};
    tab->outlineThickness =
        left.Slider("outlineThickness", "OutlineThickness", 0, 5, false)->GetSlider();
    tab->centerDotSize = left.Slider("centerDotSize", "CenterDotSize", 0, 10, false)->GetSlider();
    tab->centerDotRound = left.Toggle("centerDotRound", "CenterDotRound");
    tab->length = left.Slider("length", "Length", 0, 40, false)->GetSlider();
    tab->thickness = left.Slider("thickness", "Thickness", 1, 10, false)->GetSlider();
    tab->opacity = left.Slider("opacity", "Opacity", 0, 100, true)->GetSlider();
    tab->centerGap = left.Slider("centerGap", "CenterGap", 0, 30, false)->GetSlider();
    // Only three rows go here: the next would start at -196, and the swatches take the space from
    // -220 down.
    Rows right{page, kTable, 820, -10, 680, 62};
    tab->colorRed = right.Slider("colorRed", "ColorRed", 0, 255, true)->GetSlider();
    tab->colorGreen = right.Slider("colorGreen", "ColorGreen", 0, 255, true)->GetSlider();
    tab->colorBlue = right.Slider("colorBlue", "ColorBlue", 0, 255, true)->GetSlider();
    // Swatches in multiples of 1/255, so a swatch's colour survives the 0..255 sliders exactly.
    const engine::Color swatches[] = {
        {0, 1, 0, 1},           {1, 0, 0, 1},          {0, 1, 1, 1},
        {1, 1, 0, 1},           {1, 0, 1, 1},          {1, 1, 1, 1},
        {1, 128 / 255.0f, 0, 1}, {0, 128 / 255.0f, 1, 1},
    };
    // Eight rings of 64 at a pitch of 78 run from 820 to 1430, inside the page. The 128/255
    // entries sit on slider step 128, whereas 0.5 would fall between steps at 127.5.
    for (size_t i = 0; i < std::size(swatches); ++i) {
        engine::ui::Image* ring =
            AddImage(page, "Swatch" + std::to_string(i), engine::Color(0.3f, 0.32f, 0.36f, 1),
                     {0, 1}, {820.0f + 78.0f * float(i), -220}, {64, 64});
        // Off until the inner image, picker and button are all in place, so the picker cannot wake
        // on a half-built swatch.
        ring->GetGameObject()->SetActive(false);
        // The inner square leaves an 8-unit border of the ring visible. It ignores raycasts so
        // that a click on it reaches the ring, which carries the button.
        AddImage(ring->GetTransform(), "Inner", swatches[i], {0.5f, 0.5f}, {0, 0}, {48, 48})
            ->SetRaycastTarget(false);
        auto* picker = ring->GetGameObject()->AddComponent<CrosshairColorPicker>();
        auto* button = ring->GetGameObject()->AddComponent<engine::ui::Button>();
        engine::Ref<CrosshairColorPicker> ref(picker);
        OnClick(button, [ref] {
            if (ref) ref->OnClick();
        });
        ring->GetGameObject()->SetActive(true);
    }
}

void BuildAudio(engine::Transform* page) {
    auto* tab = page->GetGameObject()->AddComponent<SettingsAudio>();
    Rows left{page, kTable, 0, -10, 760, 62};
    tab->masterVolume = left.Slider("masterVolume", "MasterVolume", 0, 100, true)->GetSlider();
    tab->musicVolume = left.Slider("musicVolume", "MusicVolume", 0, 100, true)->GetSlider();
    tab->weaponVolume = left.Slider("weaponVolume", "WeaponVolume", 0, 100, true)->GetSlider();
    tab->hitSoundVolume =
        left.Slider("hitSoundVolume", "HitSoundVolume", 0, 100, true)->GetSlider();
    Rows right{page, kTable, 820, -10, 680, 62};
    // Read once while building; a later change to the asset does not alter this selector.
    std::vector<std::string> names = HitSoundNames();
    tab->hitSound = right.Selector("hitSound", "HitSound", names);
    engine::Ref<SettingsAudio> ref(tab);
    OnClick(right.Button("previewHitSound", "Preview", "Play"), [ref] {
        if (ref) ref->PreviewHitSound();
    });
    // Filled up to the same items when the tab starts.
    tab->fullAutoHitSound = right.Selector("fullAutoHitSound", "FullAutoHitSound", {});
    OnClick(right.Button("previewFullAutoHitSound", "Preview", "Play"), [ref] {
        if (ref) ref->PreviewFullAutoHitSound();
    });
}

void BuildGraphics(engine::Transform* page) {
    auto* tab = page->GetGameObject()->AddComponent<SettingsGraphics>();
    // A single wide column: at 900 the label takes 405 units, the selector 468 and the sliders
    // 485.
    Rows rows{page, kTable, 0, -10, 900, 62};
    tab->toggleEnableShadows = rows.Toggle("toggleEnableShadows", "EnableShadows");
    // Titles are entries of "SettingsText_AntiAliasing"; the index is the sample count's place.
    tab->selectorAntiAliasing =
        rows.Selector("selectorAntiAliasing", "AntiAliasing", {"Off", "2x", "4x", "8x"});
    tab->sliderPixelLightCount =
        rows.Slider("sliderPixelLightCount", "PixelLightCount", 0, 8, true)->GetSlider();
    tab->toggleBlurTitle = rows.Toggle("toggleBlurTitle", "BlurTitle");
}

}  // namespace

// The result is never empty. A parse error, a missing "hitSounds" key or an entry that is not a
// string throws, gets logged and leads to the built-in pair; one bad entry discards the whole
// list, since names is local to the try block. An empty array leads to the same pair without a log
// line.
std::vector<std::string> HitSoundNames() {
    try {
        auto json = nlohmann::json::parse(engine::Files::ReadAllText(
            engine::AppPaths::Combine(engine::AppPaths::AssetsPath(), "sounds/HitSounds.json")));
        std::vector<std::string> names;
        for (const auto& n : json.at("hitSounds")) names.push_back(n.get<std::string>());
        if (!names.empty()) return names;
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
    }
    return {"Ding", "Ground 1"};
}

GameObject* BuildSettingsWindow(engine::Transform* canvas, std::function<void()> onClose) {
    GameObject* window = CreateWindow(canvas, "SettingsWindow");
    // Must precede adding any component below, because the builders rely on nothing waking until
    // their fields are set.
    window->SetActive(false);
    engine::Transform* w = window->GetTransform();
    auto* panel = window->AddComponent<SettingsPanel>();
    Localize(AddText(w, "Caption", "Settings", 48, {0, 1}, {40, -30}, {600, 70}), kTable,
             "Settings");

    GameObject* column = GameObject::Create<engine::ui::RectTransform>("Tabs", w);
    // The column's top lines up with the page area's, and its right edge at 340 leaves 40 units
    // before the pages begin.
    Place(column, {0, 1}, {40, -130}, {300, 500});
    const char* tabNames[] = {"General", "Sensitivity", "Crosshair", "Audio", "Graphics"};
    // The position in tabNames fixes the tab's place in the column and its index in
    // panel->windows, which the page calls below depend on. Reordering the names means reordering
    // those calls too.
    for (int i = 0; i < 5; ++i) {
        SettingsPanel::SettingsTabSet set;
        set.tab = AddTab(column->GetTransform(), tabNames[i], i);
        // The two offsets inset the page from the window's edges; on a 1920x1080 canvas that
        // leaves 1500 by 910.
        set.panel = CreatePage(w, std::string("Page") + tabNames[i], kPageMin, kPageMax);
        panel->windows.push_back(set);
    }
    // Usable only after the loop has filled the list; the index is not checked.
    auto page = [&](int i) { return panel->windows[size_t(i)].panel->GetTransform(); };
    BuildGeneral(page(0));
    // Also takes the window, because the indicator is 1920 wide and anchored to the window's
    // bottom edge, beyond the bounds of the page.
    BuildSensitivity(page(1), w);
    BuildCrosshair(page(2));
    BuildAudio(page(3));
    BuildGraphics(page(4));

    engine::Ref<SettingsPanel> ref(panel);
    OnClick(AddButton(w, "ButtonCloseSettings", "X", {1, 1}, {-30, -30}, {80, 80}),
            [ref, onClose] {
                // The panel's Exit runs before the caller's onClose, so the callback sees the
                // panel after it has exited. An empty onClose is allowed.
                if (ref) ref->Exit();
                if (onClose) onClose();
            });
    // Closed until a menu opens it; the panel wakes then (inside a scene build nothing wakes
    // before the build ends, when the window is already closed).
    return window;
}

}  // namespace scenes
