// TaskListGeneratorOnlineUploaded: the own custom-task items as rows.
#include "content/online/TaskListGeneratorOnlineUploaded.h"

#include "content/online/OnlineFeatureManage.h"
#include "content/online/TaskOnlinePlaceholder.h"
#include "engine/core/Log.h"

// Requests the player's own items from the manage component and shows the custom tasks among them.
// Wire registers the page handler and has to run before UpdateTaskList sends a request, since the
// items come back only through that handler.
void TaskListGeneratorOnlineUploaded::Awake() {
    if (manage) Wire();
}

void TaskListGeneratorOnlineUploaded::Wire() {
    if (wired || !manage) return;
    wired = true;
    engine::Ref<TaskListGeneratorOnlineUploaded> self(this);
    manage->Initialize({[self](const std::vector<engine::backend::CatalogItem>& items) {
        if (self) self->OnUploadedResultRetrieved(items);
    }});
}

void TaskListGeneratorOnlineUploaded::UpdateTaskList() {
    if (manage) manage->StartRetrieveUploaded();
}

void TaskListGeneratorOnlineUploaded::OnUploadedResultRetrieved(
    const std::vector<engine::backend::CatalogItem>& items) {
    ClearRows();
    for (const auto& item : items) {
        // Own items of other content types get no row: a page of five items with two of another
        // type gives three rows.
        if (item.ContentType != "CustomTask") continue;
        AddRow(std::make_shared<TaskOnlinePlaceholder>(item));
        engine::Log::Warning(item.ToJson().dump());
    }
    SelectFirstOrNone();
}
