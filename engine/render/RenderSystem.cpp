// The render step: cameras by depth with their renderers and particles, then the UI, then
// pending screenshots.
#include "engine/render/RenderSystem.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/internal/AssetIds.h"

namespace engine {
namespace {

// Draws a frame in two halves. BeginFrameAndDraw3D gathers lights and mesh renderers, draws the
// shadow casters and each camera's pass and publishes the statistics; FinishFrame ends the
// backend's frame, saves the queued screenshots and runs the after-render listeners. The frameOpen
// flag ties them together: DrawUi has an effect only while it is set, and FinishFrame returns at
// once when it is not. EnsureInstalled registers both halves as Render hooks, while RenderFrame
// calls them directly one after the other.
constexpr int kDrawOrder = 0;
constexpr int kFinishOrder = 1000;  // after the UI's Render hook (order 100)

struct RenderState {
    std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>();
    RenderStats stats;
    std::vector<std::string> pendingScreenshots;
    std::vector<std::pair<int, std::function<void()>>> afterRender;
    int nextListenerId = 1;
    bool installed = false;
    bool frameOpen = false;
};

// Never destroyed: assets freed during static destruction still find a backend to tell.
RenderState& R() {
    static auto* state = new RenderState();
    return *state;
}

struct Plane {
    Vector3 n;
    float d;
};

// The six planes of a view-projection matrix (column vectors), normals pointing inside.
std::array<Plane, 6> FrustumPlanes(const Matrix4x4& m) {
    std::array<Plane, 6> planes;
    auto row = [&](int r) { return Vector4(m(r, 0), m(r, 1), m(r, 2), m(r, 3)); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside the clip volume when each of x, y and z lies between -w and w. Each clip
    // coordinate is the dot product of a matrix row with the point, so row 3 plus or minus another
    // row gives one plane. With the identity matrix, r3 + r0 is (1, 0, 0, 1), meaning x + 1 >= 0,
    // the side x >= -1.
    Vector4 combos[6] = {
        {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w},
        {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
        {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w},
        {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
        {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w},
        {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w},
    };
    for (int i = 0; i < 6; ++i) {
        Vector3 n(combos[i].x, combos[i].y, combos[i].z);
        // Dividing by the normal's length turns Dot(n, c) + d into a true distance, which
        // SphereVisible can compare with a radius. The fallback to 1 avoids a division by zero for
        // a degenerate matrix.
        float len = n.Magnitude();
        if (len < 1e-12f) len = 1;
        planes[size_t(i)] = {n / len, combos[i].w / len};
    }
    return planes;
}

// Rejects a sphere only if it lies wholly behind one plane: with radius 2, a centre at distance
// -1.5 is kept and one at -2.5 is dropped. A sphere outside near a corner can pass all six tests,
// which costs a needless draw but never hides a visible object.
bool SphereVisible(const std::array<Plane, 6>& planes, Vector3 c, float radius) {
    for (const Plane& p : planes)
        if (Vector3::Dot(p.n, c) + p.d < -radius) return false;
    return true;
}

struct Drawable {
    MeshDraw draw;
    Bounds bounds;
    int layer = 0;
    int queue = 2000;
    bool visibleInPass = true;  // ShadowsOnly renderers cast but are not drawn
};

// Scratch lists of a frame, kept so that a frame of an unchanged scene allocates nothing.
struct FrameScratch {
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    Lighting lighting;
    std::vector<Drawable> drawables;
    std::vector<MeshDraw> casters;
    std::vector<std::pair<float, const Drawable*>> opaque, transparent;
};

FrameScratch& Scratch() {
    static auto* scratch = new FrameScratch();
    return *scratch;
}

CameraPass MakePass(const Camera& cam) {
    CameraPass pass;
    Rect r = cam.PixelRect();
    pass.x = int(std::lround(r.x));
    pass.y = int(std::lround(r.y));
    // A camera rectangle that rounds to nothing still gets one pixel, so a width of 0.3 becomes 1
    // and the pass is never empty.
    pass.width = std::max(1, int(std::lround(r.width)));
    pass.height = std::max(1, int(std::lround(r.height)));
    pass.clearFlags = cam.clearFlags;
    pass.clearColor = cam.clearFlags == CameraClearFlags::Skybox ? RenderSettings::SkyColor()
                                                                 : cam.backgroundColor;
    pass.view = cam.WorldToCameraMatrix();
    pass.projection = cam.ProjectionMatrix();
    Transform* t = cam.GetTransform();
    pass.position = t->Position();
    pass.right = t->Right();
    pass.up = t->Up();
    return pass;
}

// Refills the caller's lists in place, so their storage is reused from frame to frame. The order
// in which ActiveLights returns the lights matters: the first directional one becomes the main
// light.
void GatherLighting(Lighting& lighting, std::vector<Light*>& lights) {
    lighting.lights.clear();
    lighting.shadows = false;
    lighting.ambient = RenderSettings::AmbientLight();
    bool shadowsAllowed = QualitySettings::Shadows() != ShadowQuality::Disable;
    int budget = QualitySettings::PixelLightCount();
    Light::ActiveLights(lights);
    for (Light* l : lights) {
        if (l->type != LightType::Directional) continue;
        // Other light types are skipped before this test and so use up no budget. A pixel light
        // count of 0 still lets one directional light through.
        if (int(lighting.lights.size()) >= std::max(budget, 1)) break;  // the main light always
        DirectionalLightData d;
        d.direction = l->GetTransform()->Forward().Normalized();
        d.color = l->color * std::max(l->intensity, 0.0f);
        // The list is empty only for the first directional light. If that one casts no shadows, a
        // later light does not take its place and the frame has no shadow pass.
        d.shadows = shadowsAllowed && l->shadows != LightShadows::None &&
                    lighting.lights.empty();  // the main light casts
        lighting.shadows = lighting.shadows || d.shadows;
        lighting.lights.push_back(d);
    }
}

}  // namespace

namespace detail {

// Ids start at 1, so 0 is not handed out. The atomic counter keeps two threads from getting the
// same id.
uint64_t NextAssetId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

void ReleaseMeshOnBackend(uint64_t id) {
    R().backend->ReleaseMesh(id);
}
void ReleaseTextureOnBackend(uint64_t id) {
    R().backend->ReleaseTexture(id);
}

void CaptureScreenshotAfterRender(const std::string& path) {
    R().pendingScreenshots.push_back(path);
}

}  // namespace detail

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // The member is never null, so callers use it without a check. The assignment destroys the
    // previous backend, so a reference obtained from Backend() must not be kept across this call.
    R().backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    EnsureInstalled();
}

RenderBackend& RenderSystem::Backend() {
    return *R().backend;
}

void RenderSystem::DrawUi(ImDrawData* data) {
    auto& r = R();
    if (!r.frameOpen || !data) return;
    // Adds to the statistics that BeginFrameAndDraw3D has already published, so several UI draws
    // in one frame are summed.
    r.stats.uiDrawLists += data->CmdListsCount;
    r.backend->DrawUi(data);
}

void* RenderSystem::UiTextureId(const Texture2D& texture) {
    return R().backend->UiTextureId(texture);
}

void RenderSystem::InvalidateUiFontAtlas() {
    R().backend->InvalidateUiFontAtlas();
}

const RenderStats& RenderSystem::LastFrameStats() {
    return R().stats;
}

int RenderSystem::AddAfterRenderListener(std::function<void()> listener) {
    int id = R().nextListenerId++;
    R().afterRender.emplace_back(id, std::move(listener));
    return id;
}

void RenderSystem::RemoveAfterRenderListener(int id) {
    std::erase_if(R().afterRender, [id](const auto& l) { return l.first == id; });
}

void RenderSystem::EnsureInstalled() {
    auto& r = R();
    if (r.installed) return;
    // Stays set for good, because the reset listener below puts the hooks back itself. A second
    // pass through this code would register the hooks twice and draw every frame twice.
    r.installed = true;
    auto addHooks = [] {
        Frame::AddHook(FramePhase::Render, BeginFrameAndDraw3D, kDrawOrder);
        Frame::AddHook(FramePhase::Render, FinishFrame, kFinishOrder);
    };
    addHooks();
    // An engine reset clears every hook and the frame's numbers; the backend and the listeners
    // stay, as they belong to the platform.
    Runtime::AddResetListener([addHooks] {
        R().stats = RenderStats();
        R().pendingScreenshots.clear();
        R().frameOpen = false;
        addHooks();
    });
}

void RenderSystem::RenderFrame() {
    BeginFrameAndDraw3D();
    FinishFrame();
}

void RenderSystem::BeginFrameAndDraw3D() {
    auto& r = R();
    if (r.frameOpen) FinishFrame();  // never two frames open at once
    r.frameOpen = true;
    RenderBackend& backend = *r.backend;
    // Counted in a local and published at the end, so LastFrameStats keeps the previous frame's
    // numbers while the cameras draw. Publishing also sets uiDrawLists back to 0 before the UI
    // adds to it.
    RenderStats stats;

    backend.BeginFrame(Screen::Width(), Screen::Height(), QualitySettings::AntiAliasing());
    FrameScratch& scratch = Scratch();
    std::vector<Camera*>& cameras = scratch.cameras;
    Camera::AllCameras(cameras);
    Lighting& lighting = scratch.lighting;
    GatherLighting(lighting, scratch.lights);

    std::vector<Drawable>& drawables = scratch.drawables;
    // Entries from the last frame hold raw pointers that may be stale by now, so they are dropped
    // before anything reads them.
    drawables.clear();
    for (Renderer* renderer : Renderer::All()) {
        auto* mr = dynamic_cast<MeshRenderer*>(renderer);
        if (!mr || !mr->IsActiveAndEnabled() || mr->IsDestroyRequested()) continue;
        auto mesh = mr->GetMesh();
        auto material = mr->SharedMaterial();
        if (!mesh || !material || mesh->triangles.empty()) continue;
        Drawable d;
        // The local handles end with this iteration and the draw keeps plain pointers, so the mesh
        // and material must stay owned elsewhere until the frame's passes are drawn.
        d.draw.mesh = mesh.get();
        d.draw.material = material.get();
        d.draw.model = mr->GetTransform()->LocalToWorldMatrix();
        d.draw.castShadows = mr->shadowCastingMode != ShadowCastingMode::Off;
        d.draw.receiveShadows = mr->receiveShadows;
        d.visibleInPass = mr->shadowCastingMode != ShadowCastingMode::ShadowsOnly;
        d.bounds = mr->WorldBounds();
        d.layer = mr->GetGameObject()->Layer();
        d.queue = material->renderQueue;
        drawables.push_back(d);
    }

    // The shadow pass is built around one camera, the main one or else the first in the list, so
    // front() needs a list that is not empty.
    if (!cameras.empty() && lighting.shadows) {
        // Casters are not tested against a frustum or a culling mask, since an object outside the
        // view can still throw a shadow into it.
        std::vector<MeshDraw>& casters = scratch.casters;
        casters.clear();
        for (const Drawable& d : drawables)
            if (d.draw.castShadows) casters.push_back(d.draw);
        Camera* main = Camera::Main();
        backend.DrawShadowCasters(lighting, casters, MakePass(main ? *main : *cameras.front()));
    }

    for (Camera* cam : cameras) {
        CameraPass pass = MakePass(*cam);
        backend.BeginCamera(pass, lighting);
        ++stats.cameras;
        // The product takes world positions to clip space, so the planes come out in world space
        // and can be tested against the world bounds directly.
        auto planes = FrustumPlanes(pass.projection * pass.view);
        auto& opaque = scratch.opaque;
        auto& transparent = scratch.transparent;
        opaque.clear();
        transparent.clear();
        for (const Drawable& d : drawables) {
            // Masking with 31 keeps the shift within the 32 bits of the mask. Layer 3 tests the
            // bit with value 8.
            if (!d.visibleInPass || !(cam->cullingMask & (1 << (d.layer & 31)))) continue;
            // The bounding box is tested as a sphere around its centre; extents of (3, 4, 0) give
            // a radius of 5.
            if (!SphereVisible(planes, d.bounds.center, d.bounds.extents.Magnitude())) continue;
            // The squared distance sorts the same way as the distance and saves a square root. The
            // lists store pointers into drawables, which must therefore not grow or shrink until
            // the camera loop is over.
            float dist = (d.bounds.center - pass.position).SqrMagnitude();
            (d.queue >= 3000 ? transparent : opaque).emplace_back(dist, &d);
        }
        // Opaque front to back, so hidden fragments fail the depth test before they are
        // shaded; equally far ones by material, so the backend keeps its uploads. Transparent
        // back to front. Ties keep the renderers' order: the drawables' addresses rise in it,
        // so a plain sort with them last orders as a stable sort would, without its buffer.
        std::sort(opaque.begin(), opaque.end(), [](auto& a, auto& b) {
            // The queue outranks distance: a draw in queue 2450 comes after all those in queue
            // 2000, even when it is nearer.
            if (a.second->queue != b.second->queue) return a.second->queue < b.second->queue;
            if (a.first != b.first) return a.first < b.first;
            if (a.second->draw.material != b.second->draw.material)
                return std::less<const Material*>()(a.second->draw.material,
                                                    b.second->draw.material);
            return std::less<const Drawable*>()(a.second, b.second);
        });
        std::sort(transparent.begin(), transparent.end(), [](auto& a, auto& b) {
            if (a.second->queue != b.second->queue) return a.second->queue < b.second->queue;
            if (a.first != b.first) return a.first > b.first;
            return std::less<const Drawable*>()(a.second, b.second);
        });
        for (auto& [dist, d] : opaque) backend.DrawMesh(d->draw);
        for (auto& [dist, d] : transparent) backend.DrawMesh(d->draw);
        stats.meshDraws += int(opaque.size() + transparent.size());
        // Particles follow all the meshes of the camera, in the order of All(), without sorting by
        // distance or a frustum test. A system without a material passes null on to the backend.
        for (ParticleSystem* ps : ParticleSystem::All()) {
            if (!ps->IsActiveAndEnabled() || ps->Particles().empty()) continue;
            if (!(cam->cullingMask & (1 << (ps->GetGameObject()->Layer() & 31)))) continue;
            backend.DrawParticles(ps->Particles(), ps->material.get());
            ++stats.particleDraws;
        }
        backend.EndCamera();
    }
    if (cameras.empty()) {
        // Nothing looks at the world: the screen is black under the UI.
        CameraPass pass;
        pass.width = Screen::Width();
        pass.height = Screen::Height();
        pass.clearFlags = CameraClearFlags::SolidColor;
        pass.clearColor = Color::black();
        // Beginning and ending a pass with no draws between them is enough to clear the screen. It
        // is not counted, so stats.cameras stays 0.
        backend.BeginCamera(pass, lighting);
        backend.EndCamera();
    }

    stats.blurAmount = BlurEffect::FrameAmount();
    if (stats.blurAmount > 0) backend.ApplyBlur(stats.blurAmount);
    backend.PrepareUi();
    r.stats = stats;
}

void RenderSystem::FinishFrame() {
    auto& r = R();
    if (!r.frameOpen) return;
    // Closed before the listeners run, so a listener that calls DrawUi is ignored and one that
    // starts a new frame does not come back into this one.
    r.frameOpen = false;
    r.backend->EndFrame();

    // Taken out of the queue first, so a request made by a listener waits for the next frame. The
    // clear() gives the moved-from vector a definite empty state. Saving comes after EndFrame
    // because it reads back the finished image.
    auto shots = std::move(r.pendingScreenshots);
    r.pendingScreenshots.clear();
    for (const std::string& path : shots) ScreenCapture::SaveLastFrame(path);
    // The copy lets a listener add or remove listeners while the loop runs.
    auto listeners = r.afterRender;
    for (auto& [id, l] : listeners) l();
}

}  // namespace engine
