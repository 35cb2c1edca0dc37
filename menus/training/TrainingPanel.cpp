// TrainingPanel: the training panel's scene objects and their wiring.
#include "menus/training/TrainingPanel.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/training/TaskListControllerRanked.h"
#include "menus/training/TaskListGeneratorRanked.h"
#include "menus/training/TrainingCategoryPickerElement.h"
#include "menus/training/TrainingUI.h"
#include "menus/widgets/SelectorButtonTask.h"
#include "menus/widgets/SelectorListTask.h"
#include "menus/widgets/VerticalTabSwitcher.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::DefaultControls;
using engine::ui::RectTransform;

// Builds the training panel in code: helpers create scene objects, add components and hand
// references to the components that use them. BuildTrainingPanel makes the inactive root with its
// TrainingUI and tab column, then calls BuildRankedWindow, which adds four genre lists and the
// detail view and registers its controller and generator with that TrainingUI. TaskRowTemplate
// supplies the row prefab given to the generator. The root has to stay inactive until the wiring
// is done, since enabling TrainingUI builds the windows from these references.
constexpr float kRowHeight = 56.0f;
// Texts on the panel's dark background.
const engine::Color kTextColour(0.93f, 0.94f, 0.96f, 1.0f);

RectTransform* RectOf(GameObject* go) {
    return go->GetTransformAs<RectTransform>();
}

// Expects an object with a RectTransform, as the result of RectOf is used unchecked. The size is
// the real size only while both anchors coincide; with stretched anchors it is added to the span
// between them.
void Place(GameObject* go, Vector2 position, Vector2 size) {
    RectTransform* r = RectOf(go);
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
}

// Creates the object with a RectTransform from the start, so RectOf works on it right away.
GameObject* Rect(engine::Transform* parent, const std::string& name) {
    return GameObject::Create<RectTransform>(name, parent);
}

}  // namespace

engine::Prefab TaskRowTemplate() {
    // The prefab is a name plus a function that builds a fresh row under the parent it is given,
    // so rows share no objects with each other.
    return engine::Prefab{
        "TaskRow", [](engine::Transform* parent) {
            GameObject* root = Rect(parent, "TaskRow");
            RectTransform* r = RectOf(root);
            // Anchored along the parent's top edge with the pivot at the top centre, so a row
            // takes the parent's full width (size delta 0) and its y position is that of its top
            // edge. A list can then stack rows by height alone.
            r->SetAnchors({0, 1}, {1, 1});
            r->SetPivot({0.5f, 1});
            r->SetSizeDelta({0, kRowHeight});
            auto* background = root->AddComponent<engine::ui::Image>();
            background->SetColor(engine::Color(0.16f, 0.17f, 0.2f, 1));
            auto* button = root->AddComponent<engine::ui::Button>();
            button->SetTargetGraphic(background);

            // Siblings draw in order, so both backgrounds, created first, lie under the name and
            // the "new" mark.
            GameObject* light =
                DefaultControls::CreatePanel(root->GetTransform(), "LightBackground");
            // White at 0.06 alpha only lightens the dark plate a little, and the yellow at 0.25
            // below tints it; neither hides the plate.
            light->GetComponent<engine::ui::Image>()->SetColor(engine::Color(1, 1, 1, 0.06f));
            GameObject* selected =
                DefaultControls::CreatePanel(root->GetTransform(), "SelectedBackground");
            selected->GetComponent<engine::ui::Image>()->SetColor(
                engine::Color(1, 0.8f, 0.2f, 0.25f));
            GameObject* name = DefaultControls::CreateText(root->GetTransform(), "Name", "", 26);
            RectOf(name)->Stretch();
            // Moves the left edge of the stretched label in by 24, which keeps the name off the
            // row's border.
            RectOf(name)->SetOffsetMin({24, 0});
            name->GetComponent<engine::ui::Text>()->SetAlignment(
                engine::ui::TextAnchor::MiddleLeft);
            // Added before the colour is set, because the label takes its first colour from this
            // component's notSelected value.
            auto* row = root->AddComponent<SelectorButtonTask>();
            // A row shows its unselected colour until it is first selected.
            name->GetComponent<engine::ui::Text>()->SetColor(row->notSelected);
            GameObject* isNew =
                DefaultControls::CreateText(root->GetTransform(), "New", "NEW", 20, {80, 30});
            // Both anchors sit at the middle of the right edge, so the mark keeps its distance of
            // 60 from that edge whatever the row's width.
            RectOf(isNew)->SetAnchors({1, 0.5f}, {1, 0.5f});
            RectOf(isNew)->SetAnchoredPosition({-60, 0});
            // Starts hidden, so a new row carries no mark until code turns it on.
            isNew->SetActive(false);

            row->text = name->GetComponent<engine::ui::Text>();
            row->imageLightBackground = light->GetComponent<engine::ui::Image>();
            row->imageSelectedBackground = selected->GetComponent<engine::ui::Image>();
            row->textNew = isNew->GetComponent<engine::ui::Text>();
            // The row's own plate takes the pointer; what is drawn on it does not.
            for (engine::ui::Image* image : {row->imageLightBackground.Get(),
                                             row->imageSelectedBackground.Get()})
                image->SetRaycastTarget(false);
            for (engine::ui::Text* text : {row->text.Get(), row->textNew.Get()})
                text->SetRaycastTarget(false);
            return root;
        }};
}

namespace {

// Tabs: a dark plate with a light label; the selected one gets an accent plate behind a dark
// label, so it stands out at a glance.
const engine::Color kTabPlateColour(0.2f, 0.21f, 0.25f, 1.0f);
const engine::Color kTabAccentColour(1.0f, 0.8f, 0.2f, 1.0f);
const engine::Color kTabLabelSelected(0.08f, 0.09f, 0.11f, 1.0f);
const engine::Color kTabLabelNotSelected(0.85f, 0.87f, 0.9f, 1.0f);

// Makes one genre tab; the height is fixed and only `x` varies, so the tabs line up in a row. The
// picker gets its references and colours here, but its id, selection and callback come later
// through Initialize.
TrainingCategoryPickerElement* BuildPicker(engine::Transform* parent, const std::string& name,
                                           const std::string& label, float x) {
    GameObject* go = DefaultControls::CreateButton(parent, name, label, {220, 60});
    Place(go, {x, 380}, {220, 60});
    go->GetComponent<engine::ui::Image>()->SetColor(kTabPlateColour);
    // The "underline" is the accent plate filling the tab behind its label: it grows out from
    // the middle when the tab is selected and shrinks to nothing when not.
    GameObject* underline = DefaultControls::CreateImage(go->GetTransform(), "Underline", {0, 0});
    // Stretching replaces the zero size given at creation, so the plate fills the tab at full
    // scale.
    RectOf(underline)->Stretch();
    // Zero width matches the picker's unselected state, so no accent shows before the first
    // Refresh.
    RectOf(underline)->SetLocalScale({0, 1, 1});
    // CreateButton has already added the label, so the plate must move to the front of the sibling
    // order to be drawn behind it.
    underline->GetTransform()->SetAsFirstSibling();
    auto* plate = underline->GetComponent<engine::ui::Image>();
    plate->SetColor(kTabAccentColour);
    // Leaves the pointer to the tab's own image, so the plate takes no part in clicks when it
    // covers the tab.
    plate->SetRaycastTarget(false);
    auto* picker = go->AddComponent<TrainingCategoryPickerElement>();
    picker->rectUnderline = RectOf(underline);
    picker->colorSelected = kTabLabelSelected;
    picker->colorNonSelected = kTabLabelNotSelected;
    // The `true` makes the search include inactive objects; without it the label would be missed
    // and would never change colour with the selection.
    if (auto* text = go->GetComponentInChildren<engine::ui::Text>(true)) {  // built inactive
        text->SetColor(kTabLabelNotSelected);
        picker->coloredElements.push_back(text);
    }
    return picker;
}

// Rows go under the scroll view's content object, looked up by path. The list gets no content rect
// when that path is missing or the object there has another transform type.
SelectorListTask* BuildList(engine::Transform* parent, const std::string& name) {
    GameObject* go = DefaultControls::CreateScrollView(parent, name, {700, 640});
    Place(go, {-420, -40}, {700, 640});
    auto* list = go->AddComponent<SelectorListTask>();
    if (engine::Transform* content = go->GetTransform()->Find("Viewport/Content"))
        list->contentParent = dynamic_cast<RectTransform*>(content);
    return list;
}

// Puts the genre tabs and lists on the left and the detail view on the right. All four lists share
// one position and size, so they are readable only when one is shown at a time. The generator and
// the controller must sit on this same object, because each finds the other with GetComponent.
void BuildRankedWindow(GameObject* window, TrainingUI* training) {
    engine::Transform* t = window->GetTransform();
    auto* generator = window->AddComponent<TaskListGeneratorRanked>();
    generator->rowTemplate = TaskRowTemplate();
    const std::array<std::pair<const char*, const char*>, 4> genres{{
        {"GenreFlicking", "Flicking"},
        {"GenreTracking", "Tracking"},
        {"GenrePrecision", "Precision"},
        {"GenreBots", "Bots"},
    }};
    // Paired with `genres` by index, so both arrays need the same order and length.
    const std::array<const char*, 4> lists{"ListFlicking", "ListTracking", "ListPrecision",
                                           "ListBots"};
    for (size_t i = 0; i < genres.size(); ++i) {
        // A step of 230 for tabs 220 wide leaves gaps of 10: x runs through -720, -490, -260 and
        // -30.
        auto* picker = BuildPicker(t, genres[i].first, genres[i].second, -720 + 230.0f * float(i));
        // Each entry ties a tab to the list it stands for, in genre order.
        generator->categories.push_back({picker, BuildList(t, lists[i])});
    }

    // Detail view on the right.
    GameObject* preview = Rect(t, "PreviewVideo");
    // 640 by 360 has the same 16:9 shape as the texture made below, so the picture is not
    // distorted.
    Place(preview, {450, 180}, {640, 360});
    auto* picture = preview->AddComponent<engine::ui::RawImage>();
    auto* video = preview->AddComponent<engine::VideoPlayer>();
    video->isLooping = true;
    // The player writes its frames into this texture, which the picture shows.
    video->targetTexture = std::make_shared<engine::Texture2D>(16, 9);
    picture->SetTexture(video->targetTexture);

    GameObject* typeBackground = DefaultControls::CreateImage(t, "TaskTypeBackground", {240, 44});
    Place(typeBackground, {250, -40}, {240, 44});
    GameObject* typeText =
        DefaultControls::CreateText(typeBackground->GetTransform(), "TextTaskType", "", 24);
    RectOf(typeText)->Stretch();
    typeText->GetComponent<engine::ui::Text>()->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    GameObject* score = DefaultControls::CreateText(t, "TextScore", "0", 32, {240, 44});
    Place(score, {250, -110}, {240, 44});
    score->GetComponent<engine::ui::Text>()->SetColor(kTextColour);
    GameObject* accuracy = DefaultControls::CreateText(t, "TextAccuracy", "0.00%", 32, {240, 44});
    Place(accuracy, {560, -110}, {240, 44});
    accuracy->GetComponent<engine::ui::Text>()->SetColor(kTextColour);
    GameObject* endless = DefaultControls::CreateToggle(t, "ToggleEndless", "Endless", {240, 40});
    Place(endless, {250, -200}, {240, 40});
    if (engine::Transform* label = endless->GetTransform()->Find("Label"))
        if (auto* text = label->GetGameObject()->GetComponent<engine::ui::Text>())
            text->SetColor(kTextColour);
    // Off reads as an empty grey box, on as the accent colour filling it.
    if (engine::Transform* box = endless->GetTransform()->Find("Background"))
        if (auto* image = box->GetGameObject()->GetComponent<engine::ui::Image>())
            image->SetColor(engine::Color(0.35f, 0.37f, 0.42f, 1));
    if (engine::Transform* mark = endless->GetTransform()->Find("Background/Checkmark"))
        if (auto* image = mark->GetGameObject()->GetComponent<engine::ui::Image>())
            image->SetColor(kTabAccentColour);
    GameObject* play = DefaultControls::CreateButton(t, "ButtonPlay", "Play", {300, 80});
    Place(play, {560, -300}, {300, 80});
    GameObject* customize =
        DefaultControls::CreateButton(t, "ButtonCustomize", "Customize", {240, 60});
    Place(customize, {250, -300}, {240, 60});
    GameObject* leaderboard =
        DefaultControls::CreateButton(t, "ButtonLeaderboard", "Leaderboard", {240, 60});
    Place(leaderboard, {250, -380}, {240, 60});

    // Comes after the widgets, because the fields below point at components that have to exist by
    // now.
    auto* controller = window->AddComponent<TaskListControllerRanked>();
    controller->trainingVideo = video;
    controller->buttonPlay = play->GetComponent<engine::ui::Button>();
    controller->buttonCustomize = customize->GetComponent<engine::ui::Button>();
    controller->buttonLeaderboard = leaderboard->GetComponent<engine::ui::Button>();
    controller->imageTaskTypeBackground = typeBackground->GetComponent<engine::ui::Image>();
    controller->textTaskType = typeText->GetComponent<engine::ui::Text>();
    controller->textScore = score->GetComponent<engine::ui::Text>();
    controller->textAccuracy = accuracy->GetComponent<engine::ui::Text>();
    controller->toggleEndless = endless->GetComponent<engine::ui::Toggle>();
    // Called after the assignments, so the references are in place when it runs.
    controller->Wire();

    // TrainingUI adds this pair to its window collection as tab 0 when it is first enabled, so
    // both must be set before the root is activated.
    training->controllerRanked = controller;
    training->listRanked = generator;
}

}  // namespace

// Wires only the ranked window. The custom and online tabs exist as well, and code that adds their
// windows has to set the controllers and lists on TrainingUI before the first activation, because
// the windows are collected just once.
GameObject* BuildTrainingPanel(engine::Transform* parent) {
    // Built inactive: the training screen builds its windows when first enabled, after wiring.
    GameObject* root = DefaultControls::CreatePanel(parent, "TrainingPanel");
    // Has to come before TrainingUI is added: on an active object it would be enabled at once,
    // with no controller or list set yet.
    root->SetActive(false);
    root->GetComponent<engine::ui::Image>()->SetColor(engine::Color(0.08f, 0.09f, 0.11f, 1.0f));
    // The title screen shows and hides the panel through its canvas group.
    root->AddComponent<engine::ui::CanvasGroup>();
    auto* training = root->AddComponent<TrainingUI>();

    GameObject* tabs = Rect(root->GetTransform(), "Tabs");
    // Both anchors sit at the middle of the left edge, so the column stays on that side at any
    // panel size.
    RectOf(tabs)->SetAnchors({0, 0.5f}, {0, 0.5f});
    Place(tabs, {100, 0}, {160, 330});
    // The highlight spans the tab column (its anchors stretch across it) and is as high as a
    // tab with a small margin; the tabs' own plates are see-through so it shows behind them.
    GameObject* highlight =
        DefaultControls::CreateImage(tabs->GetTransform(), "TabHighlight", {160, 100});
    RectOf(highlight)->SetSizeDelta({0, 100});
    highlight->GetComponent<engine::ui::Image>()->SetColor(kTabAccentColour);
    highlight->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    auto* switcher = tabs->AddComponent<VerticalTabSwitcher>();
    switcher->rectSelectionBackground = RectOf(highlight);
    switcher->colorSelected = kTabLabelSelected;
    switcher->colorNotSelected = kTabLabelNotSelected;
    const std::array<const char*, 3> tabNames{"TabRanked", "TabCustom", "TabOnline"};
    const std::array<const char*, 3> tabLabels{"Ranked", "Custom", "Online"};
    // The order matters twice: buttons created after the highlight draw over it, and their places
    // in textButtonSet have to match the window order in TrainingUI::BuildWindows.
    for (size_t i = 0; i < tabNames.size(); ++i) {
        GameObject* b = DefaultControls::CreateButton(tabs->GetTransform(), tabNames[i],
                                                      tabLabels[i], {150, 90});
        // A step of 110 for tabs 90 high leaves gaps of 20. The y values are 110, 0 and -110, so
        // the three tabs take 310 of the column's 330.
        Place(b, {0, 110 - 110.0f * float(i)}, {150, 90});
        b->GetComponent<engine::ui::Image>()->SetColor(engine::Color(1, 1, 1, 0.08f));
        VerticalTabSwitcher::ButtonSet set;
        set.button = b->GetComponent<engine::ui::Button>();
        if (auto* label = b->GetComponentInChildren<engine::ui::Text>(true))
            set.graphics.push_back(label);
        // One line of the widest label ("Ranked") fits the tab with room to spare. Found by
        // path: the panel is built inactive.
        if (engine::Transform* label = b->GetTransform()->Find("Text"))
            if (auto* text = label->GetGameObject()->GetComponent<engine::ui::Text>())
                text->SetFontSize(30);
        switcher->textButtonSet.push_back(set);
    }
    training->tabSwitcher = switcher;

    GameObject* ranked = Rect(root->GetTransform(), "RankedWindow");
    RectOf(ranked)->Stretch();
    BuildRankedWindow(ranked, training);
    return root;
}
