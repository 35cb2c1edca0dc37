// BackNavigation: the desktop's back button. Escape answers the top-most dialog or closes the
// top-most panel; Enter presses a dialog's first button.
#pragma once

namespace engine::ui {

class CanvasGroup;

// Panels are canvas groups shown through PanelShown (the menus' one way of showing a panel
// calls it) that have a close button: the first active, interactable button among their
// direct children whose name starts with "ButtonClose", "ButtonBack" or "ButtonCancel". The
// top-most is the one shown last that is still open (active, visible and taking input).
// Escape clicks its close button, so the panel's own closing runs; a panel the player cannot
// close (a main menu, a loading overlay) is never closed by Escape. A dialog comes before any
// panel: Escape presses its last button
// (the "No"/"Cancel" of a question, the "OK" of a message); a dialog without buttons keeps
// Escape to itself and stays open.
class BackNavigation {
public:
    // Starts listening (an input-phase hook after the UI event system); again after an engine
    // reset. Calling it twice changes nothing.
    static void Install();
    static void PanelShown(CanvasGroup* group);
    static void PanelHidden(CanvasGroup* group);
    // The top-most open panel, or null.
    static CanvasGroup* TopPanel();
    // Closes what Escape would close; false when nothing was open.
    static bool Back();
    // True in a frame whose Escape went to a dialog or a panel (so it opens no pause menu).
    static bool EscapeUsedThisFrame();
};

}  // namespace engine::ui
