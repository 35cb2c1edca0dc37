// SelectorButtonPlaylist: the row's text.
#include "menus/widgets/SelectorButtonPlaylist.h"

void SelectorButtonPlaylist::OnInitialize() {
    if (const auto& playlist = BackingData()) UpdateText(playlist->Name());
}
