// NotificationPopup: a panel that slides and fades in with a message, then hides after a delay.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class CanvasGroup;
class RectTransform;
class Text;

// Runs on unscaled time, so it works while the game is paused. The panel's anchored position
// is its shown position; hidden, it sits `slideOffset` away with alpha 0 and blocks nothing.
class NotificationPopup : public Component {
public:
    // A top-centre panel with a "Message" text.
    static GameObject* Create(Transform* parent, const std::string& name = "Notification",
                              Vector2 size = {600, 80});

    // Shows `message` for `seconds` (after the slide in), replacing any message shown.
    void Show(const std::string& message, float seconds = 2.0f);
    // Starts hiding now.
    void Hide();
    bool IsShowing() const { return state != State::Hidden; }
    std::string Message() const;

    float TransitionSeconds() const { return transitionSeconds; }
    void SetTransitionSeconds(float s) { transitionSeconds = s; }
    Vector2 SlideOffset() const { return slideOffset; }
    void SetSlideOffset(Vector2 o) { slideOffset = o; }
    UiEvent<>& OnHidden() { return onHidden; }

    void Wire(Text* message, CanvasGroup* group);

protected:
    void Awake() override;
    void Update() override;

private:
    enum class State { Hidden, In, Holding, Out };
    void Apply(float shown);  // 0 hidden .. 1 shown
    Ref<Text> message;
    Ref<CanvasGroup> group;
    Vector2 shownPosition;
    bool shownPositionKnown = false;
    Vector2 slideOffset{0.0f, 120.0f};
    float transitionSeconds = 0.25f;
    float holdSeconds = 0.0f;
    float t = 0.0f;
    State state = State::Hidden;
    UiEvent<> onHidden;
};

}  // namespace engine::ui
