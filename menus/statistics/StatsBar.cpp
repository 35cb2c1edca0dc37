// StatsBar: colour i mod n of the row's background, i its sibling index.
#include "menus/statistics/StatsBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

void StatsBar::OnEnable() {
    if (coloured || bgColors.empty() || !image) return;
    coloured = true;
    int index = GetTransform()->GetSiblingIndex();
    image->SetColor(bgColors[size_t(index) % bgColors.size()]);
}
