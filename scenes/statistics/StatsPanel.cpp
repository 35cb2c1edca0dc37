// The statistics panel: three tabs over one page area; the task bars and replay rows are
// templates the pages instantiate.
#include "scenes/statistics/StatsPanel.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "menus/statistics/StatsBar.h"
#include "menus/statistics/StatsBarText.h"
#include "menus/statistics/StatsGeneral.h"
#include "menus/statistics/StatsReplay.h"
#include "menus/statistics/StatsReplayBar.h"
#include "menus/statistics/StatsTabButton.h"
#include "menus/statistics/StatsTask.h"
#include "menus/statistics/StatsUI.h"
#include "menus/title/TitleUI.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::DefaultControls;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;

// Canvas units of a 1920x1080 reference screen; the page area lies below the tabs.
constexpr float kPageWidth = 1600.0f;
constexpr float kPageHeight = 720.0f;
// On a panel 1080 high the page runs from 290 above the centre to 430 below it. The tabs end at
// 328 above (540 - 140 - 72), which leaves a gap of 38.
constexpr float kPageY = -70.0f;  // centre of the page area from the panel's centre
constexpr float kRowWidth = 1540.0f;

// Opaque: the title menu stays behind the panel unseen.
const Color kPanelColour(0.08f, 0.09f, 0.11f, 1.0f);
const Color kCardColour(0.14f, 0.15f, 0.18f, 1.0f);
const Color kTabColour(0.2f, 0.21f, 0.25f, 1.0f);
const Color kRowColours[2] = {Color(0.16f, 0.17f, 0.21f, 1), Color(0.12f, 0.13f, 0.16f, 1)};
const Color kAccent(1.0f, 0.78f, 0.2f, 1.0f);
const Color kTextColour(0.93f, 0.94f, 0.96f, 1.0f);
const Color kSecondaryTextColour(0.66f, 0.69f, 0.74f, 1.0f);
const Color kHeartColour(1.0f, 0.36f, 0.45f, 1.0f);

RectTransform* RectOf(GameObject* go) {
    return go->GetTransformAs<RectTransform>();
}

// Centred at `position` from the parent's `anchor`, pivot at the anchor.
GameObject* Place(GameObject* go, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* r = RectOf(go);
    r->SetAnchors(anchor, anchor);
    // With the pivot on the anchor, the position is the distance between matching edges. Anchor
    // {1, 0.5} with position {-24, 0} puts the element's right edge 24 units inside the parent's
    // right edge, so right and top anchored elements take negative offsets.
    r->SetPivot(anchor);
    r->SetAnchoredPosition(position);
    // Both anchors are the same point, so the size delta is the full size of the element and does
    // not depend on the parent's.
    r->SetSizeDelta(size);
    return go;
}

// The text starts empty. Captions get their words from Localized; value texts are handed to a page
// or row component through one of its fields.
Text* AddText(engine::Transform* parent, const std::string& name, int size, Vector2 anchor,
              Vector2 position, Vector2 box, TextAnchor align = TextAnchor::MiddleLeft,
              Color colour = kTextColour) {
    GameObject* go = DefaultControls::CreateText(parent, name, "", size, box);
    Place(go, anchor, position, box);
    auto* text = go->GetComponent<Text>();
    text->SetAlignment(align);
    text->SetColor(colour);
    return text;
}

// Binds the text to an entry of a string table and returns the same text, so that the call can
// wrap AddText. The target is added before the reference is set, so an update started by setting
// it already has a text to write to.
Text* Localized(Text* text, const std::string& table, const std::string& entry) {
    auto* binding = text->GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
    binding->AddTarget(text);
    binding->SetStringReference(engine::LocalizedString(table, entry));
    return text;
}

engine::ui::Button* AddButton(engine::Transform* parent, const std::string& name,
                              const std::string& entry, Vector2 anchor, Vector2 position,
                              Vector2 size) {
    // `entry` is both the first caption and the key in UIText_Stats, so a new button needs an
    // entry of that name in the table.
    GameObject* go = DefaultControls::CreateButton(parent, name, entry, size);
    Place(go, anchor, position, size);
    if (auto* label = go->GetComponentInChildren<Text>(true))
        Localized(label, "UIText_Stats", entry);
    return go->GetComponent<engine::ui::Button>();
}

// A heart, 64 pixels square: filled, or only its outline.
engine::ui::SpritePtr HeartSprite(bool filled) {
    constexpr int kSize = 64;
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize);
    texture->name = filled ? "HeartFilled" : "Heart";
    auto inside = [](float x, float y) {
        // (x² + y² − 1)³ − x²y³ ≤ 0, the heart curve, for x in −1.2..1.2, y in −1.1..1.3.
        float a = x * x + y * y - 1.0f;
        return a * a * a - x * x * y * y * y <= 0.0f;
    };
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            // Samples the centre of each pixel. Both axes use the same scale, 2.6 / 64 per pixel,
            // so the heart is not stretched: x runs from about -1.28 to 1.28 and y from about
            // -1.13 to 1.43, which leaves a small margin round the curve.
            float x = (float(px) + 0.5f) / kSize * 2.6f - 1.3f;
            float y = (float(py) + 0.5f) / kSize * 2.6f - 1.15f;
            // The outline is the heart minus a copy shrunk to 0.78 and raised by 0.06. At x = 0
            // the heart spans y -1 to 1 and the copy -0.72 to 0.84, so the line is 0.28 thick at
            // the lower tip and 0.16 at the notch.
            bool on = inside(x, y) && (filled || !inside(x / 0.78f, (y - 0.06f) / 0.78f));
            // White lets the image's colour tint the heart. The clear pixels are white too, so
            // that any blending across the edge brings in no dark rim.
            texture->SetPixel(px, py, on ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0));
        }
    texture->Apply();
    return engine::ui::Sprite::Create(texture);
}

// The prefab is a name and a builder: the lambda runs for each instance, so changes made to one
// bar do not reach the next. The builder also fills the component fields that point at the row's
// own image and texts.
engine::Prefab TaskBarTemplate() {
    return {"StatsTaskBar", [](engine::Transform* parent) {
                GameObject* row = DefaultControls::CreateImage(parent, "StatsTaskBar",
                                                               {kRowWidth, 56});
                auto* bar = row->AddComponent<StatsBar>();
                bar->bgColors = {kRowColours[0], kRowColours[1]};
                bar->image = row->GetComponent<engine::ui::Image>();
                auto* texts = row->AddComponent<StatsBarText>();
                engine::Transform* t = row->GetTransform();
                // In a row 1540 wide the name takes 24 to 924 and the value, anchored on the
                // right, 1116 to 1516, so the two boxes cannot meet.
                texts->barName = AddText(t, "Name", 26, {0, 0.5f}, {24, 0}, {900, 44});
                texts->barValue = AddText(t, "Value", 26, {1, 0.5f}, {-24, 0}, {400, 44},
                                          TextAnchor::MiddleRight, kSecondaryTextColour);
                return row;
            }};
}

// Column x positions of the replay rows and their header, from the row's left edge.
constexpr float kColTime = 24, kColTask = 300, kColScore = 800, kColAccuracy = 980;

// The sprites are captured by value in the builder, so the template keeps them alive and its rows
// share the same two heart textures.
engine::Prefab ReplayRowTemplate(engine::ui::SpritePtr heart, engine::ui::SpritePtr filled) {
    return {"StatsReplayBar", [heart, filled](engine::Transform* parent) {
                GameObject* row = DefaultControls::CreateImage(parent, "StatsReplayBar",
                                                               {kRowWidth, 72});
                auto* back = row->AddComponent<StatsBar>();
                back->bgColors = {kRowColours[0], kRowColours[1]};
                back->image = row->GetComponent<engine::ui::Image>();
                auto* bar = row->AddComponent<StatsReplayBar>();
                engine::Transform* t = row->GetTransform();
                // The left-hand columns use the same offsets as the header in BuildReplayPage.
                // Each box must end before the next column starts: the time box, 260 wide from 24,
                // ends at 284 and the task name starts at 300.
                bar->textTime = AddText(t, "Time", 24, {0, 0.5f}, {kColTime, 0}, {260, 44},
                                        TextAnchor::MiddleLeft, kSecondaryTextColour);
                bar->textTaskName = AddText(t, "TaskName", 26, {0, 0.5f}, {kColTask, 0},
                                            {480, 44});
                bar->textScore = AddText(t, "Score", 26, {0, 0.5f}, {kColScore, 0}, {160, 44});
                bar->textAccuracy = AddText(t, "Accuracy", 26, {0, 0.5f}, {kColAccuracy, 0},
                                            {160, 44});
                // The bar gets both sprites and, below, the image that shows one of them, which is
                // what it needs to switch the heart. A new row shows the outline.
                bar->spriteHeart = heart;
                bar->spriteHeartFilled = filled;
                // The click handlers hold this Ref instead of the bare pointer and test it first,
                // so a click does nothing once it no longer points at a bar.
                engine::Ref<StatsReplayBar> ref(bar);
                GameObject* heartButton =
                    DefaultControls::CreateImage(t, "ButtonFavorite", {48, 48});
                Place(heartButton, {1, 0.5f}, {-400, 0}, {48, 48});
                auto* heartImage = heartButton->GetComponent<engine::ui::Image>();
                heartImage->SetColor(kHeartColour);
                heartImage->SetSprite(heart);
                bar->imageFavorite = heartImage;
                // The heart has no caption, so it is a plain image with a Button added to it
                // rather than a button from AddButton.
                heartButton->AddComponent<engine::ui::Button>()->OnClick().AddListener([ref] {
                    if (ref) ref->ButtonFavorite();
                });
                // The right-hand buttons are placed from the row's right edge: Watch covers 1170
                // to 1350 and Delete 1364 to 1524. A wider button has to move its neighbour too.
                bar->buttonReplay =
                    AddButton(t, "ButtonReplay", "Watch", {1, 0.5f}, {-190, 0}, {180, 54});
                bar->buttonReplay->OnClick().AddListener([ref] {
                    if (ref) ref->ButtonReplayStart();
                });
                AddButton(t, "ButtonDelete", "Delete", {1, 0.5f}, {-16, 0}, {160, 54})
                    ->OnClick()
                    .AddListener([ref] {
                        if (ref) ref->ButtonDelete();
                    });
                return row;
            }};
}

// A scrolling list whose content stacks its rows from the top.
RectTransform* AddList(engine::Transform* page, const std::string& name, float top,
                       float height) {
    GameObject* view = DefaultControls::CreateScrollView(page, name, {kRowWidth + 20, height});
    // `top` is the distance down from the page's upper edge, hence the minus sign. The replay
    // list, with top 120 and height 580, ends at 700 of the page's 720.
    Place(view, {0.5f, 1}, {0, -top}, {kRowWidth + 20, height});
    // A clear background lets the card colour of the page show between the rows.
    if (auto* back = view->GetComponent<engine::ui::Image>()) back->SetColor(Color(0, 0, 0, 0));
    // The path relies on the child names CreateScrollView gives, and on Content having a
    // RectTransform. If either changes there, this lookup has to change with it.
    auto* content = dynamic_cast<RectTransform*>(view->GetTransform()->Find("Viewport/Content"));
    auto* layout = content->GetGameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetSpacing(6);
    // With control and forced expansion off in both directions, rows keep the size their template
    // gave them. With the spacing of 6, task bars (56 high) repeat every 62 units and replay rows
    // (72 high) every 78.
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildForceExpandWidth(false);
    return content;
}

GameObject* AddPage(engine::Transform* panel, const std::string& name) {
    GameObject* page = DefaultControls::CreateImage(panel, name, {kPageWidth, kPageHeight});
    // Switched off before the builder adds the page's component, so the component has its fields
    // filled by the time the page is shown.
    page->SetActive(false);
    Place(page, {0.5f, 0.5f}, {0, kPageY}, {kPageWidth, kPageHeight});
    page->GetComponent<engine::ui::Image>()->SetColor(kCardColour);
    page->AddComponent<engine::ui::CanvasGroup>();
    return page;
}

// Each table row ties a string entry to the StatsGeneral field that receives its value text. A new
// statistic needs a field there, an entry in UIText_Stats and a line here; the loop does the
// placing.
void BuildGeneralPage(GameObject* page) {
    auto* general = page->AddComponent<StatsGeneral>();
    engine::Transform* t = page->GetTransform();
    struct Row {
        const char* entry;
        engine::Ref<Text> StatsGeneral::*field;
    } rows[] = {
        {"TotalPlayTime", &StatsGeneral::totalPlayTime},
        {"TotalTasksPlayed", &StatsGeneral::totalTasksPlayed},
        {"FlickingPlayed", &StatsGeneral::flickingPlayed},
        {"TrackingPlayed", &StatsGeneral::trackingPlayed},
        {"PrecisionPlayed", &StatsGeneral::precisionPlayed},
        {"CustomPlayed", &StatsGeneral::customPlayed},
        {"CoinsEarned", &StatsGeneral::coinsEarned},
        {"MissionsCleared", &StatsGeneral::missionsCleared},
    };
    // Lines are 64 high and 76 apart. The eighth starts at 60 + 7 × 76 = 592 and ends at 656, so
    // one more would end at 732, past the page's 720.
    float y = -60;
    int index = 0;
    for (const Row& row : rows) {
        GameObject* line = DefaultControls::CreateImage(t, std::string("Row") + row.entry,
                                                        {1000, 64});
        Place(line, {0.5f, 1}, {0, y}, {1000, 64});
        line->GetComponent<engine::ui::Image>()->SetColor(kRowColours[index++ % 2]);
        Localized(AddText(line->GetTransform(), "Label", 28, {0, 0.5f}, {28, 0}, {640, 48},
                          TextAnchor::MiddleLeft, kSecondaryTextColour),
                  "UIText_Stats", row.entry);
        // `row.field` is read first, then `->*` picks that member of `general`, so this one
        // assignment fills a different field on each pass.
        general->*row.field = AddText(line->GetTransform(), std::string(row.entry) + "Value", 32,
                                      {1, 0.5f}, {-28, 0}, {320, 48}, TextAnchor::MiddleRight);
        y -= 76;
    }
}

// Only the bar template and the list are set up here; no bar is instantiated yet. The list leaves
// a margin of 20 above and below.
void BuildTaskPage(GameObject* page) {
    auto* tasks = page->AddComponent<StatsTask>();
    tasks->statsBar = TaskBarTemplate();
    tasks->listLayout = AddList(page->GetTransform(), "TaskList", 20, kPageHeight - 40);
}

void BuildReplayPage(GameObject* page) {
    auto* replays = page->AddComponent<StatsReplay>();
    engine::Transform* t = page->GetTransform();
    replays->textReplayCount = AddText(t, "ReplayCount", 28, {1, 1}, {-30, -18}, {400, 44},
                                       TextAnchor::MiddleRight, kAccent);
    Localized(AddText(t, "ReplayHint", 22, {0, 1}, {30, -18}, {1000, 44}, TextAnchor::MiddleLeft,
                      kSecondaryTextColour),
              "UIText_Stats", "ReplayHint");
    // The header sits at 72 to 112 from the top, between the count line (18 to 62) and the list
    // (from 120). It has the width of a row and takes its offsets from the column constants, so
    // moving a column moves caption and values together.
    GameObject* header = engine::GameObject::Create<RectTransform>("ReplayHeader", t);
    Place(header, {0.5f, 1}, {0, -72}, {kRowWidth, 40});
    const std::pair<const char*, float> columns[] = {
        {"Date", kColTime}, {"Task", kColTask}, {"Score", kColScore}, {"Accuracy", kColAccuracy}};
    for (auto [entry, x] : columns)
        Localized(AddText(header->GetTransform(), entry, 22, {0, 0.5f}, {x, 0}, {240, 36},
                          TextAnchor::MiddleLeft, kSecondaryTextColour),
                  "UIText_Stats", entry);
    // The hearts are drawn once here, not per row, since each drawing computes 64 × 64 pixels.
    replays->replayBar = ReplayRowTemplate(HeartSprite(false), HeartSprite(true));
    replays->listLayout = AddList(t, "ReplayList", 120, kPageHeight - 140);
}

}  // namespace

// The frame, tabs and page widgets are made at once while the panel is inactive; the task and
// replay pages store only a row template. The caller gets the canvas group and is the one to
// activate the panel.
engine::ui::CanvasGroup* BuildStatsPanel(engine::Transform* parent, TitleUI* title) {
    GameObject* panel = DefaultControls::CreatePanel(parent, "StatsPanel");
    panel->SetActive(false);  // wired first; pages are built when shown
    panel->GetComponent<engine::ui::Image>()->SetColor(kPanelColour);
    auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
    engine::Transform* t = panel->GetTransform();
    Localized(AddText(t, "Caption", 48, {0.5f, 1}, {0, -40}, {900, 70}, TextAnchor::MiddleCenter),
              "UIText_Title", "Statistics");
    engine::Ref<TitleUI> titleRef(title);
    GameObject* close = DefaultControls::CreateButton(t, "ButtonClose", "X", {80, 80});
    Place(close, {1, 1}, {-30, -30}, {80, 80});
    // The handler goes through the title, which closes its panels, rather than hiding this one
    // itself. With a null `title` the button does nothing.
    close->GetComponent<engine::ui::Button>()->OnClick().AddListener([titleRef] {
        if (titleRef) titleRef->CloseAll();
    });

    auto* stats = panel->AddComponent<StatsUI>();
    // The entry names the tab and page objects and is the caption's key; the function fills the
    // page. The order here is the order of the tabs from left to right and of `stats->tabs`.
    const std::pair<const char*, void (*)(GameObject*)> pages[] = {
        {"General", BuildGeneralPage}, {"Tasks", BuildTaskPage}, {"Replays", BuildReplayPage}};
    // Tab centres fall at -340, 0 and 340. At 320 wide that leaves gaps of 20; a fourth tab would
    // need a new start value to stay centred.
    float x = -340;
    for (auto [entry, build] : pages) {
        GameObject* tab = DefaultControls::CreateButton(t, std::string("Tab") + entry, entry,
                                                        {320, 72});
        Place(tab, {0.5f, 1}, {x, -140}, {320, 72});
        tab->GetComponent<engine::ui::Image>()->SetColor(kTabColour);
        auto* tabButton = tab->AddComponent<StatsTabButton>();
        tabButton->text = tab->GetComponentInChildren<Text>(true);
        Localized(tabButton->text.Get(), "UIText_Stats", entry);
        GameObject* underline = DefaultControls::CreateImage(tab->GetTransform(), "Selected",
                                                             {320, 6});
        Place(underline, {0.5f, 0}, {0, 0}, {320, 6});
        underline->GetComponent<engine::ui::Image>()->SetColor(kAccent);
        // The tab button's `background` is this strip along the lower edge, not the tab's own
        // image, which therefore keeps kTabColour.
        tabButton->background = underline->GetComponent<engine::ui::Image>();
        engine::Ref<StatsTabButton> tabRef(tabButton);
        tab->GetComponent<engine::ui::Button>()->OnClick().AddListener([tabRef] {
            if (tabRef) tabRef->OnClick();
        });
        GameObject* page = AddPage(t, std::string("Page") + entry);
        // AddPage has already added the canvas group that the next line reads, so a builder adds
        // only its own component and content.
        build(page);
        // A page and its button go in as one entry; the pairing is what links a tab to its page.
        stats->tabs.push_back({page->GetComponent<engine::ui::CanvasGroup>(), tabButton});
        x += 340;
    }
    return group;
}

}  // namespace scenes
