// Camera projection, viewport conversions and the camera list.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Cameras add themselves to a shared registry on construction and leave it on destruction, and the
// camera lookups filter that list by IsLive. The conversions chain world, viewport and screen
// space, with PixelRect linking the last two. Viewport x and y run 0 to 1 across the camera's
// rectangle, while z carries the distance ahead of the camera in world units. Nothing is cached,
// so each call uses the current transform, screen size and settings.
std::vector<Camera*>& Registry() {
    static auto* cameras = new std::vector<Camera*>();  // outlives static destruction
    return *cameras;
}

bool IsLive(const Camera* c) {
    // A camera awaiting destruction is still registered until its destructor runs, so it is
    // filtered out here.
    return c->IsActiveAndEnabled() && !c->IsDestroyRequested() &&
           !c->GetGameObject()->IsDestroyRequested();
}

}  // namespace

Camera::Camera() {
    Registry().push_back(this);
    RenderSystem::EnsureInstalled();
}

Camera::~Camera() {
    std::erase(Registry(), this);
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    AllCameras(out);
    return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    // The caller's vector is refilled, so reusing it avoids a new allocation once it is large
    // enough.
    out.clear();
    for (Camera* c : Registry())
        if (IsLive(c)) out.push_back(c);
    // By depth, equal depths in registration order; an insertion sort needs no buffer.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j)
            std::swap(out[j], out[j - 1]);
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!IsLive(c)) continue;
        // The first live tagged camera wins. Without one, the earliest registered live camera is
        // used, whatever its depth.
        if (c->GetGameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Rect Camera::PixelRect() const {
    float sw = float(Screen::Width()), sh = float(Screen::Height());
    // Parts outside the screen are cut off, not shifted: x 0.5 with width 1 on a 1920 pixel screen
    // covers 960 to 1920.
    float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
    float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect::MinMax(x0 * sw, y0 * sh, x1 * sw, y1 * sh);
}

int Camera::PixelWidth() const {
    // At least 1, even when the rectangle is empty.
    return std::max(1, int(std::lround(PixelRect().width)));
}
int Camera::PixelHeight() const {
    return std::max(1, int(std::lround(PixelRect().height)));
}

float Camera::Aspect() const {
    if (aspectOverride > 0) return aspectOverride;
    Rect r = PixelRect();
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
    // 0 means no override, so zero, negative, NaN and infinite values return to the viewport's own
    // aspect.
    aspectOverride = aspect > 0 && std::isfinite(aspect) ? aspect : 0;
}
void Camera::ResetAspect() {
    aspectOverride = 0;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    Transform* t = GetTransform();
    // Unit scale keeps the object's own scale out of the view. The z flip below is needed because
    // the camera looks along its local +z, while eye space looks along -z.
    Matrix4x4 camToWorld = Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::one());
    return Matrix4x4::Scale({1, 1, -1}) * camToWorld.Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    // The limits keep near above 0, far beyond near and the angle below 180 degrees, where the
    // projection would break down.
    float n = std::max(nearClipPlane, 1e-5f);
    float f = std::max(farClipPlane, n + 1e-4f);
    float fov = std::clamp(fieldOfView, 1e-4f, 179.0f);
    return Matrix4x4::Perspective(fov, Aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    Vector4 eye = WorldToCameraMatrix() * Vector4(p, 1.0f);
    Vector4 clip = ProjectionMatrix() * eye;
    float depthAhead = -eye.z;
    // A point level with the camera has w near 0, so the viewport's centre is returned instead of
    // dividing by it.
    if (std::fabs(clip.w) < 1e-12f) return {0.5f, 0.5f, depthAhead};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, depthAhead};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = PixelRect();
    float w = r.width > 0 ? r.width : 1.0f, h = r.height > 0 ? r.height : 1.0f;
    return {(s.x - r.x) / w, (s.y - r.y) / h, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    return ViewportToScreenPoint(WorldToViewportPoint(p));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float tanHalf = std::tan(std::clamp(fieldOfView, 1e-4f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    float z = v.z;
    // z is the depth along the view direction, not the distance to the point. With a 90 degree
    // field of view and aspect 2, viewport (1, 0.5, 10) gives local (20, 0, 10).
    Vector3 local((v.x * 2 - 1) * z * tanHalf * Aspect(), (v.y * 2 - 1) * z * tanHalf, z);
    Transform* t = GetTransform();
    return t->Position() + t->Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    // The ray starts on the near plane, and a second point one unit deeper gives its direction.
    Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

float Camera::HorizontalToVerticalFieldOfView(float horizontalDeg, float aspect) {
    if (!(aspect > 0)) return horizontalDeg;
    // Aspect scales the tangent of the half angle, not the angle: 90 degrees at aspect 2 gives tan
    // 45 / 2 = 0.5, so about 53.1 degrees.
    float half = std::tan(horizontalDeg * Mathf::Deg2Rad * 0.5f) / aspect;
    return 2.0f * std::atan(half) * Mathf::Rad2Deg;
}

float Camera::VerticalToHorizontalFieldOfView(float verticalDeg, float aspect) {
    // A zero, negative or NaN aspect returns the angle unchanged.
    if (!(aspect > 0)) return verticalDeg;
    float half = std::tan(verticalDeg * Mathf::Deg2Rad * 0.5f) * aspect;
    return 2.0f * std::atan(half) * Mathf::Rad2Deg;
}

}  // namespace engine
