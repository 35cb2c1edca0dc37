// Test component that writes every lifecycle callback it receives into a shared event list.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace coretest {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

inline void Note(std::string event) {
    Events().push_back(std::move(event));
}

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string label = "r") : label(std::move(label)) {}

    // Extra behaviour per callback name ("Update", "OnDestroy"...), run after the entry.
    std::map<std::string, std::function<void(Recorder&)>> on;
    std::string label;
    int updates = 0;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override {
        updates++;
        Record("Update");
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const std::string& callback) {
        Note(label + "." + callback);
        auto it = on.find(callback);
        if (it != on.end()) {
            auto action = it->second;  // the action may replace itself
            action(*this);
        }
    }
};

// A fresh event list for each test.
struct EventsReset {
    EventsReset() { Events().clear(); }
    ~EventsReset() { Events().clear(); }
};

}  // namespace coretest
