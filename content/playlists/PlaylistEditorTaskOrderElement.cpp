// PlaylistEditorTaskOrderElement: texts, buttons and the slide.
#include "content/playlists/PlaylistEditorTaskOrderElement.h"

#include "content/playlists/PlaylistEditorUI.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/Format.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Shows one task of the editor's list and passes its button presses to PlaylistEditorUI by index.
// The row does not change the list itself: the editor's MoveTask and DeleteTask rebuild the rows
// and then start the slide on the new ones. Awake hides the two images.
void PlaylistEditorTaskOrderElement::Awake() {
    for (auto* image : {imageCustomized.Get(), imageOnline.Get()})
        if (image) image->GetGameObject()->SetActive(false);
}

void PlaylistEditorTaskOrderElement::SetTask(int index, const GeneralTaskInfo& info) {
    taskInfo = info;
    elementIndex = index;
    // The player sees numbers from 1 while elementIndex counts from 0, so index 0 reads "1".
    if (textIndex) textIndex->SetText(engine::Format("{0}", index + 1));
    if (textTaskName) textTaskName->SetText(info.TaskName());
}

void PlaylistEditorTaskOrderElement::ButtonUp() {
    if (PlaylistEditorUI* editor = PlaylistEditorUI::instance.Get()) editor->MoveTask(elementIndex, -1);
}

void PlaylistEditorTaskOrderElement::ButtonDown() {
    if (PlaylistEditorUI* editor = PlaylistEditorUI::instance.Get()) editor->MoveTask(elementIndex, 1);
}

void PlaylistEditorTaskOrderElement::ButtonDelete() {
    if (PlaylistEditorUI* editor = PlaylistEditorUI::instance.Get()) editor->DeleteTask(elementIndex);
}

void PlaylistEditorTaskOrderElement::StartMovingAnimation(int previousIndexDelta) {
    engine::ui::RectTransform* rect = rectContent.Get();
    if (!rect) return;
    const float d = float(previousIndexDelta);
    // Stops earlier tweens aimed at this rect, which would otherwise write the same anchors as the
    // new ones.
    engine::Tweens::Kill(rect);
    // Both anchors shift by the same amount, so the content keeps its size. A delta of 1 starts
    // them at (0, -1) and (1, 0), one row lower, and they end at (0, 0) and (1, 1).
    rect->SetAnchorMin({0, -d});
    rect->SetAnchorMax({1, 1 - d});
    // The callbacks test this reference because a rebuild can destroy the row in mid-slide.
    engine::Ref<engine::ui::RectTransform> ref(rect);
    engine::Tween::To([ref] { return ref ? ref->AnchorMin() : engine::Vector2{0, 0}; },
                      [ref](engine::Vector2 v) {
                          if (ref) ref->SetAnchorMin(v);
                      },
                      engine::Vector2{0, 0}, TimeMovingAnimation)
        .SetTarget(rect);
    engine::Tween::To([ref] { return ref ? ref->AnchorMax() : engine::Vector2{1, 1}; },
                      [ref](engine::Vector2 v) {
                          if (ref) ref->SetAnchorMax(v);
                      },
                      engine::Vector2{1, 1}, TimeMovingAnimation)
        .SetTarget(rect);
}
