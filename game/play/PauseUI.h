// PauseUI: the pause panel of the play scene and its four buttons.
#pragma once

#include "engine/core/GameObject.h"

namespace engine::ui {
class CanvasGroup;
}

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
    // The panel is showing (the game is paused by it).
    bool IsShown() const;

    // Editor-set: the settings panel.
    engine::Ref<engine::ui::CanvasGroup> optionPanel;

protected:
    void Start() override;

private:
    engine::ui::CanvasGroup* Canvas();
    engine::Ref<engine::ui::CanvasGroup> canvas;
};
