// MissionListElement: description, progress, reward, tick and bar of one mission.
#include "menus/missions/MissionListElement.h"

#include "engine/l10n/Format.h"
#include "menus/missions/Mission.h"

// Fills one row of the list from a mission. The description goes through a localisation binding,
// found or added on first use, whose listener formats the text again when the string changes; the
// other parts are set once per SetMission call.
engine::LocalizeStringEvent* MissionListElement::Binding() {
    if (!localize) {
        localize = GetGameObject()->GetComponent<engine::LocalizeStringEvent>();
        if (!localize) localize = GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
    }
    return localize.Get();
}

void MissionListElement::SetMission(const Mission& mission) {
    engine::LocalizeStringEvent* binding = Binding();
    // A row can be given another mission, and the listener left from the previous one would still
    // write its goal.
    binding->RemoveAllUpdateListeners();
    binding->SetStringReference(
        engine::LocalizedString("GameText_Mission", mission.missionDescription));
    int goal = mission.progressCount;
    // The listener outlives this call, so it captures a Ref and the goal by value, not the mission
    // reference.
    engine::Ref<engine::ui::Text> description = textDescription;
    binding->AddUpdateListener([description, goal](const std::string& format) {
        if (description) description->SetText(engine::Format(format, goal));
    });
    binding->RefreshString();

    if (textProgress)
        textProgress->SetText(
            engine::Format("{0} / {1}", mission.currentProgress, mission.progressCount));
    if (textCoin) textCoin->SetText(engine::Format("{0}", mission.reward));
    if (imageCheck) imageCheck->GetGameObject()->SetActive(mission.completed);
    if (imageProgressSlider) {
        engine::Transform* t = imageProgressSlider->GetTransform();
        engine::Vector3 scale = t->LocalScale();
        // Progress 2 of 5 gives a horizontal scale of 0.4.
        scale.x = mission.ProgressRate();
        t->SetLocalScale(scale);
    }
}
