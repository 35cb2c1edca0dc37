// ResultUI: opening the screen, the per-frame count-up and notification, and the buttons.
#include "menus/result/ResultUI.h"

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/l10n/Format.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/NotificationPopup.h"
#include "game/play/GameController.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/tasks/TaskBase.h"
#include "game/tasks/TaskOfficialRanked.h"
#include "menus/result/ResultGraph.h"
#include "menus/result/StarRating.h"

// Presents a finished run from static hand-over data, which must be set before the screen is
// enabled. OnEnable does its work once: it offers the ad, subscribes to the task name, fills the
// graphs and writes zeros into the number texts. Update then scales those numbers up over one
// second and attaches the button handlers at the end. Coins are announced through a flag that the
// ad callback or a delayed coroutine raises and the next Update consumes. A rating picked on the
// stars stays in the component until OnDestroy submits it.
std::shared_ptr<TaskBase> ResultUI::playedTask;
Result ResultUI::resultToShow;
bool ResultUI::isReplay = false;
std::function<bool(std::function<void()>)> ResultUI::showInterstitialAd;
std::function<std::optional<int>(const TaskBase&)> ResultUI::submittedRating;
std::function<void(const TaskBase&, int)> ResultUI::submitRating;
std::function<void()> ResultUI::advancePlaylist;
std::function<void(const std::string&)> ResultUI::shareText;

namespace {

engine::Coroutine DelayedCoinNotification(bool* flag, engine::Ref<ResultUI> owner) {
    co_await engine::WaitForSeconds{ResultUI::CoinNotificationDelay};
    // The flag is a member of the owner, so it may be written only while the owner still exists. A
    // screen closed during the wait would otherwise leave a dangling pointer here.
    if (owner) *flag = true;
}

}  // namespace

// The task may be null: the code that reads playedTask tests it first and then does without a
// name, graphs or rating.
void ResultUI::SetTaskResult(std::shared_ptr<TaskBase> task, const Result& result, bool replay) {
    playedTask = std::move(task);
    resultToShow = result;
    isReplay = replay;
}

void ResultUI::ResetStaticsForTests() {
    playedTask.reset();
    resultToShow = Result{};
    isReplay = false;
    showInterstitialAd = nullptr;
    submittedRating = nullptr;
    submitRating = nullptr;
    advancePlaylist = nullptr;
    shareText = nullptr;
}

void ResultUI::OnEnable() {
    // Enabling the component again must not offer a second ad, add another name setter or start
    // another coroutine.
    if (opened) return;
    opened = true;

    bool adCompleted = false;
    if (!isReplay && showInterstitialAd) {
        // The ad may complete after the screen is gone, so the callback keeps a Ref and looks the
        // component up again instead of capturing this.
        engine::Ref<ResultUI> self(this);
        adCompleted = showInterstitialAd([self] {
            if (ResultUI* ui = self.Get()) ui->ShowReward();
        });
    }

    if (playedTask) {
        engine::Ref<engine::ui::Text> label = textTaskName;
        if (label) label->SetRichText(false);  // online task names are players' own text
        // Kept apart from the static playedTask, which may name another task by the time OnDestroy
        // has to remove the setter.
        nameSetterTask = playedTask;
        nameSetterId = playedTask->AddTaskNameSetter([label](const std::string& name) {
            if (label) label->SetText(name);
        });
    }
    // A null task also fails the cast, so the object is shown for it too.
    if (textCustom)
        textCustom->SetActive(!dynamic_cast<const TaskOfficialRanked*>(playedTask.get()));

    SetUpGraphs();

    if (buttonNextTask)
        buttonNextTask->GetGameObject()->SetActive(GameHooks::PlaylistIsPlaying() &&
                                                   GameHooks::PlaylistHasNext());
    if (buttonWatchReplay)
        buttonWatchReplay->GetGameObject()->SetActive(Properties::instance &&
                                                      Properties::instance->enableReplay &&
                                                      ResultHandOver::replayMetadata.has_value());

    // An ad that completed inside the call has raised the flag through ShowReward already. In the
    // other cases, such as a replay or no ad installed, the delay raises it.
    if (!adCompleted) StartCoroutine(DelayedCoinNotification(&showCoinNotification, this));

    SetUpRating();
    // Replaces whatever the labels held, so the first frame starts the count at zero.
    SetTexts(0);
}

void ResultUI::SetUpGraphs() {
    std::vector<ResultGraph*> graphs{graphScore.Get(), graphAccuracy.Get(), graphTimeToKill.Get(),
                                     graphTargetsHit.Get()};
    // The graphs still need InitializeEmpty here: one that is never initialized does not build and
    // so would not switch on its no-data object.
    if (isReplay) {
        for (ResultGraph* g : graphs)
            if (g) g->InitializeEmpty();
        if (personalBest) personalBest->SetActive(false);
        return;
    }
    const ResultSet* set = playedTask ? ResultManager::GetResultSet(playedTask->TaskId()) : nullptr;
    // The set already holds this run, so a tie with the best also shows the marker.
    if (personalBest)
        personalBest->SetActive(resultToShow.ScoreInt() >= (set ? set->MaxScore() : 0));
    // One pass fills all four series, so the same index means the same run in each graph. Without
    // a set they stay empty and the graphs show no data.
    std::vector<float> score, accuracy, killTime, hits;
    if (set)
        for (const Result& r : set->GetRecentResults(GraphResultCount)) {
            score.push_back(r.score);
            accuracy.push_back(r.accuracy);
            killTime.push_back(r.killTimeSecond);
            hits.push_back(r.hitCount);
        }
    if (graphScore) graphScore->Initialize(0, score);
    if (graphAccuracy) graphAccuracy->Initialize(0, accuracy);
    if (graphTimeToKill) graphTimeToKill->Initialize(2, killTime);
    if (graphTargetsHit) graphTargetsHit->Initialize(0, hits);
}

void ResultUI::SetUpRating() {
    StarRating* stars = starRating.Get();
    if (!stars) return;
    // Hidden first, so each early return below leaves the row out of sight.
    stars->GetGameObject()->SetActive(false);
    if (!playedTask || !submittedRating) return;
    std::optional<int> stored = submittedRating(*playedTask);
    if (!stored) return;  // not an online task, or not logged in
    // Both start equal because OnDestroy submits only a difference: going from 3 to 5 and back to
    // 3 sends nothing.
    initialRating = currentRating = *stored;
    ratingShown = true;
    stars->GetGameObject()->SetActive(true);
    stars->Initialize(false, [this](int rating) { currentRating = rating; });
    // Must follow Initialize, which resets the row to 0. It does not run the callback, so
    // currentRating keeps the stored value.
    stars->SetRating(float(initialRating));
}

void ResultUI::Update() {
    // Tested before the animationEnd return, since the flag may rise after the count-up is over.
    if (showCoinNotification) {
        showCoinNotification = false;
        ShowCoinNotification();
    }
    if (animationEnd) return;
    animTimer += engine::Time::DeltaTime();
    if (animTimer >= 1.0f) {
        // Clamped so that the last SetTexts shows the exact result: 0.98 plus a step of 0.05
        // becomes 1, not 1.03. The button methods also compare against this value.
        animTimer = 1.0f;
        // Reached once, as animationEnd stops later frames above. Adding the listeners twice would
        // run each click twice.
        AddButtonHandlers();
        animationEnd = true;
    }
    SetTexts(animTimer);
}

// The factor t is the share of the result to show: a score of 840 at 0.25 reads 210.
void ResultUI::SetTexts(float t) {
    const Result& r = resultToShow;
    if (textScore) textScore->SetText(engine::Format("{0:f0}", r.score * t));
    if (textAccuracy) textAccuracy->SetText(engine::Format("{0:f2}%", r.accuracy * t));
    if (textTimeToKill) textTimeToKill->SetText(engine::Format("{0:f2}s", r.killTimeSecond * t));
    if (textTargetsHit) textTargetsHit->SetText(engine::Format("{0:f0}", r.hitCount * t));
}

void ResultUI::ShowCoinNotification() {
    if (isReplay) return;  // a watched replay earns nothing
    // Mission coins are part of the total and also choose the description. With 20 play coins and
    // 30 mission coins, both strings receive 50.
    int total = ResultHandOver::playCoin + ResultHandOver::missionCoin;
    coinTitle =
        engine::LocalizationSettings::GetLocalizedString("UIText_Result", "CoinEarnedTitle", total);
    coinDescription = engine::LocalizationSettings::GetLocalizedString(
        "UIText_Result", ResultHandOver::missionCoin != 0 ? "CoinEarnedMission" : "CoinEarned",
        total);
    if (engine::ui::NotificationPopup* popup = taskCompleteNotification.Get())
        popup->Show(coinTitle + "\n" + coinDescription, 3.0f);
}

void ResultUI::AddButtonHandlers() {
    if (buttonShareResult)
        buttonShareResult->OnClick().AddListener([this] { ButtonShareResult(); });
    if (buttonReplayTask) buttonReplayTask->OnClick().AddListener([this] { ButtonReplayTask(); });
    if (buttonNextTask) buttonNextTask->OnClick().AddListener([this] { ButtonNextTask(); });
    if (buttonWatchReplay)
        buttonWatchReplay->OnClick().AddListener([this] { ButtonWatchReplay(); });
    if (buttonExit) buttonExit->OnClick().AddListener([this] { ButtonExit(); });
}

void ResultUI::ButtonReplayTask() {
    // The method is public, so it checks the count-up itself instead of relying on the handlers
    // being attached late.
    if (animTimer < 1.0f || !GameController::Task()) return;
    std::optional<ReplayMetadata> replay;
    // After a watched replay the same metadata goes along again; after a normal run it stays
    // empty.
    if (isReplay) replay = ResultHandOver::replayMetadata;
    GameController::SetGameInfo(GameController::Task(), replay, false);
    engine::SceneManager::LoadScene("Play");
}

void ResultUI::ButtonNextTask() {
    if (animTimer < 1.0f || !GameHooks::PlaylistHasNext() || !advancePlaylist) return;
    // Has to come before the load, because it hands the next task to the play scene.
    advancePlaylist();
    engine::SceneManager::LoadScene("Play");
}

void ResultUI::ButtonWatchReplay() {
    if (animTimer < 1.0f || !GameController::Task() || !ResultHandOver::replayMetadata) return;
    GameController::SetGameInfo(GameController::Task(), ResultHandOver::replayMetadata, false);
    engine::SceneManager::LoadScene("Play");
}

void ResultUI::ButtonExit() {
    if (animTimer < 1.0f) return;
    // Of the buttons here only this one raises playCount; the others that leave the screen do not.
    if (Properties::instance) Properties::instance->playCount += 1;
    engine::SceneManager::LoadScene("Title");
}

std::string ResultUI::ComposeShareText() {
    std::string name = playedTask ? playedTask->TaskName() : std::string();
    return engine::Format("I scored {0} with {1:f2}% accuracy on {2}! ", resultToShow.ScoreInt(),
                          resultToShow.accuracy, name) +
           "\nCan you beat my score?\n#Vantorq";
}

namespace {
engine::Coroutine ShareAtEndOfFrame() {
    // The text is composed after the wait, from the static result as it stands at the end of the
    // frame.
    co_await engine::WaitForEndOfFrame{};
    std::string text = ResultUI::ComposeShareText();
    if (ResultUI::shareText) ResultUI::shareText(text);
}
}  // namespace

void ResultUI::ButtonShareResult() {
    if (animTimer < 1.0f) return;
    StartCoroutine(ShareAtEndOfFrame());
}

void ResultUI::OnDestroy() {
    // An id of -1 means no setter is registered, which is the case when the screen opened without
    // a task.
    if (nameSetterTask && nameSetterId >= 0) nameSetterTask->RemoveTaskNameSetter(nameSetterId);
    nameSetterId = -1;
    // Submitting here rather than on each click means that trying several stars sends only the
    // final choice.
    if (ratingShown && playedTask && currentRating != initialRating && submitRating)
        submitRating(*playedTask, currentRating);
}
