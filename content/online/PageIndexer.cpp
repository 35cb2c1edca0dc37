// PageIndexer: previous/next buttons and the page number.
#include "content/online/PageIndexer.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Turns button presses into requests for a page. A press leaves CurrentPage alone and passes the
// wanted index to the callback; the number and the button states follow when UpdateIndex is
// called. Calling Initialize again swaps the callback without binding the buttons twice.
void PageIndexer::Initialize(std::function<void(int)> callback) {
    onPageChanged = std::move(callback);
    if (bound) return;
    bound = true;
    if (buttonPrevious)
        buttonPrevious->OnClick().AddListener([this] { OnButtonIndexPressed(false); });
    if (buttonNext) buttonNext->OnClick().AddListener([this] { OnButtonIndexPressed(true); });
}

void PageIndexer::OnButtonIndexPressed(bool next) {
    if (onPageChanged) onPageChanged(CurrentPage + (next ? 1 : -1));
}

void PageIndexer::UpdateIndex(int currentPage, bool hasNextPage) {
    CurrentPage = currentPage;
    if (textCurrentPage) textCurrentPage->SetText(std::to_string(currentPage + 1));
    if (buttonPrevious) buttonPrevious->SetInteractable(currentPage > 0);
    if (buttonNext) buttonNext->SetInteractable(hasNextPage);
}
