// online_bench: the online task search list, headless, in the real "Title" scene signed in to
// the stand-in server. Prints
//   online_page_fill_us=<m>   median time to put a page of 50 results into the list once the
//                             answer has arrived (rows, the first one selected, its detail);
//   online_scroll_ratio=<r>   median frame (update, layout, draw-list recording) while the
//                             50-row list scrolls by the wheel, over the median frame with
//                             the list empty. Both are timed in the thread's CPU time, and
//                             the two kinds alternate in blocks, so that other work on the
//                             machine weighs on both alike.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "content/online/LoginManager.h"
#include "content/online/OnlineFeatureSearch.h"
#include "content/online/TaskListGeneratorOnlineSearch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputInjector.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/BackendClient.h"
#include "engine/net/Http.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RealTimeSteps.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTest.h"
#include "game/tasks/GameList.h"
#include "menus/title/TitleUI.h"
#include "scenes/customtasks/CustomTaskWindows.h"
#include "scenes/title/TitleScene.h"
#include "server/UgcServer.h"

namespace {

using engine::ui::UiTest;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A page as the backend sends it: 50 items with titles, descriptions, dates and ratings.
std::vector<engine::backend::CatalogItem> Page(int round) {
    std::vector<engine::backend::CatalogItem> items(50);
    for (int i = 0; i < 50; ++i) {
        auto& item = items[size_t(i)];
        item.Id = "bench-" + std::to_string(round) + "-" + std::to_string(i);
        item.Type = "ugc";
        item.ContentType = "CustomTask";
        item.Title["NEUTRAL"] = "Shared task " + std::to_string(i) + " of round " +
                                std::to_string(round);
        item.Description["NEUTRAL"] =
            "Small targets far away; turn your whole arm. Version " + std::to_string(i);
        item.LastModifiedDate = "2026-03-04T05:06:07.089Z";
        item.Rating = engine::backend::CatalogRating{3.5 + 0.01 * i, 10 + i};
    }
    return items;
}

double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// One frame as the game runs it headless, plus the UI's draw-list recording.
double Frame(engine::Harness& harness) {
    double start = ThreadMicros();
    harness.Step();
    engine::ui::UiSystem::BuildDrawData();
    return ThreadMicros() - start;
}

}  // namespace

int main() {
    engine::Harness harness(engine::Harness::Options{1.0f / 60.0f, 12345, true});
    server::ServerOptions options;
    options.port = 0;
    options.dataFolder = harness.TempRoot() + "/server";
    server::UgcServer ugc(options);
    if (!ugc.Start()) {
        std::fprintf(stderr, "online_bench: the stand-in server does not start\n");
        return 1;
    }
    engine::KeyValueStore::SetString(engine::backend::BackendClient::kBaseUrlKey, ugc.BaseUrl());
    engine::ui::UiSystem::EnsureInitialised();
    GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
    scenes::RegisterCustomTasks();
    TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
    RegisterTitleScene();
    engine::SceneManager::LoadSceneImmediate("Title");
    harness.Step();
    UiTest::Click("ButtonTraining");
    UiTest::Click("TabOnline");
    bool searched = engine::StepUntilRealTime(harness, [] {
        auto it = OnlineFeatureSearch::Searchers().find("TaskSearch");
        return LoginManager::HasAccountInfo() && it != OnlineFeatureSearch::Searchers().end() &&
               it->second->HasSearchResult;
    });
    auto* generator = engine::GameObject::FindObjectOfType<TaskListGeneratorOnlineSearch>();
    engine::GameObject* content = UiTest::Find("ListSearch/Viewport/Content");
    if (!searched || !generator || !content) {
        std::fprintf(stderr, "online_bench: the online tab did not sign in and search\n");
        return 1;
    }
    harness.StepSeconds(1.0f);  // the overlays have faded out

    std::vector<double> fill;
    for (int round = 0; round < 41; ++round) {
        auto items = Page(round);
        double start = ThreadMicros();
        generator->OnSearchResultRetrieved(items);
        fill.push_back(ThreadMicros() - start);
        harness.Step();  // the replaced rows go at the end of the frame
    }

    engine::InputInjector::MouseMove(UiTest::CenterOf("ListSearch"));
    auto* rect = content->GetTransformAs<engine::ui::RectTransform>();
    auto* scroll = UiTest::Find("ListSearch")->GetComponent<engine::ui::ScrollRect>();
    std::vector<double> empty, scrolling;
    float scrolled = 0, scrolledUp = 0;
    for (int block = 0; block < 24; ++block) {
        generator->OnSearchResultRetrieved({});
        harness.StepFrames(3);
        for (int i = 0; i < 20; ++i) empty.push_back(Frame(harness));
        generator->OnSearchResultRetrieved(Page(100 + block));
        // Down the list from its top, or back up from its bottom: the rows move every frame.
        const float wheel = block % 2 == 0 ? -1.0f : 1.0f;
        if (wheel > 0) scroll->SetVerticalNormalizedPosition(0.0f);
        harness.StepFrames(3);
        const float before = rect->AnchoredPosition().y;
        for (int i = 0; i < 20; ++i) {
            engine::InputInjector::MouseScroll({0, wheel});
            scrolling.push_back(Frame(harness));
        }
        const float moved = rect->AnchoredPosition().y - before;
        scrolled = std::max(scrolled, moved);
        scrolledUp = std::max(scrolledUp, -moved);
    }
    if (scrolled < 100.0f || scrolledUp < 100.0f) {
        std::fprintf(stderr, "online_bench: the list did not scroll (%.1f down, %.1f up)\n",
                     scrolled, scrolledUp);
        return 1;
    }
    engine::Http::CancelAll();
    ugc.Stop();
    std::printf("online_page_fill_us=%.1f\n", Median(fill));
    std::printf("online_scroll_ratio=%.3f\n", Median(scrolling) / Median(empty));
    return 0;
}
