// Dropdown: options, the chosen value and the list that opens to choose one.
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

// Above every canvas a screen would use.
constexpr int kListSortingOrder = 30000;

RectTransform* RectOf(GameObject* go) {
    return go->GetTransformAs<RectTransform>();
}

GameObject* Child(Transform* parent, const std::string& name) {
    return GameObject::Create<RectTransform>(name, parent);
}

}  // namespace

// Keeps the current choice where it still fits: with a value of 4 and three new options it becomes
// 2. No change event is sent, even if the value moves.
void Dropdown::SetOptions(std::vector<OptionData> opts) {
    options = std::move(opts);
    value = options.empty() ? 0 : std::clamp(value, 0, int(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    // Needed even though the value stays put: adding to an empty dropdown makes index 0 valid, so
    // the caption must pick up its text.
    RefreshShownValue();
}

void Dropdown::AddOptions(std::vector<OptionData> opts) {
    for (auto& o : opts) options.push_back(std::move(o));
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::Set(int v, bool sendCallback) {
    // With no options there is no valid index to clamp to, as the upper bound would be -1.
    if (options.empty() || v == value) return;
    value = std::clamp(v, 0, int(options.size()) - 1);
    // The caption is updated before the listeners run, so they see it in step with the new value.
    RefreshShownValue();
    if (sendCallback) onValueChanged.Invoke(value);
}

void Dropdown::SetCaptionText(Text* t) {
    captionText = t;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
    captionImage = i;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Null when the index has no option, as after ClearOptions; the caption then becomes empty and
    // its image is cleared.
    const OptionData* o =
        value >= 0 && size_t(value) < options.size() ? &options[size_t(value)] : nullptr;
    if (Text* t = captionText.Get()) t->SetText(o ? o->text : std::string());
    if (Image* i = captionImage.Get()) {
        i->SetSprite(o ? o->image : nullptr);
        // An enabled Image without a sprite would still paint a plain rectangle, so it is switched
        // off for options that have no picture.
        i->SetEnabled(o && o->image);
    }
}

void Dropdown::Show() {
    if (!IsActiveAndEnabled() || !IsInteractable() || list) return;
    Canvas* own = nullptr;
    // Walks to the top without stopping, each match replacing the last, so the outermost active
    // canvas wins. The list and blocker are placed under it rather than inside the dropdown's own
    // parents.
    for (Transform* t = GetTransform(); t; t = t->Parent())
        if (auto* c = t->GetGameObject()->GetComponent<Canvas>(); c && c->IsActiveAndEnabled())
            own = c;
    auto* self = dynamic_cast<RectTransform*>(GetTransform());
    if (!own || !self) return;
    Transform* rootT = own->GetTransform();
    auto* root = dynamic_cast<RectTransform*>(rootT);
    if (!root) return;

    // The blocker covers the screen under the list: a click anywhere else closes it.
    GameObject* b = Child(rootT, "Blocker");
    RectOf(b)->Stretch();
    auto* bc = b->AddComponent<Canvas>();
    bc->SetOverrideSorting(true);
    // One below the list, so the blocker covers the screen's widgets but not the options.
    bc->SetSortingOrder(kListSortingOrder - 1);
    // Invisible, yet the Image is still needed to give the pointer something to hit.
    b->AddComponent<Image>()->SetColor(Color::clear());
    auto* bb = b->AddComponent<Button>();
    bb->SetTransition(Selectable::Transition::None);
    // The listeners hold a Ref, which reads as null once the dropdown is destroyed, instead of a
    // raw this that could dangle.
    Ref<Dropdown> me(this);
    bb->OnClick().AddListener([me] {
        if (me) me->Hide();
    });
    blocker = b;

    // The list sits under the dropdown, or above it when there is no room below.
    auto corners = self->GetWorldCorners();
    // Corners are converted to the root's local space because the list is placed there and
    // compared with the root's rectangle.
    Vector3 bl = root->InverseTransformPoint(corners[0]);
    Vector3 tl = root->InverseTransformPoint(corners[1]);
    Rect rootRect = root->GetRect();
    float width = self->GetRect().width;
    // With the default style, five options give 5 * 40 = 200, while ten would give 400 and are
    // held to 300.
    float height = std::min(style.maxListHeight, style.itemHeight * float(options.size()));
    // Below is also the fallback when neither side has room. With a root from -540 to 540, a
    // dropdown from -400 to -360 and a height of 300, below would reach -700 and above only -60,
    // so the list opens above.
    bool below = bl.y - height >= rootRect.yMin() || tl.y + height > rootRect.yMax();

    GameObject* l = Child(rootT, "Dropdown List");
    auto* lc = l->AddComponent<Canvas>();
    lc->SetOverrideSorting(true);
    lc->SetSortingOrder(kListSortingOrder);
    RectTransform* lr = RectOf(l);
    lr->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is the list's corner touching the dropdown: top-left to hang down, bottom-left to
    // grow up.
    lr->SetPivot({0.0f, below ? 1.0f : 0.0f});
    lr->SetSizeDelta({width, height});
    // Root-local coordinates serve as an anchored position because the anchors are at the root's
    // centre, which relies on the root's pivot being there too.
    lr->SetAnchoredPosition({bl.x, below ? bl.y : tl.y});
    l->AddComponent<Image>()->SetColor(style.listColor);

    for (size_t i = 0; i < options.size(); ++i) {
        const OptionData& o = options[i];
        GameObject* item = Child(lr, "Item " + std::to_string(i) + ": " + o.text);
        RectTransform* ir = RectOf(item);
        ir->SetAnchors({0, 1}, {1, 1});
        ir->SetPivot({0.5f, 1});
        ir->SetSizeDelta({0, style.itemHeight});
        ir->SetAnchoredPosition({0, -style.itemHeight * float(i)});
        auto* bg = item->AddComponent<Image>();
        bg->SetColor(style.itemColor);
        GameObject* check = Child(ir, "Item Checkmark");
        RectTransform* cr = RectOf(check);
        cr->SetAnchors({0, 0.5f}, {0, 0.5f});
        cr->SetSizeDelta({style.itemHeight * 0.5f, style.itemHeight * 0.5f});
        // For rows 40 high the mark is 20 wide and centred at 20, covering 10 to 30. The label
        // starts at 40, clear of it.
        cr->SetAnchoredPosition({style.itemHeight * 0.5f, 0});
        auto* checkImage = check->AddComponent<Image>();
        checkImage->SetColor(style.checkColor);
        checkImage->SetRaycastTarget(false);
        GameObject* label = Child(ir, "Item Label");
        RectTransform* labelRect = RectOf(label);
        labelRect->Stretch();
        labelRect->SetOffsetMin({style.itemHeight, 0});
        labelRect->SetOffsetMax({-8, 0});
        auto* t = label->AddComponent<Text>();
        t->SetText(o.text);
        t->SetFontSize(style.fontSize);
        t->SetColor(style.textColor);
        t->SetAlignment(TextAnchor::MiddleLeft);
        t->SetRaycastTarget(false);
        auto* toggle = item->AddComponent<Toggle>();
        toggle->SetTargetGraphic(bg);
        toggle->SetCheckGraphic(checkImage);
        toggle->SetIsOnWithoutNotify(int(i) == value);
        int index = int(i);
        // The new state is ignored on purpose: clicking the option already chosen turns its toggle
        // off, and that must still count as choosing it and close the list.
        toggle->OnValueChanged().AddListener([me, index](bool) {
            if (me) me->OnSelectItem(index);
        });
    }
    list = l;
}

void Dropdown::OnSelectItem(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    // Deactivated now so the list is neither drawn nor hit again; destroyed at the frame's end.
    for (Ref<GameObject>* r : {&list, &blocker})
        if (GameObject* go = r->Get()) {
            go->SetActive(false);
            Object::Destroy(go);
            // Clearing the Ref makes IsExpanded false at once and lets Hide run again harmlessly,
            // as when OnDisable is followed by OnDestroy.
            r->Reset();
        }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(BaseEventData&) {
    Show();
}

void Dropdown::OnDisable() {
    // The list and blocker live under the root canvas, so they would stay on screen if the
    // dropdown were disabled without closing them.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() {
    Hide();
}

}  // namespace engine::ui
