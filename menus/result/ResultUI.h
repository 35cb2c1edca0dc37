// ResultUI: the result screen: count-up, recent-result graphs, coins, rating, and where next.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/results/Result.h"

namespace engine::ui {
class Button;
class NotificationPopup;
class Text;
}  // namespace engine::ui
class ResultGraph;
class StarRating;
class TaskBase;

class ResultUI : public engine::Component {
public:
    // Results shown in the graphs, newest last.
    static constexpr int GraphResultCount = 50;
    // Seconds before the coin notification when no ad was shown.
    static constexpr float CoinNotificationDelay = 0.5f;

    // ---- hand-over, written before "Result" loads (coins and the replay: ResultHandOver) ----
    static std::shared_ptr<TaskBase> playedTask;
    static Result resultToShow;
    static bool isReplay;
    static void SetTaskResult(std::shared_ptr<TaskBase> task, const Result& result, bool replay);

    // ---- entries of features built elsewhere; each does nothing while not installed ----
    // Interstitial ad after a run: may show one; calls `onRewarded` when it completes, and
    // returns true when it completed before returning.
    static std::function<bool(std::function<void()> onRewarded)> showInterstitialAd;
    // The stored rating of an online task when the backend client is logged in; none otherwise.
    static std::function<std::optional<int>(const TaskBase&)> submittedRating;
    // Stores and sends a changed rating of an online task.
    static std::function<void(const TaskBase&, int rating)> submitRating;
    // The playlist player: move to the next task and hand it to the play scene.
    static std::function<void()> advancePlaylist;
    // Receives the composed share text.
    static std::function<void(const std::string&)> shareText;

    // Editor-set.
    engine::Ref<engine::ui::Text> textTaskName;
    engine::Ref<engine::ui::Text> textScore;
    engine::Ref<engine::ui::Text> textAccuracy;
    engine::Ref<engine::ui::Text> textTimeToKill;
    engine::Ref<engine::ui::Text> textTargetsHit;
    engine::Ref<engine::GameObject> textCustom;
    engine::Ref<ResultGraph> graphScore;
    engine::Ref<ResultGraph> graphAccuracy;
    engine::Ref<ResultGraph> graphTimeToKill;
    engine::Ref<ResultGraph> graphTargetsHit;
    engine::Ref<engine::GameObject> personalBest;
    engine::Ref<engine::ui::NotificationPopup> taskCompleteNotification;
    engine::Ref<StarRating> starRating;
    engine::Ref<engine::ui::Button> buttonShareResult;
    engine::Ref<engine::ui::Button> buttonReplayTask;
    engine::Ref<engine::ui::Button> buttonNextTask;
    engine::Ref<engine::ui::Button> buttonWatchReplay;
    engine::Ref<engine::ui::Button> buttonExit;

    // Each does nothing until the count-up has ended.
    void ButtonReplayTask();
    void ButtonNextTask();
    void ButtonWatchReplay();
    void ButtonExit();
    void ButtonShareResult();

    float AnimTimer() const { return animTimer; }
    bool AnimationEnd() const { return animationEnd; }
    int CurrentRating() const { return currentRating; }
    // The texts of the last coin notification shown.
    const std::string& CoinTitle() const { return coinTitle; }
    const std::string& CoinDescription() const { return coinDescription; }
    // "I scored ..." for the played task and result.
    static std::string ComposeShareText();

    static void ResetStaticsForTests();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowReward() { showCoinNotification = true; }
    void ShowCoinNotification();
    void SetUpGraphs();
    void SetUpRating();
    void AddButtonHandlers();
    void SetTexts(float t);

    float animTimer = 0;
    bool animationEnd = false;
    int initialRating = 0;
    int currentRating = 0;
    bool ratingShown = false;
    bool showCoinNotification = false;
    bool opened = false;
    int nameSetterId = -1;
    std::shared_ptr<TaskBase> nameSetterTask;
    std::string coinTitle;
    std::string coinDescription;
};
