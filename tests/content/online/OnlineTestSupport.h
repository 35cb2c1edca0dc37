// Test support for the online module: the shipped catalogue and tables, and task records.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/online/LoginManager.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/OnlineFeatureSearch.h"
#include "engine/io/AppPaths.h"
#include "engine/io/KeyValueStore.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/net/BackendClient.h"
#include "engine/net/BackendRecords.h"
#include "engine/platform/NativeAlert.h"
#include "framework/storage/CompressedSerializer.h"
#include "game/tasks/CustomParameter.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskControllerBase.h"
#include "game/tasks/TaskDefinitionCollection.h"
#include "game/tasks/TaskMetaDataOfficialCustom.h"
#include "server/UgcServer.h"

namespace online_test {

inline const std::string kAssets = std::string(AIM_SOURCE_DIR) + "/assets";

// The shipped ranked catalogue and localisation tables.
inline void UseShippedCatalogue() {
    engine::AppPaths::SetAssetsPath(kAssets);
    engine::LocalizationSettings::Reset();
    GameList::Clear();
    GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets(kAssets));
}

inline std::string FirstRankedTaskId() {
    auto tasks = GameList::GetRankedTasks();
    return tasks.empty() ? std::string() : tasks.front()->TaskId();
}

// The base task's parameters with every float at its maximum: values no default has.
inline std::vector<uint8_t> NonDefaultBlob(const std::string& baseTaskId) {
    auto controller = GameList::GetOfficialTaskController(baseTaskId);
    if (!controller) return {};
    CustomParameterDataset set = controller->GetGameParameters();
    for (auto& p : set.GetAllParameters())
        if (auto* f = dynamic_cast<CustomFloatParameter*>(p.get())) f->SetValue(f->Range().y);
    return set.SerializeParameters();
}

inline TaskMetaDataOfficialCustom CustomRecord(const std::string& name, char idDigit = 'A') {
    std::string base = FirstRankedTaskId();
    return TaskMetaDataOfficialCustom(name, "About " + name, base,
                                      "loc_" + std::string(64, idDigit),
                                      CompressedSerializer::EncodeBase64(NonDefaultBlob(base)));
}

inline std::vector<uint8_t> RecordBytes(const TaskMetaDataOfficialCustom& record) {
    return CompressedSerializer::Serialize(record);
}

inline engine::backend::CatalogItem Item(const std::string& id, const std::string& title) {
    engine::backend::CatalogItem item;
    item.Id = id;
    item.Type = "ugc";
    item.Title["NEUTRAL"] = title;
    item.Description["NEUTRAL"] = "Shared " + title;
    item.ContentType = "CustomTask";
    item.LastModifiedDate = "2026-03-04T05:06:07.089Z";
    return item;
}

// Every regular file under `root`, relative to it.
inline std::vector<std::string> FilesUnder(const std::string& root) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!std::filesystem::exists(root)) return out;
    for (auto& e : std::filesystem::recursive_directory_iterator(root, ec))
        if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), root).string());
    std::sort(out.begin(), out.end());
    return out;
}

// The stand-in server on a free loopback port with its data in `folder`; the client points
// at it. Null when it cannot start.
inline std::unique_ptr<server::UgcServer> StartLocalServer(const std::string& folder) {
    server::ServerOptions options;
    options.port = 0;
    options.dataFolder = folder;
    auto ugc = std::make_unique<server::UgcServer>(options);
    if (!ugc->Start()) return nullptr;
    engine::KeyValueStore::SetString(engine::backend::BackendClient::kBaseUrlKey, ugc->BaseUrl());
    return ugc;
}

// Nothing signed in and nothing of the last player's online session kept: sign-in, stored
// credentials, the online record and the last search.
inline void ForgetOnlineSession() {
    LoginManager::ResetForTests();
    engine::backend::BackendClient::ForgetAllCredentials();
    OnlineCacheManager::ResetForTests();
    OnlineFeatureSearch::ResetForTests();
}

}  // namespace online_test
