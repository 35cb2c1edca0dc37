// OnlineFeatureSearch: searches the public catalogue and pages through it 50 items at a time.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/online/CatalogPageCache.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/BackendRecords.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class InputField;
}  // namespace engine::ui
namespace engine {
class LocalizeStringEvent;
}
class AnimatedIconSortingOrder;
class CustomizedDropdown;
class PageIndexer;

class OnlineFeatureSearch : public engine::Component {
public:
    static constexpr float FadeTimeSearching = 0.5f;
    static constexpr int ResultsPerPage = 50;

    using PageCallback = std::function<void(const std::vector<engine::backend::CatalogItem>&)>;

    // One per instance name, for the whole process: windows made again find their search.
    struct PlayFabSearcher {
        std::string SearchPhrase;
        int SortByIndex = 1;
        bool AscendingSearch = false;
        std::vector<std::string> SortQueries;  // formats whose {0} takes "asc" or "desc"
        std::string SearchFilter;
        bool HasSearchResult = false;
        CatalogPageCache RetrievedItemCache{ResultsPerPage};

        // The chosen sort query with the direction filled in.
        std::string OrderBy() const;
    };

    struct SortingOption {
        std::string LocalizationTable;
        std::string LocalizationEntry;
        std::string SortQuery;
    };

    struct InitializeParameters {
        std::string InstanceName;
        PageCallback OnSearchResultRetrieved;
        std::string SearchFilter;
        int DefaultSortingIndex = 0;
        std::vector<SortingOption> SortingOptions;
    };

    static std::map<std::string, std::shared_ptr<PlayFabSearcher>>& Searchers();
    static void ResetForTests() { Searchers().clear(); }

    // Editor-set.
    engine::Ref<engine::ui::InputField> inputSearch;
    engine::Ref<CustomizedDropdown> dropdownSort;
    engine::Ref<engine::ui::Button> buttonSearch;
    engine::Ref<engine::ui::Button> buttonSortingOrder;
    engine::Ref<engine::LocalizeStringEvent> localizeEventSorting;
    engine::Ref<AnimatedIconSortingOrder> iconSortingOrder;
    engine::Ref<PageIndexer> pageIndexer;
    engine::Ref<engine::ui::CanvasGroup> canvasSearching;

    void Initialize(const InitializeParameters& parameters);
    void RestoreSearchSettings();
    // The searcher's last selected page (empty when none); then a first search when asked and
    // none has been made.
    void RestoreSearchResults(bool searchIfEmpty);
    void ExecuteSearch();
    void UpdatePage(int pageIndex);
    void ChangeSortingOrder(bool ascending);

    bool Ascending() const { return ascending; }
    std::shared_ptr<PlayFabSearcher> Searcher() const;

protected:
    bool WantsUpdates() const override { return false; }

private:
    void SetSearching(bool searching);
    void ShowPage(int pageIndex);
    void Request(const std::string& continuationToken, std::function<void()> onAnswer,
                 std::function<void()> onFailure);

    bool ascending = false;
    std::string searcherName;
    PageCallback onSearchResultRetrieved;
    bool bound = false;
};
