// SelectorListCulling: row visibility from the content's scroll offset.
#include "menus/widgets/SelectorListCulling.h"

#include <algorithm>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "menus/widgets/SelectorListTask.h"

void SelectorListCulling::Cull() {
    SelectorListTask* list = this->list.Get();
    if (!list) return;
    engine::ui::RectTransform* content = list->contentParent.Get();
    engine::ui::RectTransform* viewport = content ? content->ParentRect() : nullptr;
    if (!viewport) return;
    // Rows hang from the content's top edge: a row's top is minus its anchored y, and the
    // content's anchored y is how far it has scrolled down.
    const float shownTop = content->AnchoredPosition().y;
    const float shownBottom = shownTop + viewport->GetRect().height;
    const auto& rows = list->ElementRefs();
    const size_t n = rows.size();
    // Where row i lies against the viewport: -1 above it, 0 in it, 1 below it.
    auto side = [&](size_t i) {
        engine::ui::RectTransform* rect = rows[i]->Rect();
        const float top = -rect->AnchoredPosition().y;
        if (top + rect->SizeDelta().y <= shownTop) return -1;
        return top < shownBottom ? 0 : 1;
    };
    auto show = [&](size_t i, bool shown) {
        engine::GameObject* go = rows[i]->GetGameObject();
        if (go->ActiveSelf() != shown) go->SetActive(shown);
    };
    // Rows sit one below the other in the order added, so the shown ones are a run. While the
    // list and every object are as at the last cull, and no row of it is gone, the run moves
    // from where it was by the rows that scrolled in and out, and only those change.
    const bool same = culledList == list && culledVersion == list->ElementsVersion() &&
                      culledStructure == engine::Runtime::StructureVersion() && !culledGaps &&
                      shownFirst <= n && shownEnd <= n;
    if (!same) {
        shownFirst = n;
        shownEnd = 0;
        culledGaps = false;
        for (size_t i = 0; i < n; ++i) {
            if (!rows[i]) {
                culledGaps = true;
                continue;
            }
            const int where = side(i);
            show(i, where == 0);
            if (where >= 0 && shownFirst == n) shownFirst = i;
            if (where == 0) shownEnd = i + 1;
        }
        if (shownEnd < shownFirst) shownEnd = shownFirst;
        culledList = list;
        culledVersion = list->ElementsVersion();
        culledStructure = engine::Runtime::StructureVersion();
        return;
    }
    size_t first = shownFirst;
    if (first < n && side(first) < 0) {
        while (first < n && side(first) < 0) ++first;
    } else {
        while (first > 0 && side(first - 1) >= 0) --first;
    }
    size_t end = first;
    while (end < n && side(end) == 0) ++end;
    for (size_t i = std::min(first, shownFirst); i < std::max(end, shownEnd); ++i)
        show(i, i >= first && i < end);
    shownFirst = first;
    shownEnd = end;
}
