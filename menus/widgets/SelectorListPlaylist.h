// SelectorListPlaylist: a list of playlist rows.
#pragma once

#include "menus/widgets/SelectorButtonPlaylist.h"
#include "menus/widgets/SelectorListBase.h"

class SelectorListPlaylist : public SelectorListBase<SelectorButtonPlaylist> {};
