// UiEvent: listeners added, removed by id and changed while the event is invoked.
#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::ui {
namespace {

// Listeners edit the event's list from inside their own calls, and the recorded calls show which
// Invoke an edit first affects.
TEST(UiEventTest, ListenersMayRemoveThemselvesAndOthersDuringInvoke) {
    UiEvent<int> e;
    std::vector<std::string> calls;
    // Captured by reference, because each id exists only once its AddListener has returned.
    int selfId = 0, laterId = 0;
    selfId = e.AddListener([&](int v) {
        calls.push_back("self" + std::to_string(v));
        e.RemoveListener(selfId);
    });
    e.AddListener([&](int v) {
        calls.push_back("remover" + std::to_string(v));
        e.RemoveListener(laterId);
        // A listener added during a pass waits for the next one: "added1" never appears, and
        // Invoke(2) records one "added2" although it adds another listener.
        e.AddListener([&](int w) { calls.push_back("added" + std::to_string(w)); });
    });
    laterId = e.AddListener([&](int v) { calls.push_back("later" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "remover1"}));
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover2", "added2"}));
    e.RemoveAllListeners();
    calls.clear();
    e.Invoke(3);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace engine::ui
