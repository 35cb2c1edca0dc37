// TitleCamera: rotation (0, angle, 0).
#include "menus/title/TitleCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void TitleCamera::Update() {
    // Kept in 0..360 so that float precision holds however long the menu stays open.
    angle = std::fmod(angle + speed * engine::Time::DeltaTime(), 360.0f);
    GetTransform()->SetLocalEulerAngles({0.0f, angle, 0.0f});
}
