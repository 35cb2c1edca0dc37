// TrainingTaskRow and TrainingTaskRowList: one selectable task row and a list that stacks rows.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui
class TaskBase;

class TrainingTaskRow : public engine::Component {
public:
    using SelectedHandler = std::function<void(std::shared_ptr<TaskBase>)>;

    // Editor-set.
    engine::Ref<engine::ui::Text> textTaskName;
    engine::Ref<engine::GameObject> imageLightBackground;
    engine::Ref<engine::GameObject> imageSelectedBackground;
    engine::Ref<engine::GameObject> textNew;
    engine::Color selected{1, 0.85f, 0.3f, 1};
    engine::Color notSelected{1, 1, 1, 1};

    // Stores the task and the handler; odd indices get the light background.
    void Initialize(std::shared_ptr<TaskBase> backingData, int index, SelectedHandler onSelected);
    // Calls the handler first, then shows the row selected.
    void Select();
    // Shows the row unselected; calls nothing.
    void Deselect();

    const std::shared_ptr<TaskBase>& BackingData() const { return backingData; }
    bool IsSelected() const { return isSelected; }
    engine::ui::RectTransform* Rect() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<TaskBase> backingData;
    SelectedHandler onSelected;
    bool isSelected = false;
    bool listening = false;
    int nameSetterId = -1;
};

class TrainingTaskRowList : public engine::Component {
public:
    // Editor-set: the parent of the rows.
    engine::Ref<engine::ui::RectTransform> contentParent;

    // A new row from the template, placed below the last one.
    TrainingTaskRow* AddElement(const engine::Prefab& rowTemplate);
    const std::vector<engine::Ref<TrainingTaskRow>>& Elements() const { return elements; }
    // Scrolls the content so the row is visible; a row of another list is logged and ignored.
    void SetContentVisible(engine::ui::RectTransform* contentRect);

protected:
    bool WantsUpdates() const override { return false; }

private:
    std::vector<engine::Ref<TrainingTaskRow>> elements;
    float contentHeight = 0;
};
