// PageIndexer: the previous/next pager of the online lists.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class PageIndexer : public engine::Component {
public:
    // Editor-set.
    engine::Ref<engine::ui::Button> buttonPrevious;
    engine::Ref<engine::ui::Button> buttonNext;
    engine::Ref<engine::ui::Text> textCurrentPage;

    // Previous asks for CurrentPage - 1, next for CurrentPage + 1 (zero-based).
    void Initialize(std::function<void(int)> onPageChanged);
    void OnButtonIndexPressed(bool next);
    // Shows currentPage + 1; previous is enabled past the first page, next when told.
    void UpdateIndex(int currentPage, bool hasNextPage);

    int CurrentPage = 0;

protected:
    bool WantsUpdates() const override { return false; }

private:
    std::function<void(int)> onPageChanged;
    bool bound = false;
};
