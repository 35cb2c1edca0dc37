// BackgroundPause: what the game does when the app goes to the background (on the desktop: the
// window loses focus or is minimised) and comes back.
#pragma once

class BackgroundPause {
public:
    // Binds the app-state callbacks once per app-state object; calling it again is harmless.
    // In the background every sound is paused and a run that is counting down or playing is
    // paused with its pause panel shown; back in the foreground sound resumes and the run
    // waits on its pause panel, so nothing of it is lost.
    static void Install();

    static void OnBackground();
    static void OnForeground();
};
