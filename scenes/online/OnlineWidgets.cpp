// OnlineWidgets: scene objects of the login overlay, search bar, pager and busy overlays.
#include "scenes/online/OnlineWidgets.h"

#include "content/online/OnlineFeatureSearch.h"
#include "content/online/PageIndexer.h"
#include "content/online/UIOnlineAuthentication.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/InputField.h"
#include "menus/widgets/AnimatedIconSortingOrder.h"
#include "menus/widgets/CustomizedDropdown.h"
#include "menus/widgets/SelectorListDropdown.h"
#include "scenes/settings/MenuWidgets.h"

namespace scenes::online {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::DefaultControls;
using namespace scenes::menu;

// Captions of these widgets come from the same string table as the online windows.
constexpr const char* kTable = "UIText_Training_Online";
const Vector2 kCentre{0.5f, 0.5f};
// Mostly opaque at 0.82, so an overlay dims what lies beneath without hiding it entirely.
const engine::Color kBlocker(0.02f, 0.02f, 0.03f, 0.82f);
const engine::Color kBox(0.12f, 0.13f, 0.16f, 1);
const engine::Color kRow(0.16f, 0.17f, 0.2f, 1);
// Translucent, because it is laid over the row's own colour.
const engine::Color kHighlight(1, 0.8f, 0.2f, 0.3f);

// Adds a group that is invisible, unusable and transparent to clicks while its object stays
// active. Showing it takes more than raising alpha: until raycasts are blocked again, clicks pass
// through to whatever is underneath.
engine::ui::CanvasGroup* HiddenGroup(GameObject* go) {
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    return group;
}

// A centred text bound to the string table. An empty entry skips the binding, which suits texts
// filled in at run time, such as the login error.
engine::ui::Text* LocalText(engine::Transform* parent, const std::string& name,
                            const std::string& entry, int size, Vector2 position, Vector2 box) {
    engine::ui::Text* text = AddText(parent, name, entry, size, kCentre, position, box,
                                     engine::ui::TextAnchor::MiddleCenter);
    if (!entry.empty()) Localize(text, kTable, entry);
    return text;
}

// Finds a button's caption by its child name; null when the child or its Text component is
// missing, so callers test the result.
engine::ui::Text* ButtonLabel(engine::ui::Button* button) {
    engine::Transform* t = button->GetTransform()->Find("Text");
    return t ? t->GetGameObject()->GetComponent<engine::ui::Text>() : nullptr;
}

// A button whose caption is bound to the table entry that is also its initial text.
engine::ui::Button* LocalButton(engine::Transform* parent, const std::string& name,
                                const std::string& entry, Vector2 anchor, Vector2 position,
                                Vector2 size) {
    engine::ui::Button* button = AddButton(parent, name, entry, anchor, position, size);
    if (engine::ui::Text* label = ButtonLabel(button)) Localize(label, kTable, entry);
    return button;
}

// Template for one row of the sort list: a clickable plate, two tint panels and the name, tied
// together by SelectorButtonDropdown. The children are created in drawing order, so the name lies
// over both tints.
engine::Prefab DropdownRowTemplate() {
    return {"SortRow", [](engine::Transform* parent) {
                GameObject* root = GameObject::Create<engine::ui::RectTransform>("SortRow", parent);
                engine::ui::RectTransform* r = RectOf(root);
                // Anchored along the parent's top edge with a zero width delta: the row takes the
                // full width of the content and keeps a height of 56.
                r->SetAnchors({0, 1}, {1, 1});
                r->SetPivot({0.5f, 1});
                r->SetSizeDelta({0, 56});
                auto* background = root->AddComponent<engine::ui::Image>();
                background->SetColor(kRow);
                root->AddComponent<engine::ui::Button>()->SetTargetGraphic(background);
                GameObject* light =
                    DefaultControls::CreatePanel(root->GetTransform(), "LightBackground");
                light->GetComponent<engine::ui::Image>()->SetColor(engine::Color(1, 1, 1, 0.06f));
                GameObject* selected =
                    DefaultControls::CreatePanel(root->GetTransform(), "SelectedBackground");
                selected->GetComponent<engine::ui::Image>()->SetColor(kHighlight);
                GameObject* name =
                    DefaultControls::CreateText(root->GetTransform(), "Name", "", 24);
                RectOf(name)->Stretch();
                RectOf(name)->SetOffsetMin({18, 0});
                auto* text = name->GetComponent<engine::ui::Text>();
                text->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
                // Added before the colour is set because the text takes its first colour from the
                // component's own notSelected value, which keeps a new row consistent with an
                // unselected one.
                auto* row = root->AddComponent<SelectorButtonDropdown>();
                text->SetColor(row->notSelected);
                row->text = text;
                row->imageLightBackground = light->GetComponent<engine::ui::Image>();
                row->imageSelectedBackground = selected->GetComponent<engine::ui::Image>();
                // The row's own plate takes the pointer; what is drawn on it does not.
                for (engine::ui::Image* image : {row->imageLightBackground.Get(),
                                                 row->imageSelectedBackground.Get()})
                    image->SetRaycastTarget(false);
                text->SetRaycastTarget(false);
                return root;
            }};
}

// The button shows the choice; the list opens below it over everything else.
CustomizedDropdown* BuildSortDropdown(engine::Transform* parent, Vector2 topLeft, Vector2 size) {
    GameObject* root = GameObject::Create<engine::ui::RectTransform>("DropdownSort", parent);
    // Converts the top-left corner to the centre that Place expects. Y points up, so half the
    // height is subtracted.
    Place(root, kCentre, {topLeft.x + size.x / 2, topLeft.y - size.y / 2}, size);
    engine::ui::Button* open =
        AddButton(root->GetTransform(), "ButtonOpenDropdown", "", kCentre, {0, 0}, size);
    engine::ui::Text* label = ButtonLabel(open);
    if (label) label->SetFontSize(24);

    // Holder for everything that appears on opening. Its one hidden group covers both the
    // canceller and the list, so they show and hide together.
    GameObject* drop =
        GameObject::Create<engine::ui::RectTransform>("DropdownList", root->GetTransform());
    RectOf(drop)->Stretch();
    // A canvas of its own lets the open list be sorted apart from the controls around it.
    auto* canvas = drop->AddComponent<engine::ui::Canvas>();
    engine::ui::CanvasGroup* group = HiddenGroup(drop);
    // Far larger than the reference screen, so a press outside the list lands on this button. It
    // is created before the scroll view, which therefore lies above it and receives presses on the
    // rows.
    engine::ui::Button* canceller =
        AddButton(drop->GetTransform(), "Canceller", "", kCentre, {0, 0}, {6000, 6000});
    if (auto* image = canceller->GetGameObject()->GetComponent<engine::ui::Image>())
        image->SetColor(engine::Color(0, 0, 0, 0.01f));
    if (engine::ui::Text* t = ButtonLabel(canceller)) t->GetGameObject()->SetActive(false);
    // Four rows of 56 make the list 224 high, enough to show four sort options without scrolling.
    GameObject* scroll =
        DefaultControls::CreateScrollView(drop->GetTransform(), "List", {size.x, 4 * 56.0f});
    Place(scroll, {0.5f, 0}, {0, -4}, {size.x, 4 * 56.0f});
    // The top edge becomes the reference point after placement, so the list hangs 4 units below
    // the button and extends downwards.
    RectOf(scroll)->SetPivot({0.5f, 1});
    auto* list = scroll->AddComponent<SelectorListDropdown>();
    // The cast gives null if the content child is not found or has no RectTransform.
    list->contentParent =
        dynamic_cast<engine::ui::RectTransform*>(scroll->GetTransform()->Find("Viewport/Content"));

    // The options are not set here; the callers fill the dropdown's elements after this returns.
    auto* dropdown = root->AddComponent<CustomizedDropdown>();
    dropdown->buttonOpenDropdown = open;
    dropdown->buttonCanceller = canceller;
    dropdown->textSelected = label;
    dropdown->canvasDropdown = group;
    dropdown->canvasCanceller = canvas;
    dropdown->listDropdown = list;
    dropdown->rowTemplate = DropdownRowTemplate();
    return dropdown;
}

}  // namespace

// Builds the login overlay as nested groups: the blocker contains both the loading message and the
// error window. Group alpha carries down to children, so neither can be seen unless the blocker is
// shown as well, and the two can be switched separately.
UIOnlineAuthentication* BuildAuthOverlay(engine::Transform* parent) {
    GameObject* root =
        GameObject::Create<engine::ui::RectTransform>("OnlineAuthentication", parent);
    RectOf(root)->Stretch();
    // The root starts inactive and the inner groups start hidden, so activating the root alone
    // displays nothing.
    root->SetActive(false);
    GameObject* blocker = DefaultControls::CreatePanel(root->GetTransform(), "Blocker");
    blocker->GetComponent<engine::ui::Image>()->SetColor(kBlocker);
    engine::ui::CanvasGroup* blockerGroup = HiddenGroup(blocker);

    GameObject* loop =
        GameObject::Create<engine::ui::RectTransform>("LoadingLoop", blocker->GetTransform());
    RectOf(loop)->Stretch();
    engine::ui::CanvasGroup* loopGroup = HiddenGroup(loop);
    LocalText(loop->GetTransform(), "SigningIn", "SigningIn", 36, {0, 0}, {900, 60});

    GameObject* window =
        DefaultControls::CreateImage(blocker->GetTransform(), "AuthWindow", {760, 320});
    Place(window, kCentre, {0, 0}, {760, 320});
    window->GetComponent<engine::ui::Image>()->SetColor(kBox);
    engine::ui::CanvasGroup* windowGroup = HiddenGroup(window);
    // No table entry is given, so the text stays unbound and a later message will not be
    // overwritten by a translation.
    engine::ui::Text* error =
        LocalText(window->GetTransform(), "ErrorCode", "", 30, {0, 50}, {700, 120});
    engine::ui::Button* retry = LocalButton(window->GetTransform(), "ButtonRetryAuth", "Retry",
                                            kCentre, {0, -90}, {280, 76});

    // Sits on the root, outside the blocker, with its fields filled while the root is still
    // inactive.
    auto* auth = root->AddComponent<UIOnlineAuthentication>();
    auth->canvasBlocker = blockerGroup;
    auth->canvasLoadingLoop = loopGroup;
    auth->canvasAuthWindow = windowGroup;
    auth->textErrorCode = error;
    auth->buttonRetryAuth = retry;
    return auth;
}

// Covers the parent with a dimming panel and a waiting message, hidden at first. The returned
// group is the handle for showing it. It covers just the siblings created before it, so build it
// after them or move it to the end.
engine::ui::CanvasGroup* BuildBusyOverlay(engine::Transform* parent, const std::string& name) {
    GameObject* root = DefaultControls::CreatePanel(parent, name);
    root->GetComponent<engine::ui::Image>()->SetColor(kBlocker);
    engine::ui::CanvasGroup* group = HiddenGroup(root);
    LocalText(root->GetTransform(), "PleaseWait", "PleaseWait", 32, {0, 0}, {700, 60});
    return group;
}

// Previous and next buttons around a page number. The buttons are 90 wide at -110 and 110 and the
// number is 120 wide in the middle, so 5 units separate them and the whole spans 310 of the 320
// available.
PageIndexer* BuildPager(engine::Transform* parent, Vector2 position) {
    GameObject* root = GameObject::Create<engine::ui::RectTransform>("PageIndexer", parent);
    Place(root, kCentre, position, {320, 60});
    auto* pager = root->AddComponent<PageIndexer>();
    pager->buttonPrevious =
        AddButton(root->GetTransform(), "ButtonPrevious", "<", kCentre, {-110, 0}, {90, 56});
    pager->buttonNext =
        AddButton(root->GetTransform(), "ButtonNext", ">", kCentre, {110, 0}, {90, 56});
    pager->textCurrentPage = AddText(root->GetTransform(), "CurrentPage", "1", 28, kCentre, {0, 0},
                                     {120, 56}, engine::ui::TextAnchor::MiddleCenter);
    // Both directions start disabled, since no page has been loaded yet and there is nowhere to
    // go.
    pager->buttonPrevious->SetInteractable(false);
    pager->buttonNext->SetInteractable(false);
    return pager;
}

// Builds the search controls in one or two rows and wires them to a searcher added to host. The
// host may differ from parent, which holds the controls, and from overlayParent, which the busy
// overlay covers. Sort options may also be added to the dropdown after the call, as the search
// window does.
OnlineFeatureSearch* BuildSearchBar(
    GameObject* host, engine::Transform* parent, Vector2 topLeft, float width,
    Vector2 pagerPosition, engine::Transform* overlayParent,
    const std::vector<OnlineFeatureSearch::SortingOption>& sortOptions, SearchBarRows rows) {
    constexpr float kHeight = SearchBarRowHeight, kGap = SearchBarGap, kSearch = 140, kSort = 230,
                    kDirection = 190;
    const bool stacked = rows == SearchBarRows::Two;
    // The input takes what the fixed widths leave. In one row of 1470 that is 1470 - 140 - 230 -
    // 190 = 910, less three gaps. With two rows it shares its row with the search button alone.
    const float inputWidth =
        stacked ? width - kSearch - kGap : width - kSearch - kSort - kDirection - 3 * kGap;
    // Vertical centre of the first row, which holds the input and the search button in both
    // layouts.
    const float y = topLeft.y - kHeight / 2;
    // The row of the sort controls, and where they start in it.
    const float sortTop = stacked ? topLeft.y - kHeight - kGap : topLeft.y;
    // With one row sortTop equals topLeft.y, so this is the same height as y.
    const float sortY = sortTop - kHeight / 2;
    auto* search = host->AddComponent<OnlineFeatureSearch>();

    GameObject* input =
        DefaultControls::CreateInputField(parent, "InputSearch", "", {inputWidth, kHeight});
    Place(input, kCentre, {topLeft.x + inputWidth / 2, y}, {inputWidth, kHeight});
    if (engine::Transform* ph = input->GetTransform()->Find("Placeholder"))
        if (auto* text = ph->GetGameObject()->GetComponent<engine::ui::Text>()) {
            text->SetFontSize(24);
            Localize(text, kTable, "SearchPlaceholder");
        }
    if (engine::Transform* typed = input->GetTransform()->Find("Text"))
        if (auto* text = typed->GetGameObject()->GetComponent<engine::ui::Text>())
            text->SetFontSize(24);
    search->inputSearch = input->GetComponent<engine::ui::InputField>();

    // x is the left edge of the next control and moves along as controls are placed: at the bar's
    // left edge when stacked, otherwise just after the input.
    float x = stacked ? topLeft.x : topLeft.x + inputWidth + kGap;
    CustomizedDropdown* dropdown = BuildSortDropdown(parent, {x, sortTop}, {kSort, kHeight});
    // The same options as the searcher's: the dropdown sets itself up from them when it starts.
    for (const auto& option : sortOptions)
        dropdown->elements.emplace_back(option.LocalizationTable, option.LocalizationEntry);
    search->dropdownSort = dropdown;
    x += kSort + kGap;

    engine::ui::Button* direction = AddButton(parent, "ButtonSortingOrder", "", kCentre,
                                              {x + kDirection / 2, sortY}, {kDirection, kHeight});
    if (engine::ui::Text* t = ButtonLabel(direction)) {
        t->SetFontSize(20);
        // Keeps the left 44 units of the button free for the two icon bars added below.
        RectOf(t->GetGameObject())->SetOffsetMin({44, 0});
        // This binding is created by hand and kept by the searcher, so the caption can change with
        // the sort direction; it begins as "Descending".
        auto* binding = t->GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
        binding->AddTarget(t);
        binding->SetStringReference(engine::LocalizedString(kTable, "Descending"));
        search->localizeEventSorting = binding;
    }
    // The icon consists of two bars, the long one above the short one, which agrees with the
    // initial descending caption.
    auto* icon = direction->GetGameObject()->AddComponent<AnimatedIconSortingOrder>();
    icon->imageLong =
        AddImage(direction->GetTransform(), "BarLong", kText, {0, 0.5f}, {14, 10}, {30, 7});
    icon->imageShort =
        AddImage(direction->GetTransform(), "BarShort", kText, {0, 0.5f}, {14, -10}, {16, 7});
    search->buttonSortingOrder = direction;
    // When stacked, x returns to the first row, one gap after the input; in a single row it
    // continues past the direction button.
    x = stacked ? topLeft.x + inputWidth + kGap : x + kDirection + kGap;

    search->buttonSearch = LocalButton(parent, "ButtonSearch", "Search", kCentre,
                                       {x + kSearch / 2, y}, {kSearch, kHeight});
    search->pageIndexer = BuildPager(parent, pagerPosition);
    // Made last and placed on overlayParent, so it lies over what that object already contains,
    // while the search controls stay uncovered if they live elsewhere.
    search->canvasSearching = BuildBusyOverlay(overlayParent, "Searching");
    return search;
}

}  // namespace scenes::online
