// SelectorListCulling: keeps only the rows of a task list that are in (or next to) its viewport
// active, so that a long list costs a frame what its visible rows cost.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SelectorListTask;

class SelectorListCulling : public engine::Component {
public:
    // Editor-set: the list whose rows are culled.
    engine::Ref<SelectorListTask> list;
    // Rows this far (canvas units) above or below the viewport stay active, so a row that
    // scrolls in is already laid out.
    float margin = 60.0f;

    // Activates the rows that meet the viewport widened by the margin, deactivates the others.
    void Cull();

protected:
    void LateUpdate() override { Cull(); }
};
