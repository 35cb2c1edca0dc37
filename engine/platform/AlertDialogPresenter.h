// AlertDialogPresenter: draws NativeAlert's dialogs in-game as modal overlay canvases.
#pragma once

#include <string>

namespace engine {

// Above every other canvas (dropdown lists included). Each further dialog open at the same
// time sits one higher, so the newest is on top.
inline constexpr int kAlertDialogSortingOrder = 32000;

// Each open dialog is one root object named AlertDialogObjectName(id), kept across scene
// loads, with these parts:
//   "Dimmer"                       full-screen Image that takes every click not on the panel
//   "Panel"                        the centred box
//   "Panel/Title", "Panel/Message" plain texts (rich text off), absent when empty
//   "Panel/Buttons/Button <i>"     one per label, in order; its label is "<...>/Text". A row
//                                  for up to three buttons, a column above that; no
//                                  "Panel/Buttons" when the dialog has none.
// Pressing button i answers the dialog through NativeAlert (as NativeAlert::PressOn(id, i)).
// A dialog without buttons ignores clicks; only NativeAlert::Dismiss closes it. Opening a
// dialog clears the event system's selection, so a field below stops taking keys. However the
// dialog is answered, its overlay stops drawing and taking clicks at once and is destroyed
// at the end of the frame.
std::string AlertDialogObjectName(int dialogId);

// Makes NativeAlert draw its dialogs this way from now on; dialogs already open are drawn at
// once. Calling it again changes nothing. An engine reset (Runtime::Reset) removes it, so
// call it after start-up's reset, once the UI can draw.
void InstallAlertDialogPresenter();

}  // namespace engine
