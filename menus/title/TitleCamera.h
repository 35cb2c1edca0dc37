// TitleCamera: turns the title screen's backdrop camera slowly about the vertical axis.
#pragma once

#include "engine/core/Component.h"

class TitleCamera : public engine::Component {
public:
    float speed = 4.0f;  // degrees per second

protected:
    void Update() override;

private:
    float angle = 0.0f;
};
