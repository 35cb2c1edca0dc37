// Selectable: base of interactive widgets, with colour tints for its visual states.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {

// Holds the settings and the state that interactive widgets share. Three flags record what pointer
// and selection events reported, and CurrentSelectionState combines them with interactability into
// a single state. RefreshState compares that with the last state applied and passes changes to
// DoStateTransition, which derived classes can override. Derived classes that override the
// lifecycle or pointer methods need to call the base versions, as these keep the flags and the
// tint up to date.
class Graphic;

// The colour picked for a state is multiplied by colorMultiplier, alpha included if the colour
// product covers it, and reached over fadeDuration.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Transition { None, ColorTint };

    // The widget's own switch alone; use IsInteractable to include the canvas groups.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool v);
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& c);
    Transition GetTransition() const { return transition; }
    void SetTransition(Transition t) { transition = t; }

    SelectionState CurrentSelectionState() const;
    // The raw flag, which can be true while the widget shows Disabled or Selected.
    bool IsPointerInside() const { return pointerInside; }
    bool IsPointerDown() const { return pointerDown; }
    void Select();

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Applies the state's tint to the target graphic.
    virtual void DoStateTransition(SelectionState state);
    void RefreshState();

private:
    bool interactable = true;
    // May be empty: Awake then looks for a Graphic on the same object, and without one no tint is
    // applied.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    Transition transition = Transition::ColorTint;
    bool pointerInside = false;
    bool pointerDown = false;
    bool hasSelection = false;
    SelectionState lastState = SelectionState::Normal;
    // False means lastState cannot be relied on, so the next RefreshState applies its state even
    // if it is the same.
    bool lastStateValid = false;
    // What the canvas groups above allowed, under CanvasGroup::StateVersion.
    mutable bool groupsAllow = true;
    mutable unsigned long groupsVersion = 0;
};

}  // namespace engine::ui
