// SelectorListPlaylistTaskOrder: the playlist editor's ordered task rows.
#pragma once

#include "menus/widgets/SelectorListBase.h"

// The row component belongs to the playlist editor; the list is used only where it is known.
class PlaylistEditorTaskOrderElement;
class SelectorListPlaylistTaskOrder : public SelectorListBase<PlaylistEditorTaskOrderElement> {};
