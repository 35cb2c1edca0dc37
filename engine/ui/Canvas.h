// Canvas: the root of a UI tree drawn over the screen, ordered against other canvases.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay };

// A root canvas sizes its RectTransform to the screen divided by its scale factor (from a
// CanvasScaler on the same object, else 1), with scale = scale factor and the pivot at the
// screen centre. Canvases draw in ascending sortingOrder (ties: the order they were enabled),
// each tree in hierarchy order; later drawn is on top. A nested canvas draws with its parent
// unless it overrides sorting.
class Canvas : public Component {
public:
    Canvas() = default;
    ~Canvas() override;

    RenderMode GetRenderMode() const { return RenderMode::ScreenSpaceOverlay; }
    void SetRenderMode(RenderMode) {}
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool v) { overrideSorting = v; }

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Screen pixels per canvas unit (of the root canvas).
    float ScaleFactor() const;
    RectTransform* GetRectTransform() const;

    // Applies the screen size and scale to every root canvas and runs layout (layout groups,
    // size fitters). Runs by itself each frame before pointer events and before drawing.
    static void ForceUpdateCanvases();
    // Enabled canvases in the order they draw (root canvases and those overriding sorting).
    static std::vector<Canvas*> DrawOrder();

    // Root-canvas upkeep: size, position and scale from the screen.
    void ApplyScreen();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdates() const override { return false; }

private:
    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1.0f;
    long enableSerial = 0;
    friend class UiSystem;
};

}  // namespace engine::ui
