// SelectorListCulling: row visibility from the content's scroll offset.
#include "menus/widgets/SelectorListCulling.h"

#include "engine/ui/RectTransform.h"
#include "menus/widgets/SelectorListTask.h"

void SelectorListCulling::Cull() {
    SelectorListTask* rows = list.Get();
    if (!rows) return;
    engine::ui::RectTransform* content = rows->contentParent.Get();
    engine::ui::RectTransform* viewport = content ? content->ParentRect() : nullptr;
    if (!viewport) return;
    // Rows hang from the content's top edge: a row's top is minus its anchored y, and the
    // content's anchored y is how far it has scrolled down.
    const float shownTop = content->AnchoredPosition().y - margin;
    const float shownBottom = content->AnchoredPosition().y + viewport->GetRect().height + margin;
    for (SelectorButtonTask* row : rows->Elements()) {
        engine::ui::RectTransform* rect = row->Rect();
        const float top = -rect->AnchoredPosition().y;
        const bool shown = top + rect->SizeDelta().y > shownTop && top < shownBottom;
        if (row->GetGameObject()->ActiveSelf() != shown) row->GetGameObject()->SetActive(shown);
    }
}
