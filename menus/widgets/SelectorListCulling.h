// SelectorListCulling: keeps only the rows of a task list that are in its viewport active, so
// that a long list costs a frame what its visible rows cost.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstddef>

class SelectorListTask;

class SelectorListCulling : public engine::Component {
public:
    // Editor-set: the list whose rows are culled.
    engine::Ref<SelectorListTask> list;
    // Activates the rows that overlap the viewport, deactivates the others (a row that only
    // touches its edge is not in it).
    void Cull();

private:
    // The rows shown after the last cull are [shownFirst, shownEnd) (the first not above the
    // viewport, and past the last in it); the list and the objects as they were then.
    size_t shownFirst = 0, shownEnd = 0;
    const void* culledList = nullptr;
    unsigned long culledVersion = 0;
    unsigned long culledStructure = 0;
    bool culledGaps = false;  // a row of the list was destroyed

protected:
    // Added after its scroll view, it runs after the view's own LateUpdate, so it sees where
    // the view's inertia has moved the content this frame.
    void LateUpdate() override { Cull(); }
};
