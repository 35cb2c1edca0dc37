// StatsBar: a row background that alternates its colour with its place among its siblings.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
}

class StatsBar : public engine::Component {
public:
    // Editor-set.
    std::vector<engine::Color> bgColors;
    engine::Ref<engine::ui::Image> image;

protected:
    void OnEnable() override;
    bool WantsUpdates() const override { return false; }

private:
    bool coloured = false;
};
