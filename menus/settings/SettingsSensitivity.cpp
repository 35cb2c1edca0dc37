// SettingsSensitivity: profile ranges, conversion and the sensitivity value texts.
#include "menus/settings/SettingsSensitivity.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/l10n/Format.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "game/play/GameProfileData.h"
#include "game/startup/Properties.h"
#include "menus/settings/SensitivityIndicatorUI.h"
#include "menus/settings/SettingsControls.h"

namespace {

// Keeps the sensitivity controls, their ranges and their texts in step with the Properties record.
// Start fills the selectors and applies the stored profile's ranges before it binds the sliders; a
// later profile choice goes through OnGameProfileChanged to ApplyProfile, which may also convert
// the field of view. Update and LateUpdate set the number texts every frame from the profile and
// the record. These names are string table keys, and their order must follow GameProfile, because
// the selector index is cast to it.
constexpr const char* kProfileNames[] = {"CoD",      "Pubg",     "CriticalOps", "ModernCombat",
                                         "Fortnite", "Standoff", "KnivesOut"};
constexpr int kProfileCount = int(std::size(kProfileNames));

// Width over height of the main camera, else of the screen. A screen height of 0 would divide by
// zero, so 16:9 stands in for it.
float MainAspect() {
    if (engine::Camera* cam = engine::Camera::Main()) return cam->Aspect();
    int h = engine::Screen::Height();
    return h > 0 ? float(engine::Screen::Width()) / float(h) : 16.0f / 9.0f;
}

// At least `count` items, keeping the titles already there.
void EnsureItems(engine::ui::HorizontalSelector* s, int count) {
    if (!s) return;
    std::vector<std::string> options = s->Options();
    while (int(options.size()) < count) options.emplace_back();
    s->SetOptions(options);
}

// Replaces one title by copying the list, changing the copy and setting it back whole. An index
// beyond the list is ignored, so items must exist before they can be named.
void SetTitle(engine::ui::HorizontalSelector* s, size_t i, const std::string& title) {
    if (!s || i >= s->Options().size()) return;
    std::vector<std::string> options = s->Options();
    options[i] = title;
    s->SetOptions(options);
}

}  // namespace

void SettingsSensitivity::Start() {
    Properties* p = Properties::instance.get();
    if (!p) return;
    // Must run before RefreshTitles, since SetTitle skips items that do not exist yet.
    EnsureItems(gameProfile.Get(), kProfileCount);
    EnsureItems(accelerationType.Get(), 3);
    RefreshTitles();
    engine::Ref<SettingsSensitivity> self(this);
    // Titles are plain strings fetched once, so they have to be fetched again whenever the
    // language changes.
    localeListener = engine::LocalizationSettings::AddSelectedLocaleChanged([self](const auto&) {
        if (self) self->RefreshTitles();
    });
    if (gameProfile) {
        gameProfile->SetValueWithoutNotify(int(p->gameProfile));
        gameProfile->OnValueChanged().AddListener([self](int i) {
            if (self) self->OnGameProfileChanged(i);
        });
    }
    if (accelerationType) {
        accelerationType->SetValueWithoutNotify(int(p->accelerationType));
        accelerationType->OnValueChanged().AddListener([](int i) {
            if (Properties::instance) Properties::instance->accelerationType = AccelerationType(i);
        });
    }
    // Previous and current profile are the same here, so this sets the ranges and returns before
    // any conversion. It precedes the bindings so that the sliders already have the profile's
    // limits when they are bound.
    ApplyProfile(p->gameProfile);

    settings::BindSlider(sensitivity.Get(), &Properties::sensitivity);
    settings::BindSlider(adsSensitivity.Get(), &Properties::adsSensitivity);
    settings::BindSlider(verticalSensitivity.Get(), &Properties::verticalSensitivity);
    settings::BindSlider(verticalAdsSensitivity.Get(), &Properties::verticalAdsSensitivity);
    settings::BindSlider(aimAcceleration.Get(), &Properties::aimAcceleration);
    settings::BindSlider(fov.Get(), &Properties::fov);
    settings::BindSlider(tppFov.Get(), &Properties::tppFov);
    settings::BindSlider(gyroSensitivity.Get(), &Properties::gyroSensitivity);
    settings::BindSlider(gyroAdsSensitivity.Get(), &Properties::gyroAdsSensitivity);
    settings::BindToggle(useGyro.Get(), &Properties::useGyro);
    settings::BindToggle(gyroInvertX.Get(), &Properties::gyroInvertX);
    settings::BindToggle(gyroInvertY.Get(), &Properties::gyroInvertY);
    for (const auto& row : gyroRows)
        if (row) row->SetActive(engine::Input::GyroSupported());
    // The handler gets its own copy of the row references and so does not depend on this
    // component.
    std::vector<engine::Ref<engine::GameObject>> rows = verticalRows;
    settings::BindToggle(useVerticalSensitivity.Get(), &Properties::useVerticalSensitivity,
                         [rows](bool on) {
                             for (const auto& row : rows)
                                 if (row) row->SetActive(on);
                         });
}

void SettingsSensitivity::RefreshTitles() {
    using engine::LocalizationSettings;
    // The order must follow AccelerationType, because the selector index is cast straight to it.
    const char* accel[] = {"Fixed", "Speed", "Distance"};
    for (size_t i = 0; i < 3; ++i)
        SetTitle(accelerationType.Get(), i,
                 LocalizationSettings::GetLocalizedString("SettingsText_General", accel[i]));
    for (size_t i = 0; i < size_t(kProfileCount); ++i)
        SetTitle(gameProfile.Get(), i,
                 LocalizationSettings::GetLocalizedString("UIText_GameProfile", kProfileNames[i]));
}

void SettingsSensitivity::OnGameProfileChanged(int index) {
    if (!Properties::instance || index < 0) return;
    // Read before the record is overwritten: ApplyProfile compares it with the new profile to
    // decide on a conversion.
    GameProfile previous = Properties::instance->gameProfile;
    Properties::instance->gameProfile = GameProfile(index);
    ApplyProfile(previous);
}

void SettingsSensitivity::ApplyProfile(GameProfile previousProfile) {
    Properties* p = Properties::instance.get();
    if (!p) return;
    // Taken before the limits change below, because a narrower range could clamp the slider and
    // the conversion would then start from the wrong angle.
    const float remembered = fov ? fov->Value() : p->fov;
    // Copied by value, since moving a slider's limits can run its handler and overwrite the record
    // before SetValue restores the number. With a range of 1 to 30, a stored 50 ends up as 30 in
    // both slider and record.
    const float stored[] = {p->sensitivity, p->adsSensitivity, p->verticalSensitivity,
                            p->verticalAdsSensitivity};
    const GameProfileData& current = GameProfileData::GetProfileData(p->gameProfile);
    engine::ui::Slider* sliders[] = {sensitivity.Get(), adsSensitivity.Get(),
                                     verticalSensitivity.Get(), verticalAdsSensitivity.Get()};
    for (size_t i = 0; i < 4; ++i) {
        engine::ui::Slider* s = sliders[i];
        if (!s) continue;
        s->SetMinValue(current.sensitivityRange.x);
        s->SetMaxValue(current.sensitivityRange.y);
        s->SetValue(stored[i]);  // clamped by the slider; its handler writes the result back
    }
    if (fov) {
        fov->SetMaxValue(current.fovRange.y);
        fov->SetMinValue(current.fovRange.x);
    }
    // An unchanged profile keeps its measure, so converting again would distort the angle.
    if (previousProfile == p->gameProfile || !fov) return;
    const bool wasVertical = GameProfileData::GetProfileData(previousProfile).verticalFov;
    // At 16:9 a vertical 60 degrees becomes about 91.5 horizontal. The new range is already set,
    // so the result is held within the new profile's limits.
    if (wasVertical && !current.verticalFov)
        fov->SetValue(engine::Camera::VerticalToHorizontalFieldOfView(remembered, MainAspect()));
    else if (!wasVertical && current.verticalFov)
        fov->SetValue(engine::Camera::HorizontalToVerticalFieldOfView(remembered, MainAspect()));
}

void SettingsSensitivity::ShowSensitivityIndicator() {
    if (SensitivityIndicatorUI* i = SensitivityIndicatorUI::instance.Get()) i->SetVisible(true);
}

void SettingsSensitivity::Update() {
    const GameProfileData& current = GameProfileData::Current();
    auto label = [](NumberText& memo, float value) -> const std::string& {
        return memo.Of(value, 0, [value] {
            // A preferred value of 0 gives an empty label instead of "(0)".
            return value == 0 ? std::string() : "(" + engine::Format("{0}", value) + ")";
        });
    };
    if (preferredFovLabel) preferredFovLabel->SetText(label(fovTexts[0], current.preferredFov));
    if (tpsPreferredFovLabel)
        tpsPreferredFovLabel->SetText(label(fovTexts[1], current.tpsPreferredFov));
    // Checked every frame, so the indicator disappears as soon as the tab's canvas groups stop
    // allowing interaction, even while this object stays active.
    if (!engine::ui::CanvasGroup::AllowsInteraction(GetGameObject()))
        if (SensitivityIndicatorUI* i = SensitivityIndicatorUI::instance.Get()) i->SetVisible(false);
}

void SettingsSensitivity::LateUpdate() {
    const Properties* p = Properties::instance.get();
    if (!p) return;
    // The multiplier serves both as the number of decimals and as the power of ten to divide by.
    // With 2, the scale is 100 and a stored 150 is shown as 1.50; a negative multiplier counts as
    // 0.
    const int decimals = std::max(0, GameProfileData::Current().displayMultiplier);
    const float scale = std::pow(10.0f, float(decimals));
    const float stored[] = {p->sensitivity, p->adsSensitivity, p->verticalSensitivity,
                            p->verticalAdsSensitivity};
    // The list is set from outside and may have any length, while stored and sensitivityTexts hold
    // four entries. Its order must match that of stored.
    for (size_t i = 0; i < sensitivityManagers.size() && i < 4; ++i)
        if (auto* m = sensitivityManagers[i].Get())
            if (m->ValueText()) {
                const float shown = stored[i] / scale;
                // Capturing by reference works because Of either runs the lambda before it returns
                // or drops it.
                m->ValueText()->SetText(sensitivityTexts[i].Of(shown, decimals, [&] {
                    return engine::Format("{0:f" + std::to_string(decimals) + "}", shown);
                }));
            }
}

void SettingsSensitivity::OnDisable() {
    // Update stops once the component is disabled, so its own check could no longer hide the
    // indicator.
    if (SensitivityIndicatorUI* i = SensitivityIndicatorUI::instance.Get()) i->SetVisible(false);
}
