// DefaultControls: builders of ready-wired standard widgets (canvas, panel, text, button, ...).
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

// Every builder returns the widget's root object, created under `parent`, and names the
// parts as listed so tests and screens can find them. Sizes are canvas units.
class DefaultControls {
public:
    // Canvas + CanvasScaler (scale with screen size, `reference`, match 0.5) + an
    // EventSystem object when none exists.
    static GameObject* CreateCanvas(const std::string& name, Vector2 reference = {1920, 1080},
                                    int sortingOrder = 0);
    // Image stretched over the parent.
    static GameObject* CreatePanel(Transform* parent, const std::string& name = "Panel");
    static GameObject* CreateImage(Transform* parent, const std::string& name = "Image",
                                   Vector2 size = {100, 100});
    static GameObject* CreateText(Transform* parent, const std::string& name,
                                  const std::string& text, int fontSize = 24,
                                  Vector2 size = {160, 30});
    // Parts: "Text" (the label).
    static GameObject* CreateButton(Transform* parent, const std::string& name,
                                    const std::string& label, Vector2 size = {160, 30});
    // Parts: "Background", "Background/Checkmark", "Label".
    static GameObject* CreateToggle(Transform* parent, const std::string& name,
                                    const std::string& label, Vector2 size = {160, 20});
    // Parts: "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
    static GameObject* CreateSlider(Transform* parent, const std::string& name,
                                    Vector2 size = {160, 20});
    // Parts: "Placeholder", "Text".
    static GameObject* CreateInputField(Transform* parent, const std::string& name,
                                        const std::string& placeholder = "Enter text...",
                                        Vector2 size = {160, 30});
    // Parts: "Label" (caption), "Arrow".
    static GameObject* CreateDropdown(Transform* parent, const std::string& name,
                                      const std::vector<std::string>& options,
                                      Vector2 size = {160, 30});
    // Parts: "Viewport" (RectMask2D), "Viewport/Content" (top-anchored, full width).
    static GameObject* CreateScrollView(Transform* parent, const std::string& name,
                                        Vector2 size = {200, 200});
};

}  // namespace engine::ui
