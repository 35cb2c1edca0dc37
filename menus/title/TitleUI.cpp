// TitleUI: start-up of the title screen, its per-frame and per-step refreshes, and its panels.
#include "menus/title/TitleUI.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/AppPaths.h"
#include "engine/io/DateTime.h"
#include "engine/io/FileNames.h"
#include "engine/io/Files.h"
#include "engine/l10n/Format.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture2D.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "menus/missions/CurrentMissions.h"
#include "menus/missions/Mission.h"
#include "menus/title/RankTable.h"
#include "menus/widgets/CanvasExtensions.h"

// Drives the title screen from the stored player data. On first activation it opens a requested
// panel, then fills in the rank, the mission timer and the mission rows. After that, Update
// animates blur and shine every frame, while FixedUpdate polls the Properties record, so changes
// to coins, options or badge counts appear without being announced. Panel buttons go through
// SetVisible, which keeps at most one panel open, and CloseAll saves and returns to the menu. The
// requested first panel and the loaded badge pictures are static and outlive a single title
// screen.
engine::Ref<TitleUI> TitleUI::instance;
TitleUI::TitleCanvasState TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
std::map<std::string, engine::ui::SpritePtr> TitleUI::loadedBadgeImages;
std::function<void()> TitleUI::onReopenTraining;

namespace {
void ShowPanel(engine::ui::CanvasGroup* group, bool shown) {
    if (!group) return;
    // The object is activated before its group is made visible and deactivated only after the
    // group is hidden, so the visibility change is applied to an active object in both directions
    // when showing or hiding an open panel.
    if (shown) group->GetGameObject()->SetActive(true);
    CanvasExtensions::SetVisible(group, shown);
    if (!shown) group->GetGameObject()->SetActive(false);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}
}  // namespace

void TitleUI::Awake() {
    instance = engine::Ref<TitleUI>(this);
    SetText(textVersion, engine::Application::Version());
}

void TitleUI::OnDestroy() {
    // Cleared only while it still points here: if another title screen has already registered
    // itself in Awake, its entry must survive the destruction of this one.
    if (instance.Get() == this) instance = nullptr;
}

void TitleUI::OnEnable() {
    // OnEnable can run again whenever the object is re-enabled; the flag limits the set-up below
    // to the first time.
    if (started) return;
    started = true;
    blurValue = 1.0f;
    canvas = GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
    rect = GetGameObject()->GetTransformAs<engine::ui::RectTransform>();

    if (firstCanvas == TitleCanvasState::Playlist) {
        OpenPlaylist();
    } else if (firstCanvas == TitleCanvasState::Training) {
        SetVisible(training.Get());
        if (onReopenTraining) onReopenTraining();
    }
    // The request is used up here, so the next title screen opens with no panel unless someone
    // sets it again.
    firstCanvas = TitleCanvasState::None;

    CalculateRank();
    LayoutRankPanel();
    UpdateMissionTimer();
    UpdateMissionList();

    for (auto& input : debugInputs)
        if (input) input->SetActive(false);
}

std::array<engine::ui::CanvasGroup*, 7> TitleUI::Panels() const {
    return {training.Get(), playlist.Get(), skins.Get(), store.Get(),
            settings.Get(), help.Get(),     stats.Get()};
}

void TitleUI::SetVisible(engine::ui::CanvasGroup* panel) {
    // The other panels are hidden before the chosen one is shown. Passing null matches no panel,
    // so all of them are hidden; that is how CloseAll uses it.
    for (engine::ui::CanvasGroup* group : Panels())
        if (group && group != panel) ShowPanel(group, false);
    if (panel) ShowPanel(panel, true);
}

void TitleUI::SetOwnCanvasShown(bool shown) {
    // Looked up here as well, because a call may arrive before OnEnable has filled in the canvas.
    if (!canvas) canvas = GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
    CanvasExtensions::SetVisible(canvas.Get(), shown);
}

void TitleUI::OpenTraining() {
    SetVisible(training.Get());
}

void TitleUI::OpenPlaylist() {
    if (onOpenPlaylist) onOpenPlaylist();
    SetVisible(playlist.Get());
}

void TitleUI::OpenSettings() {
    SetVisible(settings.Get());
}
void TitleUI::OpenStats() {
    SetVisible(stats.Get());
}
void TitleUI::OpenHelp() {
    SetVisible(help.Get());
}

void TitleUI::OpenStore() {
    if (store) store->GetGameObject()->SetActive(true);
    // CloseAll brings back the title's own canvas in case OpenSkin had hidden it. It also
    // deactivates every panel, the store included, so the SetVisible call at the end is what
    // finally shows the store, after the callback has run.
    CloseAll();
    if (onOpenStore) onOpenStore();
    SetVisible(store.Get());
}

void TitleUI::OpenSkin() {
    SetOwnCanvasShown(false);
    SetVisible(skins.Get());
    if (onOpenSkin) onOpenSkin();
}

void TitleUI::CloseAll() {
    PropertiesFile::SaveData();
    SetVisible(nullptr);
    SetOwnCanvasShown(true);
}

void TitleUI::OpenTwitter() {
    if (!socialPageUrl.empty()) engine::Application::OpenURL(socialPageUrl);
}

void TitleUI::OpenDiscord() {
    if (!storeShortLink.empty()) engine::Application::OpenURL(storeShortLink);
}

void TitleUI::CalculateRank() {
    rank = TitleRank::Calculate();
    const engine::Ref<engine::ui::Text>* values[3] = {&rankFlicking, &rankTracking, &rankPrecision};
    const engine::Ref<engine::ui::Text>* requirements[3] = {&subRankFlicking, &subRankTracking,
                                                            &subRankPrecision};
    // Both pointer arrays must keep the order flicking, tracking, precision, since index i also
    // selects the texts in TitleRank.
    for (size_t i = 0; i < 3; ++i) {
        SetText(*values[i], rank.valueText[i]);
        SetText(*requirements[i], rank.requirementText[i]);
    }
    if (rankPanel) {
        // The taller panel makes room for the requirement lines, which are filled only for types
        // with too few results.
        float height = rank.anyUnranked ? RankPanelHeightWithRequirements : RankPanelHeight;
        rankPanel->SetSizeDelta({rankPanel->SizeDelta().x, height});
    }
    if (rankRequirements) rankRequirements->GetGameObject()->SetActive(rank.anyUnranked);
    if (rankShineEffect) rankShineEffect->GetGameObject()->SetActive(rank.allTop);
    SetText(rankValue, rank.rankValueText);
    if (rankSlider) rankSlider->SetLocalScale({rank.sliderScale, 1.0f, 1.0f});

    // Without a rank the shared unranked entry supplies name, number and badge, so the code below
    // needs no separate case.
    const RankCalculator::RankData* data = rank.rank ? rank.rank : &RankCalculator::unranked;
    if (!localRank) localRank = GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
    // The component is kept between calls; without this, a repeated calculation would add a second
    // listener that still carries the old rank number.
    localRank->RemoveAllUpdateListeners();
    localRank->SetStringReference(engine::LocalizedString("GameText_RankName", data->rankName));
    int number = data->rankNumber;
    // The listener captures copies of the text reference and the number instead of this, so it
    // does not depend on the title screen's members when a new string arrives.
    engine::Ref<engine::ui::Text> nameText = rankName;
    localRank->AddUpdateListener([nameText, number](const std::string& format) {
        if (nameText) nameText->SetText(engine::Format(format, number));
    });
    // Requested after the listener is in place, so that the resulting string has a receiver.
    localRank->RefreshString();
    if (rankBadge) rankBadge->SetSprite(RankTable::GetRankImage(data->rankImage));
}

void TitleUI::LayoutRankPanel() {
    // Without a record the panel counts as hidden. The button panel then starts at x 100 instead
    // of 650 and takes over the free space.
    bool shown = Properties::instance && Properties::instance->showRankOnTitle;
    if (rankPanel) rankPanel->GetGameObject()->SetActive(shown);
    if (buttonPanel)
        buttonPanel->SetOffsetMin(shown ? engine::Vector2{650, 50} : engine::Vector2{100, 50});
}

void TitleUI::UpdateMissionTimer() {
    Properties* record = Properties::instance.get();
    if (!record) return;
    // Time left is 20 hours minus the time since the last reset: a reset 5 h 30 min ago leaves
    // 14:30:00.
    engine::TimeSpan elapsed =
        engine::DateTime::Now() - engine::DateTime::FromBinary(record->lastMissionReset);
    engine::TimeSpan left =
        engine::TimeSpan::FromTicks(MISSION_RESET_TIME * engine::TimeSpan::kTicksPerHour) - elapsed;
    // Missions are renewed when the time has run out, but also earlier if the record does not hold
    // the full number, as with an empty list. Exactly zero time left still counts as running.
    if (left.ticks >= 0 && int(record->currentMissions.size()) == CurrentMissions::MissionCount) {
        SetText(textTimeUntilNextMission,
                engine::LocalizationSettings::GetLocalizedString(
                    "UIText_Title", "MissionResetTime", engine::Format("{0:hh\\:mm\\:ss}", left)));
        return;
    }
    record->NewMission();
    PropertiesFile::SaveData();
    UpdateMissionList();
    // The timer text follows at once rather than one step later.
    if (int(record->currentMissions.size()) == CurrentMissions::MissionCount) UpdateMissionTimer();
}

void TitleUI::UpdateMissionList() {
    std::vector<Mission*> missions = CurrentMissions::Get();
    for (size_t i = 0; i < missionListElements.size(); ++i) {
        MissionListElement* row = missionListElements[i].Get();
        if (!row) continue;
        if (i < missions.size()) row->SetMission(*missions[i]);
    }
    if (missionBadge) missionBadge->UpdateBadgeCount(CurrentMissions::CountNotCompleted());
}

void TitleUI::Update() {
    float dt = engine::Time::DeltaTime();
    bool menuShown = !canvas || canvas->Interactable();
    // Moves towards 1 while the menu is interactable and towards 0 otherwise, by the frame time,
    // so a full fade takes a total of 1 in DeltaTime. At 0.5 the sample target sits at y -2 and
    // the shade has alpha 0.0625.
    blurValue = std::clamp(blurValue + (menuShown ? dt : -dt), 0.0f, 1.0f);
    if (blur) blur->SetAmount(blurValue);
    if (sampleTarget) sampleTarget->SetLocalPosition({0.0f, -4.0f * blurValue, 0.0f});
    if (shade) shade->SetColor(shade->GetColor().WithAlpha(blurValue * 0.125f));

    // The timer is a phase from 0 to 1 that takes RANK_SHINE_INTERVAL to complete. It maps to y
    // from -700 to 700: phase 0.25 gives (0.5 - 1) * 700 = -350.
    timerRankShine += dt / RANK_SHINE_INTERVAL;
    if (timerRankShine >= 1.0f) timerRankShine = 0.0f;
    if (rankShineEffect)
        rankShineEffect->SetAnchoredPosition(
            {0.0f, (2.0f * timerRankShine - 1.0f) * RANK_SHINE_RANGE});
}

void TitleUI::FixedUpdate() {
    // These two calls check for a missing record themselves, so they can come before the check
    // below.
    LayoutRankPanel();
    UpdateMissionTimer();
    Properties* record = Properties::instance.get();
    if (!record) return;
    SetText(textCoinCount, std::to_string(record->coinCount));
    if (blur) blur->SetEnabled(record->blurTitle);
    if (weaponBadge)
        weaponBadge->UpdateBadgeCount(record->badgeCountTarget + record->badgeCountStage +
                                      record->badgeCountWeapon);
    UpdatePlayerBadges();
}

void TitleUI::UpdatePlayerBadges() {
    Properties* record = Properties::instance.get();
    if (!record || !playerBadgeContent) return;
    const std::vector<std::string>& names = record->badgeFileName;
    if (playerBadges.size() == names.size()) return;
    try {
        for (auto& badge : playerBadges)
            if (badge) engine::Object::Destroy(badge.Get());
        playerBadges.clear();
        // Each name takes 45 units, less 5 at the end: three names need 130. The content is only
        // ever widened, never narrowed.
        float width = float(names.size()) * 45.0f - 5.0f;
        if (playerBadgeContent->SizeDelta().x < width)
            playerBadgeContent->SetSizeDelta({width, playerBadgeContent->SizeDelta().y});
        for (const std::string& name : names) {
            auto cached = loadedBadgeImages.find(name);
            if (cached == loadedBadgeImages.end()) {
                // A name from the record goes into a path: only a plain file name is read.
                if (!engine::IsPlainFileName(name)) continue;
                std::string path = engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(),
                                                             "Badges", name);
                if (!engine::Files::Exists(path)) continue;
                auto texture = std::make_shared<engine::Texture2D>(2, 2);
                // A picture that fails to load is skipped without being cached, so a later rebuild
                // tries the file again.
                if (!texture->LoadImage(engine::Files::ReadAllBytes(path))) continue;
                cached = loadedBadgeImages.emplace(name, engine::ui::Sprite::Create(texture)).first;
            }
            if (!playerBadgeTemplate) continue;
            engine::GameObject* badge =
                engine::Instantiate(playerBadgeTemplate, playerBadgeContent.Get());
            if (!badge) continue;
            if (auto* image = badge->GetComponentInChildren<engine::ui::Image>())
                image->SetSprite(cached->second);
            // Remembered so that the next rebuild can destroy it. Badges added before an exception
            // are in the list too.
            playerBadges.emplace_back(badge);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}
