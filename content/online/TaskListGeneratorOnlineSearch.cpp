// TaskListGeneratorOnlineSearch: the searcher's set-up and the rows of a page.
#include "content/online/TaskListGeneratorOnlineSearch.h"

#include "content/online/OnlineFeatureSearch.h"

// Configures the search component and turns each page it reports into rows. UpdateTaskList wires
// it on first use, then restores the controls and after them the results, which arrive through
// OnSearchResultRetrieved.
std::vector<OnlineFeatureSearch::SortingOption> TaskListGeneratorOnlineSearch::SortingOptions() {
    const char* table = "UIText_Training_Online";
    return {{table, "Name", "title/NEUTRAL {0}"},
            {table, "Rating", "rating/average {0}, rating/totalCount {0}"},
            {table, "Popular", "rating/TotalCount {0}, rating/Average {0}"},
            {table, "DateSubmitted", "lastModifiedDate {0}"}};
}

void TaskListGeneratorOnlineSearch::Wire() {
    // While the component is unset, wired stays false, so a later call can still do the set-up.
    if (wired || !search) return;
    wired = true;
    OnlineFeatureSearch::InitializeParameters p;
    p.InstanceName = SearcherName;
    engine::Ref<TaskListGeneratorOnlineSearch> self(this);
    p.OnSearchResultRetrieved = [self](const std::vector<engine::backend::CatalogItem>& items) {
        if (self) self->OnSearchResultRetrieved(items);
    };
    p.SearchFilter = "contentType eq 'CustomTask'";
    // Counts from 0 in the order of SortingOptions, so 2 is "Popular"; reordering that list
    // changes the default.
    p.DefaultSortingIndex = 2;
    p.SortingOptions = SortingOptions();
    search->Initialize(p);
}

void TaskListGeneratorOnlineSearch::UpdateTaskList() {
    if (!search) return;
    Wire();
    search->RestoreSearchSettings();
    search->RestoreSearchResults(true);
}

void TaskListGeneratorOnlineSearch::OnSearchResultRetrieved(
    const std::vector<engine::backend::CatalogItem>& items) {
    // Each page replaces the one before it. An empty page leaves no rows, and the controller is
    // then told that nothing is selected.
    ClearRows();
    for (const auto& item : items) AddRow(TaskForItem(item));
    SelectFirstOrNone();
}
