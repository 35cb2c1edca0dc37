// Badge: a number badge, shown only while its count is not 0.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class Badge : public engine::Component {
public:
    engine::Ref<engine::ui::Text> textCounter;

    // Nothing happens when `count` is the shown count (`force` does not bypass this).
    void UpdateBadgeCount(int count, bool force = false);
    int BadgeCount() const { return badgeCount; }

protected:
    bool WantsUpdates() const override { return false; }

private:
    int badgeCount = -1;  // so that the first update always draws
};
