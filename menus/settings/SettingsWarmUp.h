// SettingsWarmUp: wakes the closed settings window once, unseen, shortly after its screen
// starts, so that the first opening only shows a window whose controls are already loaded
// from the save record, whose string tables are read and whose rects are laid out.
#pragma once

#include "engine/core/GameObject.h"

class SettingsWarmUp : public engine::Component {
public:
    engine::Ref<engine::GameObject> window;  // holds the window's canvas group

    // Frames the screen draws before the window wakes: the screen's first picture is not
    // held up by it.
    static constexpr int kFramesBefore = 1;

protected:
    void Update() override;

private:
    int frame = 0;
    bool woken = false;
};
