// ButtonLayoutUI: the layout editor's working copy, and what Apply, Cancel and Reset do with it.
#include "game/play/ButtonLayoutUI.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/widgets/AnimatedToggle.h"
#include "game/play/LayoutButton.h"
#include "game/startup/Properties.h"

// Keeps a working copy of each button's size and visibility while the layout editor is open. The
// slider and the toggle write into the entry of the selected button, and Apply copies both arrays
// into Properties. Positions take another path: each LayoutButton holds its own and is told to
// save or reset it. Opening runs Init, which reloads everything from Properties, so edits left by
// a cancelled session are overwritten then.
engine::Ref<ButtonLayoutUI> ButtonLayoutUI::instance;

namespace {

// The type doubles as an array index, so callers test it here before indexing.
bool ValidType(ButtonType type) {
    return int(type) >= 0 && int(type) < ButtonTypeLength;
}

// All three settings change together, because a group at alpha 0 alone would still catch pointer
// input. The object stays active.
void Show(engine::ui::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
}

}  // namespace

ButtonLayoutUI::ButtonLayoutUI() {
    instance = this;
}

void ButtonLayoutUI::Start() {
    canvas = GetComponent<engine::ui::CanvasGroup>();
    if (engine::ui::Slider* s = sizeSlider.Get())
        s->OnValueChanged().AddListener([this](float v) { ChangeButtonSize(v); });
    if (engine::ui::AnimatedToggle* t = visibleSwitch.Get())
        t->OnValueChanged().AddListener([this](bool v) { ChangeButtonVisible(v); });
    Init();
}

void ButtonLayoutUI::OnDestroy() {
    // A newer editor may already have taken the slot, and its pointer must survive this one's end.
    if (instance == this) instance = nullptr;
}

void ButtonLayoutUI::Init() {
    selectedButton = ButtonType::ShootLeft;
    MakeDataCopy();
    // Needs the fresh copy from MakeDataCopy, since it reads the arrays and not the record.
    SetCurrentValue();
    const Properties* p = Properties::instance.get();
    for (const auto& ref : buttons)
        if (LayoutButton* b = ref.Get(); b && p && ValidType(b->type))
            b->SetButtonPosition(p->buttonPosition[int(b->type)]);
}

void ButtonLayoutUI::MakeDataCopy() {
    if (const Properties* p = Properties::instance.get()) {
        buttonSize = p->buttonSize;
        buttonVisible = p->buttonVisible;
    }
}

void ButtonLayoutUI::SetCurrentValue() {
    // Used as an index without a check: selectedButton starts as ShootLeft and
    // ChangeSelectedButton turns invalid types away.
    const int i = int(selectedButton);
    // Without notification: showing the selected button's values is not an edit.
    if (engine::ui::Slider* s = sizeSlider.Get()) s->SetValueWithoutNotify(buttonSize[i]);
    if (engine::ui::AnimatedToggle* t = visibleSwitch.Get()) {
        t->SetIsOnWithoutNotify(buttonVisible[i]);
        t->SnapKnob();
    }
}

void ButtonLayoutUI::Open() {
    // Open can be called before Start has looked the group up.
    if (!canvas) canvas = GetComponent<engine::ui::CanvasGroup>();
    Show(canvas.Get(), true);
    Init();
}

void ButtonLayoutUI::Close() {
    if (!canvas) canvas = GetComponent<engine::ui::CanvasGroup>();
    Show(canvas.Get(), false);
}

void ButtonLayoutUI::Apply() {
    // Positions are stored by the buttons themselves; the arrays below carry the rest. Without a
    // record the arrays are not stored, yet the panel still closes.
    for (const auto& ref : buttons)
        if (LayoutButton* b = ref.Get()) b->SaveButtonPosition();
    if (Properties* p = Properties::instance.get()) {
        p->buttonSize = buttonSize;
        p->buttonVisible = buttonVisible;
    }
    Close();
}

void ButtonLayoutUI::Cancel() {
    Close();
}

void ButtonLayoutUI::Reset() {
    for (const auto& ref : buttons)
        if (LayoutButton* b = ref.Get()) b->ResetPosition();
    // The panel stays open after this. Entry 2, for example, becomes size 150 and visible in the
    // copy, while the record keeps its old size until Apply.
    for (int i = 0; i < ButtonTypeLength; ++i) {
        buttonSize[i] = DefaultLayout[i].size;
        buttonVisible[i] = DefaultLayout[i].visible;
    }
    SetCurrentValue();
}

void ButtonLayoutUI::ChangeSelectedButton(ButtonType type) {
    if (!ValidType(type)) return;
    selectedButton = type;
    SetCurrentValue();
}

bool ButtonLayoutUI::IsSelected(const LayoutButton& button) const {
    return button.type == selectedButton;
}

void ButtonLayoutUI::ChangeButtonSize(float size) {
    buttonSize[int(selectedButton)] = size;
}

void ButtonLayoutUI::ChangeButtonVisible(bool visible) {
    buttonVisible[int(selectedButton)] = visible;
}

float ButtonLayoutUI::GetSize(ButtonType type) const {
    return ValidType(type) ? buttonSize[int(type)] : 0.0f;
}

bool ButtonLayoutUI::GetVisible(ButtonType type) const {
    return ValidType(type) && buttonVisible[int(type)];
}

engine::Vector2 ButtonLayoutUI::GetDefaultPosition(ButtonType type) {
    return ValidType(type) ? DefaultLayout[int(type)].position : engine::Vector2{};
}
