// ResultGraph: a small line graph of a task's recent values, revealed left to right.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RectMask2D;
class RectTransform;
class Text;
}  // namespace engine::ui

class ResultGraph : public engine::Component {
public:
    // Seconds the reveal takes.
    static constexpr float RevealSeconds = 1.0f;

    // Editor-set.
    engine::Prefab lineTemplate;  // one GraphLineElement segment
    float lineWidth = 3.0f;
    engine::Ref<engine::ui::RectTransform> graphArea;
    engine::Ref<engine::ui::RectMask2D> mask;  // its right inset hides the unrevealed part
    engine::Ref<engine::ui::Text> upperScore;
    engine::Ref<engine::ui::Text> lowerScore;
    engine::Ref<engine::GameObject> noData;

    // Copies the values (oldest first) and arms the graph; it builds itself on the next frame:
    // a line through two or more values, a dot for one, "no data" for none.
    void Initialize(int decimalPoint, std::span<const float> values);
    void InitializeEmpty();

    const std::vector<float>& Values() const { return values; }
    bool GraphCreated() const { return graphCreated; }

protected:
    void Update() override;

private:
    void Build();
    void BuildPoint();
    void SetRangeLabels(float min, float max);

    std::vector<float> values;
    int decimalPoint = 0;
    bool initialized = false;
    bool graphCreated = false;
    float timer = 0;
};
