// ResultGraph: scaling the values to the area, the segments, the labels and the reveal.
#include "menus/result/ResultGraph.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/l10n/Format.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/result/GraphLineElement.h"

// Draws a short series of values as line segments scaled to an area, then uncovers them from left
// to right. Both initializers only store the values and arm the component; the first Update after
// that builds the children once, so values given later are not drawn. That same Update, and those
// after it, advance a timer and shrink the mask's right padding from the full area width to zero.
void ResultGraph::Initialize(int decimals, std::span<const float> newValues) {
    decimalPoint = decimals;
    values.assign(newValues.begin(), newValues.end());
    initialized = true;
}

void ResultGraph::InitializeEmpty() {
    values.clear();
    initialized = true;
}

void ResultGraph::Update() {
    if (!initialized) return;
    if (!graphCreated) {
        Build();
        graphCreated = true;
    }
    timer += engine::Time::DeltaTime();
    if (engine::ui::RectMask2D* m = mask.Get()) {
        float width = graphArea ? graphArea->GetRect().width : 0.0f;
        // The inset falls linearly: at width 200 and timer 0.25 it is 150. Past RevealSeconds it
        // stays 0, where the formula would go negative.
        float inset = timer <= RevealSeconds ? width * (1.0f - timer / RevealSeconds) : 0.0f;
        engine::Vector4 padding = m->Padding();
        padding.z = inset;
        m->SetPadding(padding);
    }
}

void ResultGraph::Build() {
    const size_t n = values.size();
    if (noData) noData->SetActive(n == 0);
    if (n == 0) return;
    auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    float min = *lo, max = *hi;
    // With one value the loop below makes no pass, since 0 + 1 < 1 fails, so the dot is the whole
    // drawing and nothing divides by n - 1 = 0.
    if (n == 1) BuildPoint();
    float range = max - min;
    // Equal values draw a flat line along the bottom.
    if (engine::Mathf::Approximately(range, 0.0f)) range = 0.00001f;
    if (graphArea && lineTemplate) {
        // Positions are fractions of the area. Values 10, 30, 20 give the points (0, 0), (0.5, 1)
        // and (1, 0.5), so two segments meet in the middle one.
        for (size_t i = 0; i + 1 < n; ++i) {
            engine::GameObject* go = engine::Instantiate(lineTemplate, graphArea.Get());
            if (auto* line = go->GetComponent<GraphLineElement>())
                line->Initialize(graphArea.Get(), float(i) / float(n - 1),
                                 (values[i] - min) / range, float(i + 1) / float(n - 1),
                                 (values[i + 1] - min) / range, lineWidth);
        }
    }
    SetRangeLabels(min, max);
}

// A single result: a dot in the middle of the area, made from the segment template.
void ResultGraph::BuildPoint() {
    if (!graphArea || !lineTemplate) return;
    engine::GameObject* go = engine::Instantiate(lineTemplate, graphArea.Get());
    go->SetName("Point");
    // A dot, not a segment: the segment behaviour would stretch it between two points.
    if (auto* line = go->GetComponent<GraphLineElement>()) engine::Object::DestroyImmediate(line);
    if (auto* rect = go->GetTransformAs<engine::ui::RectTransform>()) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({lineWidth * 4, lineWidth * 4});
    }
}

void ResultGraph::SetRangeLabels(float min, float max) {
    // Built in two steps: with decimalPoint 2 this gives F2, and the labels then use {0:F2}.
    std::string format = engine::Format("F{0}", decimalPoint);
    if (lowerScore) lowerScore->SetText(engine::Format("{0:" + format + "}", min));
    if (upperScore) upperScore->SetText(engine::Format("{0:" + format + "}", max));
}
