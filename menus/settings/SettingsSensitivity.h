// SettingsSensitivity: the sensitivity tab: sensitivities within the chosen shooter profile's
// range, acceleration, field of view, gyroscope, and the profile selector that converts the
// field of view between vertical and horizontal measure.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/widgets/HorizontalSelector.h"
#include "engine/ui/widgets/SliderWithValueText.h"
#include "game/startup/PropertiesTypes.h"

class SettingsSensitivity : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> sensitivity, adsSensitivity, verticalSensitivity,
        verticalAdsSensitivity;
    engine::Ref<engine::ui::Slider> aimAcceleration, fov, tppFov, gyroSensitivity,
        gyroAdsSensitivity;
    engine::Ref<engine::ui::HorizontalSelector> accelerationType, gameProfile;
    engine::Ref<engine::ui::Toggle> useGyro, gyroInvertX, gyroInvertY, useVerticalSensitivity;
    std::vector<engine::Ref<engine::GameObject>> verticalRows;  // shown with vertical sensitivity
    // Shown only where the device has a gyroscope (a desktop has none: they would do nothing).
    std::vector<engine::Ref<engine::GameObject>> gyroRows;
    engine::Ref<engine::ui::Text> preferredFovLabel, tpsPreferredFovLabel;
    // The value texts of the four sensitivity sliders.
    std::vector<engine::Ref<engine::ui::SliderWithValueText>> sensitivityManagers;

    void OnGameProfileChanged(int index);
    // Ranges of the current profile; the field of view converted when the measure changed.
    void ApplyProfile(GameProfile previous);
    void ShowSensitivityIndicator();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    // A number's text, kept while the number and its decimals stay (the texts are set each
    // frame; formatting them each frame is what this saves).
    struct NumberText {
        float value = std::numeric_limits<float>::quiet_NaN();
        int decimals = -1;
        std::string text;
        template <class Format>
        const std::string& Of(float v, int d, Format&& format) {
            if (!(v == value) || d != decimals) {
                value = v;
                decimals = d;
                text = format();
            }
            return text;
        }
    };

    void RefreshTitles();
    int localeListener = 0;
    NumberText fovTexts[2], sensitivityTexts[4];
};
