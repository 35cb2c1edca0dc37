// UiTest: finding, clicking and reading UI objects by name in headless tests.
#include "engine/ui/UiTest.h"

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// The parts are views into the caller's string, so they must not outlive it. There is at least one
// part even for an empty path, which lets Find read parts[0] unchecked. "Panel/Ok" gives "Panel"
// and "Ok"; "Panel/" gives "Panel" and an empty name.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// An InputField is asked first, so its own text wins over any Text on the object or below it, and
// `displayed` makes no difference to it. A null object gives an empty string, so the result of
// Find can be passed straight in.
std::string TextOfObject(GameObject* go, bool displayed) {
    if (!go) return {};
    if (auto* f = go->GetComponent<InputField>()) return f->GetText();
    Text* t = go->GetComponent<Text>();
    if (!t) t = go->GetComponentInChildren<Text>();
    if (!t) return {};
    return displayed ? t->DisplayedText() : t->GetText();
}

}  // namespace

GameObject* UiTest::Find(std::string_view nameOrPath) {
    auto parts = Split(nameOrPath);
    // Each active object named like the first part is tried as a starting point; when the rest of
    // the path fails below it, the search moves on to the next. Within one level only the first
    // active child of that name is followed, so a same-named sibling further on is not tried.
    for (GameObject* go : GameObject::AllObjects()) {
        if (!go->ActiveInHierarchy() || go->Name() != parts[0]) continue;
        Transform* t = go->GetTransform();
        for (size_t i = 1; t && i < parts.size(); ++i) {
            Transform* next = nullptr;
            for (Transform* c : t->Children())
                if (c->GetGameObject()->Name() == parts[i] &&
                    c->GetGameObject()->ActiveInHierarchy()) {
                    next = c;
                    break;
                }
            t = next;
        }
        if (t) return t->GetGameObject();
    }
    return nullptr;
}

Vector2 UiTest::CenterOf(const GameObject* go) {
    if (!go) return {};
    // Layout must run before the corners are read, or changes made since the last frame would give
    // an old position.
    UiSystem::UpdateLayout();
    auto* rt = go->GetTransformAs<RectTransform>();
    if (!rt) return Vector2(go->GetTransform()->Position());
    auto c = rt->GetWorldCorners();
    Vector3 mid = (c[0] + c[2]) * 0.5f;
    return {mid.x, mid.y};
}

Vector2 UiTest::CenterOf(std::string_view nameOrPath) {
    return CenterOf(Find(nameOrPath));
}

void UiTest::EnsureEventSystem() {
    if (EventSystem::Current()) return;
    // An existing event system is switched on before another is made; one that still does not
    // become current leads to a new object.
    if (auto* es = GameObject::FindObjectOfType<EventSystem>(true)) {
        es->GetGameObject()->SetActive(true);
        es->SetEnabled(true);
        if (EventSystem::Current()) return;
    }
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

bool UiTest::ClickAt(Vector2 p, float frameSeconds) {
    EnsureEventSystem();
    InputInjector::SetMousePresent(true);
    InputInjector::MouseMove(p);
    InputInjector::MouseButton(0, true);
    // Press and release each get a frame of their own, so the UI sees the button down before it
    // sees it up.
    Frame::Run(frameSeconds);
    InputInjector::MouseButton(0, false);
    Frame::Run(frameSeconds);
    return true;
}

bool UiTest::Click(std::string_view nameOrPath, float frameSeconds) {
    GameObject* go = Find(nameOrPath);
    if (!go) return false;
    return ClickAt(CenterOf(go), frameSeconds);
}

bool UiTest::ClickDirect(std::string_view nameOrPath) {
    GameObject* go = Find(nameOrPath);
    if (!go) return false;
    EnsureEventSystem();
    Vector2 p = CenterOf(go);
    EventSystem* es = EventSystem::Current();
    es->ProcessPointer(-1, p, true, false);
    // Fetched again because handlers run by the press may have removed or replaced the current
    // event system.
    if ((es = EventSystem::Current())) es->ProcessPointer(-1, p, false, true);
    return true;
}

void UiTest::Drag(Vector2 from, Vector2 to, int steps, float frameSeconds) {
    EnsureEventSystem();
    // Keeps the division below from being by zero.
    if (steps < 1) steps = 1;
    InputInjector::SetMousePresent(true);
    InputInjector::MouseMove(from);
    InputInjector::MouseButton(0, true);
    Frame::Run(frameSeconds);
    for (int i = 1; i <= steps; ++i) {
        // With 5 steps from x = 0 to x = 100 the pointer visits 20, 40, 60, 80 and 100, landing
        // exactly on `to` before the release.
        InputInjector::MouseMove(Vector2::Lerp(from, to, float(i) / float(steps)));
        Frame::Run(frameSeconds);
    }
    InputInjector::MouseButton(0, false);
    Frame::Run(frameSeconds);
}

bool UiTest::IsTopMostAtCenter(std::string_view nameOrPath) {
    GameObject* go = Find(nameOrPath);
    if (!go) return false;
    auto hits = EventSystem::RaycastAll(CenterOf(go));
    if (hits.empty()) return false;
    GameObject* top = hits.front().gameObject.Get();
    // A descendant counts too, since a label inside a button can be the first thing hit.
    return top && (top == go || top->GetTransform()->IsChildOf(go->GetTransform()));
}

std::string UiTest::TextOf(std::string_view nameOrPath) {
    return TextOfObject(Find(nameOrPath), false);
}

std::string UiTest::DisplayedTextOf(std::string_view nameOrPath) {
    return TextOfObject(Find(nameOrPath), true);
}

}  // namespace engine::ui
