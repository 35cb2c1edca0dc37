// The "Result" scene: texts, graphs, the coin notification, the star row and the five buttons.
#include "scenes/result/ResultScene.h"

#include "scenes/services/DesktopServices.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/NotificationPopup.h"
#include "game/startup/GameHooks.h"
#include "menus/result/GraphLineElement.h"
#include "menus/result/ResultGraph.h"
#include "menus/result/ResultUI.h"
#include "menus/result/StarRating.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::DefaultControls;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

// Texts on the screen's dark background and the graphs' dark plates.
const engine::Color kTextColour(0.93f, 0.94f, 0.96f, 1.0f);
// For text that should stand back behind the results: the captions, the "Custom" mark, the graphs'
// range labels and the "No data" text.
const engine::Color kSecondaryTextColour(0.66f, 0.69f, 0.74f, 1.0f);

// Layout is in canvas units of a 1920x1080 reference screen, from its centre. From the top:
// the coin notification (its top 100 units), the task's name, "Custom", the personal best,
// the values' captions, the values and below them their graphs.
constexpr float kTaskNameY = 385.0f;
constexpr float kCustomY = 325.0f;
constexpr float kPersonalBestY = 265.0f;
constexpr float kCaptionY = 218.0f;
constexpr float kValueY = 175.0f;
constexpr float kGraphY = 25.0f;
// The four columns are 400 units apart, so a 380-unit graph leaves 20 units to its neighbour.
// Anything wider than 400 would overlap.
constexpr float kGraphWidth = 380.0f;
constexpr float kGraphHeight = 200.0f;
constexpr float kGraphLeftMargin = 60.0f;  // the plot starts here; the range labels sit in it

RectTransform* RectOf(GameObject* go) {
    return go->GetTransformAs<RectTransform>();
}

// Changes the position alone; the size stays as the control was created. Returns the same object
// so that the call can be chained.
GameObject* Placed(GameObject* go, Vector2 position) {
    RectOf(go)->SetAnchoredPosition(position);
    return go;
}

// The text starts empty, and the caller, a localisation binding or the result screen supplies it.
// The alignment is left at the control's default, so callers that need a particular one set it on
// the returned Text.
engine::ui::Text* TextAt(engine::Transform* parent, const std::string& name, Vector2 position,
                         int size = 36, Vector2 box = {320, 50},
                         engine::Color colour = kTextColour) {
    GameObject* go = DefaultControls::CreateText(parent, name, "", size, box);
    Placed(go, position);
    auto* text = go->GetComponent<engine::ui::Text>();
    text->SetColor(colour);
    return text;
}

engine::Prefab LineTemplate() {
    return engine::Prefab{
        "GraphLine", [](engine::Transform* parent) {
            GameObject* go = GameObject::Create<RectTransform>("GraphLine", parent);
            // With the pivot at the left end, a segment can be placed on its starting point and
            // then stretched and turned towards its end. From (0, 0) to (30, 40), for example, it
            // needs a length of 50. A centred pivot would shift the start whenever the length
            // changed.
            RectOf(go)->SetPivot({0, 0.5f});
            go->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.3f, 0.8f, 1, 1));
            go->AddComponent<GraphLineElement>();
            return go;
        }};
}

// Nests three rects: the plate with the ResultGraph component, a mask inset in it, and the area
// that fills the mask. The area is handed over as the place for lines, while the labels are
// children of the plate, so the mask does not cut them.
ResultGraph* BuildGraph(engine::Transform* parent, const std::string& name, Vector2 position) {
    GameObject* root = DefaultControls::CreateImage(parent, name, {kGraphWidth, kGraphHeight});
    Placed(root, position);
    root->GetComponent<engine::ui::Image>()->SetColor(engine::Color(0.12f, 0.13f, 0.16f, 1));
    GameObject* maskObject = GameObject::Create<RectTransform>("Mask", root->GetTransform());
    RectOf(maskObject)->Stretch();
    // Leaves 60 units on the left for the range labels, 10 on the right and 20 at the top and
    // bottom. The plot is therefore 310 by 160 units inside the 380 by 200 plate.
    RectOf(maskObject)->SetOffsetMin({kGraphLeftMargin, 20});
    RectOf(maskObject)->SetOffsetMax({-10, -20});
    auto* mask = maskObject->AddComponent<engine::ui::RectMask2D>();
    GameObject* area = GameObject::Create<RectTransform>("Area", maskObject->GetTransform());
    // The area matches the mask exactly, so a point inside the area's bounds is also inside the
    // visible plot.
    RectOf(area)->Stretch();

    auto* graph = root->AddComponent<ResultGraph>();
    graph->lineTemplate = LineTemplate();
    graph->graphArea = RectOf(area);
    graph->mask = mask;
    // The range labels sit in the plate's left margin, level with the plot's top and bottom; a
    // longer number runs on into the plot rather than wrapping.
    const Vector2 labelBox{kGraphLeftMargin - 6, 24};
    // Works out to -190 + 6 + 27 = -157. The 54-unit box then covers -184 to -130, and -130 is
    // where the plot begins.
    const float labelX = -kGraphWidth / 2 + 6 + labelBox.x / 2;
    // 200 / 2 - 20 = 80, the height of the plot's upper edge; the lower edge is at -80. The 20
    // must match the mask's vertical inset above, or the labels no longer line up with the plot.
    const float labelY = kGraphHeight / 2 - 20;
    auto rangeLabel = [&](const std::string& labelName, float y) {
        engine::ui::Text* text = TextAt(root->GetTransform(), labelName, {labelX, y}, 20, labelBox,
                                        kSecondaryTextColour);
        text->SetAlignment(TextAnchor::MiddleLeft);
        text->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
        return text;
    };
    graph->upperScore = rangeLabel("UpperScore", labelY);
    graph->lowerScore = rangeLabel("LowerScore", -labelY);
    // Created hidden and passed on as a game object, so the graph can switch the whole message on
    // when it has nothing to draw.
    GameObject* noData = DefaultControls::CreateText(root->GetTransform(), "NoData", "No data", 24);
    noData->GetComponent<engine::ui::Text>()->SetColor(kSecondaryTextColour);
    noData->GetComponent<engine::ui::Text>()->SetAlignment(TextAnchor::MiddleCenter);
    noData->SetActive(false);
    graph->noData = noData;
    return graph;
}

// Each of the five stars is a button with a fill image on it. They are added to imageSets from
// left to right, so index 0 belongs to "Star1" and index 4 to "Star5"; the order must be kept for
// a position to stand for a rating.
StarRating* BuildStars(engine::Transform* parent) {
    GameObject* row = GameObject::Create<RectTransform>("StarRating", parent);
    Placed(row, {0, -260});
    RectOf(row)->SetSizeDelta({400, 70});
    auto* stars = row->AddComponent<StarRating>();
    for (int i = 0; i < 5; ++i) {
        GameObject* star = DefaultControls::CreateButton(
            row->GetTransform(), "Star" + std::to_string(i + 1), "", {64, 64});
        // Centres are at -160, -80, 0, 80 and 160. Stars are 64 wide, so 16 units stay free
        // between them, and the outer edges at -192 and 192 fit the 400-unit row.
        Placed(star, {-160 + 80.0f * float(i), 0});
        GameObject* fill = DefaultControls::CreateImage(star->GetTransform(), "Fill", {56, 56});
        auto* image = fill->GetComponent<engine::ui::Image>();
        // A horizontally filled image draws just a fraction of its width, so a star can be shown
        // partly filled. The fill is 56 units in a 64-unit button, which leaves a 4-unit rim of
        // the button visible around it.
        image->SetType(engine::ui::Image::Type::Filled);
        image->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
        image->SetColor(engine::Color(1, 0.8f, 0.1f, 1));
        stars->imageSets.push_back({star->GetComponent<engine::ui::Button>(), image});
    }
    return stars;
}

// The size is fixed at 260 by 80, and the label is used as given, with no localisation binding.
engine::ui::Button* ButtonAt(engine::Transform* parent, const std::string& name,
                             const std::string& label, Vector2 position) {
    GameObject* go = DefaultControls::CreateButton(parent, name, label, {260, 80});
    Placed(go, position);
    return go->GetComponent<engine::ui::Button>();
}

}  // namespace

// Builds the canvas, the screen and the popup, hands the widgets to the ResultUI component and
// activates the screen at the very end. A new widget that ResultUI needs must be created and
// assigned before that last step.
void BuildResultScene() {
    GameObject* canvas = DefaultControls::CreateCanvas("ResultCanvas");
    // Built inactive: the screen opens (reads the hand-over) when first enabled, after wiring.
    GameObject* root = DefaultControls::CreatePanel(canvas->GetTransform(), "ResultScreen");
    root->SetActive(false);
    root->GetComponent<engine::ui::Image>()->SetColor(engine::Color(0.08f, 0.09f, 0.11f, 1));
    engine::Transform* t = root->GetTransform();
    auto* ui = root->AddComponent<ResultUI>();

    // One line, centred, however long the name: a wrapped name would lose its second line.
    ui->textTaskName = TextAt(t, "TextTaskName", {0, kTaskNameY}, 48, {900, 70});
    // The name is shown as typed: markup characters in it must not be read as formatting tags.
    ui->textTaskName->SetRichText(false);
    ui->textTaskName->SetAlignment(TextAnchor::MiddleCenter);
    ui->textTaskName->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
    engine::ui::Text* custom =
        TextAt(t, "TextCustom", {0, kCustomY}, 24, {300, 34}, kSecondaryTextColour);
    custom->SetText("Custom");
    custom->SetAlignment(TextAnchor::MiddleCenter);
    // The game object is handed over, not the text, so the screen can show or hide the line as a
    // whole. The personal best line further down is passed in the same way.
    ui->textCustom = custom->GetGameObject();
    // These strings are both the object names and the keys in the "UIText_Result" table. Renaming
    // one here without its table entry would break the caption.
    const char* captions[] = {"CaptionScore", "CaptionAccuracy", "CaptionTimeToKill",
                              "CaptionTargetsHit"};
    // The columns are at -600, -200, 200 and 600. The values and graphs below repeat these
    // positions as literals, in the same order as the captions, so a column has to be moved or
    // reordered in all three places.
    for (int i = 0; i < 4; ++i) {
        engine::ui::Text* caption = TextAt(t, captions[i], {-600.0f + 400.0f * float(i), kCaptionY},
                                           26, {320, 36}, kSecondaryTextColour);
        auto* binding = caption->GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
        binding->AddTarget(caption);
        binding->SetStringReference(engine::LocalizedString("UIText_Result", captions[i]));
    }
    ui->textScore = TextAt(t, "TextScore", {-600, kValueY});
    ui->textAccuracy = TextAt(t, "TextAccuracy", {-200, kValueY});
    ui->textTimeToKill = TextAt(t, "TextTimeToKill", {200, kValueY});
    ui->textTargetsHit = TextAt(t, "TextTargetsHit", {600, kValueY});
    ui->graphScore = BuildGraph(t, "GraphScore", {-600, kGraphY});
    ui->graphAccuracy = BuildGraph(t, "GraphAccuracy", {-200, kGraphY});
    ui->graphTimeToKill = BuildGraph(t, "GraphTimeToKill", {200, kGraphY});
    ui->graphTargetsHit = BuildGraph(t, "GraphTargetsHit", {600, kGraphY});
    // Left edge with the score's (box 320 wide at -600), above it.
    engine::ui::Text* best = TextAt(t, "PersonalBest", {-760 + 200, kPersonalBestY}, 28, {400, 40},
                                    engine::Color(1, 0.8f, 0.1f, 1));
    best->SetText("Personal best!");
    best->SetAlignment(TextAnchor::MiddleLeft);
    ui->personalBest = best->GetGameObject();
    ui->starRating = BuildStars(t);

    // The five buttons are 300 units apart and 260 wide, which leaves 40 between them. Positions
    // are fixed, so hiding a button leaves its place empty and the others do not move up.
    ui->buttonShareResult = ButtonAt(t, "ButtonShareResult", "Share", {-600, -420});
    ui->buttonReplayTask = ButtonAt(t, "ButtonReplayTask", "Play again", {-300, -420});
    ui->buttonNextTask = ButtonAt(t, "ButtonNextTask", "Next task", {0, -420});
    ui->buttonWatchReplay = ButtonAt(t, "ButtonWatchReplay", "Watch replay", {300, -420});
    ui->buttonExit = ButtonAt(t, "ButtonExit", "Exit", {600, -420});
    // "Next task" and "Watch replay" start hidden, so they stay out of sight unless they are
    // activated later through the pointers given to the screen.
    ui->buttonNextTask->GetGameObject()->SetActive(false);
    ui->buttonWatchReplay->GetGameObject()->SetActive(false);

    // A child of the canvas, not of the result screen, so the screen's inactive state does not
    // apply to it. Created after the screen, it also draws on top of it.
    GameObject* popup =
        engine::ui::NotificationPopup::Create(canvas->GetTransform(), "CoinNotification");
    ui->taskCompleteNotification = popup->GetComponent<engine::ui::NotificationPopup>();

    AddResultSoundPause(nullptr);
    // Enables ResultUI for the first time, now that its fields are assigned. Activated any
    // earlier, the screen would open with null widgets.
    root->SetActive(true);
}

// Stores the builder under the scene's name without building anything yet. The hook passes a
// finished task's result to ResultUI through a static function, so no ResultUI object has to exist
// at that moment. The hook is a single slot: assigning it again replaces this handler.
void RegisterResultScene() {
    engine::SceneManager::RegisterScene("Result", BuildResultScene);
    GameHooks::Get().setTaskResult = [](const std::shared_ptr<TaskBase>& task, const Result& result,
                                        bool replay) {
        ResultUI::SetTaskResult(task, result, replay);
    };
}

}  // namespace scenes
