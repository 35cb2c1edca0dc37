// HorizontalSelector: arrow buttons stepping through option texts.
#include "engine/ui/widgets/HorizontalSelector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Shows one option text at a time and steps through the list with two arrow buttons. A click runs
// Next or Previous, which work out an index and pass it to SetValue; that clamps it, updates the
// label and then tells the listeners. The index stays within the options, or at 0 when there are
// none, and Refresh relies on this.
GameObject* HorizontalSelector::Create(Transform* parent, const std::string& name,
                                       std::vector<std::string> opts, Vector2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* rt = go->GetTransformAs<RectTransform>();
    rt->SetSizeDelta(size);
    auto arrow = [&](const char* partName, const char* glyph, float anchorX) {
        GameObject* b = DefaultControls::CreateButton(rt, partName, glyph, {size.y, size.y});
        auto* br = b->GetTransformAs<RectTransform>();
        br->SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
        // The same value for anchor and pivot sets each arrow flush inside its end of the
        // selector.
        br->SetPivot({anchorX, 0.5f});
        br->SetAnchoredPosition({0, 0});
        return b->GetComponent<Button>();
    };
    Button* prev = arrow("Previous", "\xE2\x97\x80", 0.0f);
    Button* next = arrow("Next", "\xE2\x96\xB6", 1.0f);
    GameObject* label = DefaultControls::CreateText(rt, "Label", "", int(size.y * 0.6f));
    auto* lr = label->GetTransformAs<RectTransform>();
    lr->Stretch();
    // Keeps the label clear of the arrows, which are size.y wide, plus a gap of 4: 44 from each
    // side at a height of 40.
    lr->SetOffsetMin({size.y + 4, 0});
    lr->SetOffsetMax({-size.y - 4, 0});
    auto* text = label->GetComponent<Text>();
    text->SetAlignment(TextAnchor::MiddleCenter);
    auto* sel = go->AddComponent<HorizontalSelector>();
    sel->Wire(prev, next, text);
    sel->SetOptions(std::move(opts));
    return go;
}

// Can be called again: the listeners on the old buttons go first, while the old references are
// still held, so a click is not handled twice.
void HorizontalSelector::Wire(Button* previous, Button* next, Text* text) {
    if (Button* b = previousButton.Get()) b->OnClick().RemoveListener(previousListener);
    if (Button* b = nextButton.Get()) b->OnClick().RemoveListener(nextListener);
    previousButton = previous;
    nextButton = next;
    label = text;
    Ref<HorizontalSelector> self(this);
    if (previous)
        previousListener = previous->OnClick().AddListener([self] {
            // The listener tests its reference, as the button may outlive the selector.
            if (self) self->Previous();
        });
    if (next)
        nextListener = next->OnClick().AddListener([self] {
            if (self) self->Next();
        });
    Refresh();
}

void HorizontalSelector::OnDestroy() {
    if (Button* b = previousButton.Get()) b->OnClick().RemoveListener(previousListener);
    if (Button* b = nextButton.Get()) b->OnClick().RemoveListener(nextListener);
}

void HorizontalSelector::SetOptions(std::vector<std::string> opts) {
    options = std::move(opts);
    // Keeps the current index where it still fits: index 4 becomes 2 when three options remain.
    // Listeners are not told, even if the index moves.
    index = options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
    Refresh();
}

void HorizontalSelector::SetValue(int i) {
    if (options.empty()) return;
    int next = std::clamp(i, 0, int(options.size()) - 1);
    // An unchanged index raises no event, which also covers stepping past either end without wrap.
    if (next == index) return;
    index = next;
    Refresh();
    // Comes last, so listeners already see the new index and label.
    onValueChanged.Invoke(index);
}

void HorizontalSelector::SetValueWithoutNotify(int i) {
    if (options.empty()) return;
    index = std::clamp(i, 0, int(options.size()) - 1);
    Refresh();
}

void HorizontalSelector::Next() {
    if (options.empty()) return;
    int n = int(options.size());
    SetValue(wrap ? (index + 1) % n : index + 1);
}

void HorizontalSelector::Previous() {
    if (options.empty()) return;
    int n = int(options.size());
    // Adding n before the modulo keeps it from going negative: from 0 with three options, (0 + 3 -
    // 1) % 3 gives 2.
    SetValue(wrap ? (index + n - 1) % n : index - 1);
}

void HorizontalSelector::Refresh() {
    if (Text* t = label.Get()) t->SetText(options.empty() ? std::string() : options[size_t(index)]);
}

}  // namespace engine::ui
