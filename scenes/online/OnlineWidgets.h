// OnlineWidgets: the building blocks of the online windows: the login overlay, the search bar
// with its sort choice, the pager and the busy overlays. Canvas units of 1920x1080.
#pragma once

#include <vector>

#include "content/online/OnlineFeatureSearch.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class PageIndexer;
class UIOnlineAuthentication;
namespace engine::ui {
class CanvasGroup;
}

namespace scenes::online {

// Stretched over `parent`, inactive until a login starts: a blocker with a waiting text and a
// retry window showing the error code.
UIOnlineAuthentication* BuildAuthOverlay(engine::Transform* parent);

// A stretched overlay with a "please wait" text, hidden; `name` names its object.
engine::ui::CanvasGroup* BuildBusyOverlay(engine::Transform* parent, const std::string& name);

// Previous and next buttons around the page number, centred at `position` (from the parent's
// centre).
PageIndexer* BuildPager(engine::Transform* parent, engine::Vector2 position);

// One row: phrase input, sort dropdown, direction button and search button side by side.
// Two rows (for narrow columns): the phrase input and the search button, then below them the
// sort dropdown and the direction button.
enum class SearchBarRows { One, Two };

// The search component on `host`, with its phrase input, sort dropdown, direction button and
// search button in `rows` of `width` whose top-left corner is `topLeft` (from the parent's
// centre), its pager at `pagerPosition`, its searching overlay over `overlayParent`, and the
// sort choice offering `sortOptions` (those the searcher is configured with; none: the caller
// fills the dropdown's elements).
OnlineFeatureSearch* BuildSearchBar(
    engine::GameObject* host, engine::Transform* parent, engine::Vector2 topLeft, float width,
    engine::Vector2 pagerPosition, engine::Transform* overlayParent,
    const std::vector<OnlineFeatureSearch::SortingOption>& sortOptions = {},
    SearchBarRows rows = SearchBarRows::One);

// The height of the bar's rows and the gap between them.
constexpr float SearchBarRowHeight = 64;
constexpr float SearchBarGap = 12;

}  // namespace scenes::online
