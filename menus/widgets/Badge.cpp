// Badge: count text and visibility.
#include "menus/widgets/Badge.h"

#include <string>

// Redraws the number only when the count changes, and switches the whole object off at zero.
void Badge::UpdateBadgeCount(int count, bool force) {
    if (count == badgeCount) return;
    badgeCount = count;
    if (textCounter) textCounter->SetText(std::to_string(count));
    GetGameObject()->SetActive(count != 0);
}
