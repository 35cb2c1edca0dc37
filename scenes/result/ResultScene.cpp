// The "Result" scene: texts, graphs, the coin notification, the star row and the five buttons.
#include "scenes/result/ResultScene.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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

RectTransform* RectOf(GameObject* go) {
    return go->GetTransformAs<RectTransform>();
}

GameObject* Placed(GameObject* go, Vector2 position) {
    RectOf(go)->SetAnchoredPosition(position);
    return go;
}

engine::ui::Text* TextAt(engine::Transform* parent, const std::string& name, Vector2 position,
                         int size = 36) {
    GameObject* go = DefaultControls::CreateText(parent, name, "", size, {320, 50});
    Placed(go, position);
    return go->GetComponent<engine::ui::Text>();
}

engine::Prefab LineTemplate() {
    return engine::Prefab{
        "GraphLine", [](engine::Transform* parent) {
            GameObject* go = GameObject::Create<RectTransform>("GraphLine", parent);
            RectOf(go)->SetPivot({0, 0.5f});
            go->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.3f, 0.8f, 1, 1));
            go->AddComponent<GraphLineElement>();
            return go;
        }};
}

ResultGraph* BuildGraph(engine::Transform* parent, const std::string& name, Vector2 position) {
    GameObject* root = DefaultControls::CreateImage(parent, name, {380, 200});
    Placed(root, position);
    root->GetComponent<engine::ui::Image>()->SetColor(engine::Color(0.12f, 0.13f, 0.16f, 1));
    GameObject* maskObject = GameObject::Create<RectTransform>("Mask", root->GetTransform());
    RectOf(maskObject)->Stretch();
    RectOf(maskObject)->SetOffsetMin({60, 20});
    RectOf(maskObject)->SetOffsetMax({-10, -20});
    auto* mask = maskObject->AddComponent<engine::ui::RectMask2D>();
    GameObject* area = GameObject::Create<RectTransform>("Area", maskObject->GetTransform());
    RectOf(area)->Stretch();

    auto* graph = root->AddComponent<ResultGraph>();
    graph->lineTemplate = LineTemplate();
    graph->graphArea = RectOf(area);
    graph->mask = mask;
    graph->upperScore = TextAt(root->GetTransform(), "UpperScore", {-160, 80}, 20);
    graph->lowerScore = TextAt(root->GetTransform(), "LowerScore", {-160, -80}, 20);
    GameObject* noData = DefaultControls::CreateText(root->GetTransform(), "NoData", "No data", 24);
    noData->SetActive(false);
    graph->noData = noData;
    return graph;
}

StarRating* BuildStars(engine::Transform* parent) {
    GameObject* row = GameObject::Create<RectTransform>("StarRating", parent);
    Placed(row, {0, -260});
    RectOf(row)->SetSizeDelta({400, 70});
    auto* stars = row->AddComponent<StarRating>();
    for (int i = 0; i < 5; ++i) {
        GameObject* star = DefaultControls::CreateButton(
            row->GetTransform(), "Star" + std::to_string(i + 1), "", {64, 64});
        Placed(star, {-160 + 80.0f * float(i), 0});
        GameObject* fill = DefaultControls::CreateImage(star->GetTransform(), "Fill", {56, 56});
        auto* image = fill->GetComponent<engine::ui::Image>();
        image->SetType(engine::ui::Image::Type::Filled);
        image->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
        image->SetColor(engine::Color(1, 0.8f, 0.1f, 1));
        stars->imageSets.push_back({star->GetComponent<engine::ui::Button>(), image});
    }
    return stars;
}

engine::ui::Button* ButtonAt(engine::Transform* parent, const std::string& name,
                             const std::string& label, Vector2 position) {
    GameObject* go = DefaultControls::CreateButton(parent, name, label, {260, 80});
    Placed(go, position);
    return go->GetComponent<engine::ui::Button>();
}

}  // namespace

void BuildResultScene() {
    GameObject* canvas = DefaultControls::CreateCanvas("ResultCanvas");
    // Built inactive: the screen opens (reads the hand-over) when first enabled, after wiring.
    GameObject* root = DefaultControls::CreatePanel(canvas->GetTransform(), "ResultScreen");
    root->SetActive(false);
    root->GetComponent<engine::ui::Image>()->SetColor(engine::Color(0.08f, 0.09f, 0.11f, 1));
    engine::Transform* t = root->GetTransform();
    auto* ui = root->AddComponent<ResultUI>();

    ui->textTaskName = TextAt(t, "TextTaskName", {0, 440}, 48);
    ui->textTaskName->SetRichText(false);
    GameObject* custom = DefaultControls::CreateText(t, "TextCustom", "Custom", 24);
    Placed(custom, {0, 390});
    ui->textCustom = custom;
    ui->textScore = TextAt(t, "TextScore", {-600, 300});
    ui->textAccuracy = TextAt(t, "TextAccuracy", {-200, 300});
    ui->textTimeToKill = TextAt(t, "TextTimeToKill", {200, 300});
    ui->textTargetsHit = TextAt(t, "TextTargetsHit", {600, 300});
    ui->graphScore = BuildGraph(t, "GraphScore", {-600, 100});
    ui->graphAccuracy = BuildGraph(t, "GraphAccuracy", {-200, 100});
    ui->graphTimeToKill = BuildGraph(t, "GraphTimeToKill", {200, 100});
    ui->graphTargetsHit = BuildGraph(t, "GraphTargetsHit", {600, 100});
    GameObject* best = DefaultControls::CreateText(t, "PersonalBest", "Personal best!", 28);
    Placed(best, {-600, 360});
    ui->personalBest = best;
    ui->starRating = BuildStars(t);

    ui->buttonShareResult = ButtonAt(t, "ButtonShareResult", "Share", {-600, -420});
    ui->buttonReplayTask = ButtonAt(t, "ButtonReplayTask", "Play again", {-300, -420});
    ui->buttonNextTask = ButtonAt(t, "ButtonNextTask", "Next task", {0, -420});
    ui->buttonWatchReplay = ButtonAt(t, "ButtonWatchReplay", "Watch replay", {300, -420});
    ui->buttonExit = ButtonAt(t, "ButtonExit", "Exit", {600, -420});
    ui->buttonNextTask->GetGameObject()->SetActive(false);
    ui->buttonWatchReplay->GetGameObject()->SetActive(false);

    GameObject* popup =
        engine::ui::NotificationPopup::Create(canvas->GetTransform(), "CoinNotification");
    ui->taskCompleteNotification = popup->GetComponent<engine::ui::NotificationPopup>();

    root->SetActive(true);
}

void RegisterResultScene() {
    engine::SceneManager::RegisterScene("Result", BuildResultScene);
    GameHooks::Get().setTaskResult = [](const std::shared_ptr<TaskBase>& task, const Result& result,
                                        bool replay) {
        ResultUI::SetTaskResult(task, result, replay);
    };
}

}  // namespace scenes
