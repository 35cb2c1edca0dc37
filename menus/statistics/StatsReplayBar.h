// StatsReplayBar: one row of the replay tab: time, task, score, accuracy; watch, favourite,
// delete.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "game/results/ReplayMetadata.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class TaskBase;

class StatsReplayBar : public engine::Component {
public:
    static constexpr const char* TaskNotFound = "###NOT FOUND###";

    // Editor-set.
    engine::Ref<engine::ui::Text> textTime, textTaskName, textScore, textAccuracy;
    engine::Ref<engine::ui::Image> imageFavorite;
    engine::Ref<engine::ui::Button> buttonReplay;
    engine::ui::SpritePtr spriteHeart, spriteHeartFilled;

    ~StatsReplayBar() override;

    // Fills the row; a corrupted replay removes its row instead.
    void Initialize(const ReplayMetadata& metadata);
    // Watches the replay in "Play".
    void ButtonReplayStart();
    // Flips the favourite mark and renames the file; nothing when the file is gone.
    void ButtonFavorite();
    // Asks first; "Yes" deletes the file and rebuilds the list.
    void ButtonDelete();

    const ReplayMetadata& Metadata() const { return metadata; }
    const std::shared_ptr<TaskBase>& Task() const { return task; }

protected:
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

private:
    void ShowHeart();
    void RemoveNameSetter();

    ReplayMetadata metadata;
    std::shared_ptr<TaskBase> task;
    int nameSetterId = -1;
};
