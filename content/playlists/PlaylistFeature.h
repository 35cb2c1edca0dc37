// PlaylistFeature: connects the playlist module to the layers below it (start-up steps, the
// save-record upgrade, the play session's and result screen's playlist questions).
#pragma once

class GlobalController;

class PlaylistFeature {
public:
    // The hooks that need no start-up object: the upgrade's conversion, the play session's
    // and result screen's questions, the training screen's single-task start.
    static void InstallHooks();
    // InstallHooks, then the start-up steps of `g` (the playlist list, the player).
    static void Install(GlobalController& g);
};
