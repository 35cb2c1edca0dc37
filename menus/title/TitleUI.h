// TitleUI: the title screen: rank, missions and their renewal timer, coins, and the panels.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/render/BlurEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "menus/missions/MissionListElement.h"
#include "menus/title/TitleRank.h"
#include "menus/widgets/Badge.h"

class TitleUI : public engine::Component {
public:
    enum class TitleCanvasState { None = 0, Training = 1, Playlist = 2 };

    static constexpr int RANK_TOP_COUNT = TitleRank::RANK_TOP_COUNT;
    static constexpr int RANK_DIVISION = TitleRank::RANK_DIVISION;
    static constexpr int MISSION_RESET_TIME = 20;  // hours
    static constexpr float RANK_SHINE_INTERVAL = 5.0f;
    static constexpr float RANK_SHINE_RANGE = 700.0f;
    static constexpr float RankPanelHeightWithRequirements = 590.0f;
    static constexpr float RankPanelHeight = 500.0f;

    static engine::Ref<TitleUI> instance;
    // The panel to reopen when the title screen next starts (process-wide).
    static TitleCanvasState firstCanvas;
    // Player badge pictures by file name, loaded once per process.
    static std::map<std::string, engine::ui::SpritePtr> loadedBadgeImages;
    // Runs when the training panel is reopened after a run; the training screen sets it to ask
    // itself to reselect the last task.
    static std::function<void()> onReopenTraining;

    // ---- scene wiring ----
    engine::Ref<engine::ui::CanvasGroup> training, playlist, skins, store, settings, help, stats;
    engine::Ref<engine::ui::Button> storeButton, skinsButton;
    engine::Ref<engine::Transform> sampleTarget;  // shown by the skins panel
    engine::Ref<engine::ui::Image> shade;
    engine::Ref<engine::BlurEffect> blur;  // full-screen blur behind the panels
    engine::Ref<engine::ui::Text> rankName, rankValue, rankFlicking, rankTracking, rankPrecision,
        rankRequirements, subRankFlicking, subRankTracking, subRankPrecision;
    engine::Ref<engine::ui::Image> rankBadge;
    engine::Ref<engine::ui::RectTransform> rankPanel, rankSlider, buttonPanel;
    std::vector<engine::Ref<MissionListElement>> missionListElements;
    engine::Ref<Badge> missionBadge, weaponBadge;
    engine::Ref<engine::ui::Text> textTimeUntilNextMission, textCoinCount, textVersion;
    engine::Prefab playerBadgeTemplate;
    engine::Ref<engine::ui::RectTransform> playerBadgeContent;
    engine::Ref<engine::ui::RectTransform> rankShineEffect;
    std::vector<engine::Ref<engine::GameObject>> debugInputs;
    // Features of other screens, wired by the scene (each may be empty).
    std::function<void()> onOpenPlaylist;  // the playlist panel prepares itself
    std::function<void()> onOpenStore;     // store tiles refresh
    std::function<void()> onOpenSkin;      // skins screen refreshes and opens
    // Outside pages (configuration; empty opens nothing).
    std::string socialPageUrl;
    std::string storeShortLink;

    // ---- panel operations (menu buttons) ----
    void OpenTraining();
    void OpenPlaylist();
    void OpenSettings();
    void OpenStats();
    void OpenHelp();
    void OpenStore();
    void OpenSkin();
    void CloseAll();
    void OpenTwitter();
    void OpenDiscord();
    void FetchLeaderboard() {}

    // Shows one panel (or none) and hides the other six.
    void SetVisible(engine::ui::CanvasGroup* panel);

    const TitleRank& Rank() const { return rank; }
    float BlurValue() const { return blurValue; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void CalculateRank();
    void LayoutRankPanel();
    void UpdateMissionTimer();
    void UpdateMissionList();
    void UpdatePlayerBadges();
    void SetOwnCanvasShown(bool shown);
    std::array<engine::ui::CanvasGroup*, 7> Panels() const;

    engine::Ref<engine::ui::CanvasGroup> canvas;
    engine::Ref<engine::ui::RectTransform> rect;
    float blurValue = 1.0f;
    engine::Ref<engine::LocalizeStringEvent> localRank;
    float timerRankShine = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> playerBadges;
    TitleRank rank;
    bool started = false;
};
