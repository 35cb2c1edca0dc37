// PauseUI: the pause panel of the play scene and its four buttons.
#pragma once

#include "engine/core/GameObject.h"

class PauseUI : public engine::Component {
public:
    // Back to the run: time runs again and the panel hides.
    void Resume();
    // The same run starts over (the hand-over still names the same task).
    void Restart();
    // Opens the settings panel.
    void Settings();
    // Leaves the run for the title screen.
    void Exit();

    // Editor-set: the settings panel's object.
    engine::Ref<engine::GameObject> optionPanel;
};
