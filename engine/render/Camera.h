// Camera: a view into the world (perspective), with viewport, clear and projection helpers.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/physics/Ray.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// World space is left-handed (x right, y up, z forward); the camera looks along its forward.
// Screen points are pixels from the bottom-left corner of the screen; viewport points are
// 0..1 across the camera's own viewport. In both, z is the distance in world units in front of
// the camera, measured along its forward.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Rect rect{0, 0, 1, 1};  // normalized viewport
    float depth = 0.0f;     // cameras draw in increasing depth
    int cullingMask = -1;   // layers drawn (bit per layer)

    // The enabled camera whose object is tagged "MainCamera", else the first enabled camera;
    // null when there is none.
    static Camera* Main();
    // Enabled cameras on active objects, by depth, then creation order.
    static std::vector<Camera*> AllCameras();
    // The same into `out` (cleared first), which keeps its storage from frame to frame.
    static void AllCameras(std::vector<Camera*>& out);

    // Width over height of the pixel viewport, unless set explicitly.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect();
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    // OpenGL conventions: the view matrix flips z so that the view looks down -z.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 screenPoint) const;
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;

    // Field-of-view conversions, all angles in degrees; aspect = width / height.
    static float HorizontalToVerticalFieldOfView(float horizontalDeg, float aspect);
    static float VerticalToHorizontalFieldOfView(float verticalDeg, float aspect);

protected:
    bool WantsUpdates() const override { return false; }

private:
    float aspectOverride = 0.0f;  // 0: from the pixel viewport
};

}  // namespace engine
