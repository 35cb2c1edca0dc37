// TaskListGeneratorOnlineSearch: one row per item of the shown page of the "TaskSearch"
// searcher; a row holds the downloaded task when it is on the device, else a placeholder.
#pragma once

#include <vector>

#include "content/online/OnlineFeatureSearch.h"
#include "content/online/TaskListGeneratorOnlineRows.h"

class TaskListGeneratorOnlineSearch : public TaskListGeneratorOnlineRows {
public:
    static constexpr const char* SearcherName = "TaskSearch";

    // The sort choices, in order: by name, rating, popularity, date.
    static std::vector<OnlineFeatureSearch::SortingOption> SortingOptions();

    engine::Ref<OnlineFeatureSearch> search;  // editor-set: the search component beside it

    // Wires the search the first time; restores the searcher's controls and its results,
    // searching when it has none.
    void UpdateTaskList() override;
    // The page handler: rebuilds the rows from the page and selects the first one.
    void OnSearchResultRetrieved(const std::vector<engine::backend::CatalogItem>& items);

    // Configures the search component; the first UpdateTaskList does it, after the sort
    // dropdown has set itself up.
    void Wire();

private:
    bool wired = false;
};
