// The alert overlay: one modal canvas per open dialog, built on open and torn down on close.
#include "engine/platform/AlertDialogPresenter.h"

#include <algorithm>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/platform/NativeAlert.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

using ui::RectTransform;

// Canvas units on the 1920x1080 reference canvas.
constexpr float kPanelWidth = 720.0f;
constexpr int kPanelPadding = 32;
constexpr float kPanelSpacing = 20.0f;
constexpr int kTitleSize = 34;
constexpr int kMessageSize = 26;
constexpr float kButtonHeight = 56.0f;
constexpr float kButtonSpacing = 16.0f;
constexpr int kLabelSize = 26;
constexpr int kLabelMinSize = 14;
// More buttons than this go in a column: a row would squeeze their labels.
constexpr size_t kMaxButtonsInRow = 3;

const Color kDim(0, 0, 0, 0.55f);
const Color kPanel(0.96f, 0.96f, 0.96f, 1);
const Color kInk(0.12f, 0.12f, 0.12f, 1);
const Color kButtonFace(0.86f, 0.87f, 0.89f, 1);

struct Shown {
    int id = 0;
    Ref<GameObject> root;
};

struct PresenterState {
    std::vector<Shown> shown;  // in the order they opened
    bool listening = false;
};

PresenterState& P() {
    static PresenterState s;
    if (!s.listening) {
        s.listening = true;
        Runtime::AddResetListener([] { P().shown.clear(); });
    }
    return s;
}

RectTransform* RectOf(GameObject* go) {
    return go->GetTransformAs<RectTransform>();
}

// Texts given to a dialog are shown as written: tags included, never interpreted.
ui::Text* Plain(GameObject* go) {
    auto* t = go->GetComponent<ui::Text>();
    t->SetRichText(false);
    t->SetRaycastTarget(false);
    t->SetColor(kInk);
    return t;
}

void AddText(Transform* parent, const char* name, const std::string& text, int size,
             ui::FontStyle style) {
    if (text.empty()) return;
    GameObject* go = ui::DefaultControls::CreateText(parent, name, text, size, {0, 0});
    ui::Text* t = Plain(go);
    t->SetFontStyle(style);
    t->SetAlignment(ui::TextAnchor::UpperCenter);
    t->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
    t->SetVerticalOverflow(ui::VerticalWrapMode::Overflow);
}

void AddButtons(Transform* panel, const AlertDialog& dialog) {
    if (dialog.buttons.empty()) return;
    GameObject* row = GameObject::Create<RectTransform>("Buttons", panel);
    ui::HorizontalOrVerticalLayoutGroup* group;
    if (dialog.buttons.size() > kMaxButtonsInRow)
        group = row->AddComponent<ui::VerticalLayoutGroup>();
    else
        group = row->AddComponent<ui::HorizontalLayoutGroup>();
    group->SetSpacing(kButtonSpacing);
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandWidth(true);
    group->SetChildForceExpandHeight(false);

    const int id = dialog.id;
    for (size_t i = 0; i < dialog.buttons.size(); ++i) {
        GameObject* go = ui::DefaultControls::CreateButton(
            RectOf(row), "Button " + std::to_string(i), dialog.buttons[i], {0, kButtonHeight});
        go->GetComponent<ui::Image>()->SetColor(kButtonFace);
        auto* size = go->AddComponent<ui::LayoutElement>();
        size->SetMinHeight(kButtonHeight);
        size->SetPreferredHeight(kButtonHeight);
        if (Transform* label = go->GetTransform()->Find("Text")) {
            ui::Text* t = Plain(label->GetGameObject());
            t->SetFontSize(kLabelSize);
            // Long labels shrink to fit their button rather than spill over its neighbours.
            t->SetResizeTextForBestFit(true);
            t->SetResizeTextMinSize(kLabelMinSize);
            t->SetResizeTextMaxSize(kLabelSize);
        }
        const int index = int(i);
        // The overlay closes through the model's close notice, not here, so a press the
        // model refuses (already answered) leaves nothing half torn down.
        go->GetComponent<ui::Button>()->OnClick().AddListener(
            [id, index] { NativeAlert::PressOn(id, index); });
    }
}

GameObject* Build(const AlertDialog& dialog, int sortingOrder) {
    GameObject* root = ui::DefaultControls::CreateCanvas(AlertDialogObjectName(dialog.id),
                                                         {1920, 1080}, sortingOrder);
    // The dialog stays up until answered, whatever scene is loaded meanwhile.
    Object::DontDestroyOnLoad(root);
    RectTransform* rootRect = RectOf(root);

    // Raycast target over the whole screen: clicks off the panel stop here.
    GameObject* dimmer = ui::DefaultControls::CreatePanel(rootRect, "Dimmer");
    dimmer->GetComponent<ui::Image>()->SetColor(kDim);

    GameObject* panel = ui::DefaultControls::CreateImage(rootRect, "Panel", {kPanelWidth, 0});
    panel->GetComponent<ui::Image>()->SetColor(kPanel);
    RectTransform* panelRect = RectOf(panel);
    panelRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panelRect->SetPivot({0.5f, 0.5f});
    panelRect->SetAnchoredPosition({0, 0});
    auto* column = panel->AddComponent<ui::VerticalLayoutGroup>();
    column->SetPadding({kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding});
    column->SetSpacing(kPanelSpacing);
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);
    column->SetChildForceExpandWidth(true);
    column->SetChildForceExpandHeight(false);
    auto* fitter = panel->AddComponent<ui::ContentSizeFitter>();
    fitter->SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);

    AddText(panelRect, "Title", dialog.title, kTitleSize, ui::FontStyle::Bold);
    AddText(panelRect, "Message", dialog.message, kMessageSize, ui::FontStyle::Normal);
    AddButtons(panelRect, dialog);
    return root;
}

void Open(const AlertDialog& dialog) {
    auto& shown = P().shown;
    std::erase_if(shown, [](const Shown& s) { return !s.root; });
    // Installing again replays the open dialogs; those already drawn stay as they are.
    for (const Shown& s : shown)
        if (s.id == dialog.id) return;
    int order = kAlertDialogSortingOrder + int(shown.size());
    shown.push_back({dialog.id, Build(dialog, order)});
    // Keys go to the selected object; a field being typed into below must let go of them.
    // Last, as a deselected field's end-of-edit handler may itself show a dialog.
    if (auto* es = ui::EventSystem::Current(); es && !es->AlreadySelecting())
        es->SetSelectedGameObject(nullptr);
}

void Close(int id) {
    auto& shown = P().shown;
    auto it = std::find_if(shown.begin(), shown.end(), [id](const Shown& s) { return s.id == id; });
    if (it == shown.end()) return;
    // Off now so it neither draws nor takes the rest of this frame's clicks; the object goes
    // at the frame's end, as this may run inside one of its own buttons' click handlers.
    if (GameObject* root = it->root.Get()) {
        root->SetActive(false);
        Object::Destroy(root);
    }
    shown.erase(it);
}

}  // namespace

std::string AlertDialogObjectName(int dialogId) {
    return "Alert Dialog " + std::to_string(dialogId);
}

void InstallAlertDialogPresenter() {
    NativeAlert::SetPresenter({Open, Close});
}

}  // namespace engine
