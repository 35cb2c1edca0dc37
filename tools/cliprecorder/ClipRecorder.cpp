// ClipRecorder: the hidden-window game session, the scripted aimer and the recording loop.
#include "tools/cliprecorder/ClipRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/GameBoot.h"
#include "engine/audio/Audio.h"
#include "engine/core/Frame.h"
#include "engine/core/Random.h"
#include "engine/io/AppPaths.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"
#include "game/play/MainCamera.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetManager.h"

namespace cliprecorder {
namespace {

namespace fs = std::filesystem;
using State = GameController::GameState;

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Turns the view towards the target nearest the crosshair, a share of the remaining angle a
// frame (a quick flick that settles), then stays locked on it, leading a moving target by a
// frame. Fires while the crosshair is on a target: taps with a pause between them, or the
// trigger held for full-auto weapons.
class ClipAimer {
public:
    explicit ClipAimer(bool fullAuto) : fullAuto(fullAuto) {}

    // Before each frame of play.
    void Act() {
        MainCamera* cam = MainCamera::instance.Get();
        GameUI* ui = GameUI::instance.Get();
        GameController* gc = GameController::instance.Get();
        if (!cam || !ui || !gc || !cam->container) return;
        ++framesSinceShot;
        engine::Transform* view = cam->container.Get();
        const engine::Vector3 eye = cam->GetTransform()->Position();
        const engine::Vector3 forward = cam->LookDirection();

        auto targets = TargetManager::ActiveTargets();
        if (std::find(targets.begin(), targets.end(), current) == targets.end()) {
            current = Nearest(targets, eye, forward);
            reactionLeft = current ? kReactionFrames : 0;
            hasLastPoint = false;
        }
        if (current) {
            const engine::Vector3 point = AimPoint(*current);
            // Where the target will be when this frame's shot is resolved.
            engine::Vector3 lead = hasLastPoint ? point + (point - lastPoint) : point;
            lastPoint = point;
            hasLastPoint = true;
            if (reactionLeft > 0) {
                --reactionLeft;
            } else {
                engine::Vector3 wanted = (lead - eye).Normalized();
                engine::Vector3 next =
                    engine::Vector3::Angle(forward, wanted) < kLockDegrees
                        ? wanted
                        : engine::Vector3::Lerp(forward, wanted, kTurnShare).Normalized();
                if (next.SqrMagnitude() > 0.5f)
                    view->SetRotation(engine::Quaternion::LookRotation(next));
            }
        }

        const bool onTarget = CrosshairOnTarget(*cam);
        if (fullAuto) {
            if (onTarget && !holding) ui->ShootButton(0);
            if (!onTarget && holding) ui->ShootButtonUp(0);
            holding = onTarget;
        } else if (onTarget && framesSinceShot >= kFramesBetweenTaps) {
            ui->ShootButton(0);
            ui->ShootButtonUp(0);
            framesSinceShot = 0;
        }
    }

    void Release() {
        if (holding)
            if (GameUI* ui = GameUI::instance.Get()) ui->ShootButtonUp(0);
        holding = false;
    }

private:
    static constexpr float kTurnShare = 0.2f;      // of the remaining angle, each frame
    static constexpr float kLockDegrees = 3.0f;    // closer than this the view follows exactly
    static constexpr int kReactionFrames = 6;      // before turning to a new target
    static constexpr int kFramesBetweenTaps = 10;  // at 60 frames a second

    // The middle of the target's first collider (a bot's body, a ball), else its origin.
    static engine::Vector3 AimPoint(TargetBase& target) {
        auto colliders = target.GetGameObject()->GetComponentsInChildren<engine::Collider>();
        if (!colliders.empty()) return colliders.front()->GetBounds().center;
        return target.GetTransform()->Position();
    }

    static TargetBase* Nearest(const std::vector<TargetBase*>& targets, engine::Vector3 eye,
                               engine::Vector3 forward) {
        TargetBase* best = nullptr;
        float bestAngle = 1e9f;
        for (TargetBase* t : targets) {
            if (!t || !t->GetGameObject()) continue;
            float a = engine::Vector3::Angle(forward, AimPoint(*t) - eye);
            if (a < bestAngle) {
                bestAngle = a;
                best = t;
            }
        }
        return best;
    }

    static bool CrosshairOnTarget(MainCamera& cam) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(cam.GetTransform()->Position(), cam.LookDirection(), hit,
                                        1000.0f, GameController::ShotLayerMask) &&
               GameController::IsTargetHit(hit);
    }

    bool fullAuto;
    TargetBase* current = nullptr;  // compared with the live list only, never followed when gone
    int reactionLeft = 0;
    engine::Vector3 lastPoint;
    bool hasLastPoint = false;
    int framesSinceShot = 1000;
    bool holding = false;
};

constexpr int kSeed = 12345;

// Game frames per clip frame: the game runs near 60 frames a second whatever the clip's rate.
int FramesPerClipFrame(int fps) {
    return std::max(1, int(std::lround(60.0 / fps)));
}

}  // namespace

std::string DefaultClipFolder() {
    return engine::AppPaths::Combine(engine::AppPaths::AssetsPath(), "clips");
}

ClipRecorder::ClipRecorder() = default;

std::unique_ptr<ClipRecorder> ClipRecorder::Create(const ClipSettings& settings,
                                                   std::string* error) {
    if (settings.format.fps <= 0 || settings.seconds <= 0 || settings.renderScale < 1) {
        Fail(error, "the frame rate, length and render scale must be positive");
        return nullptr;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::unique_ptr<ClipRecorder> r(new ClipRecorder());
    r->settings = settings;
    engine::Harness::Options ho;
    ho.frameTime = 1.0f / float(settings.format.fps * FramesPerClipFrame(settings.format.fps));
    r->harness = std::make_unique<engine::Harness>(ho);
    engine::Audio::Initialize(engine::AudioBackend::Null);

    engine::WindowOptions wo;
    wo.title = "Clip Recorder";
    wo.width = settings.format.width * settings.renderScale;
    wo.height = settings.format.height * settings.renderScale;
    wo.resizable = false;
    wo.hidden = true;
    std::string why;
    r->window = engine::Window::Create(wo, &why);
    if (!r->window) {
        Fail(error, "cannot open a window: " + why);
        return nullptr;
    }
    auto backend = engine::GlRenderBackend::Create(&why);
    if (!backend) {
        Fail(error, "cannot draw with OpenGL: " + why);
        return nullptr;
    }
    engine::RenderSystem::SetBackend(std::move(backend));
    engine::ui::UiSystem::SetPresenter(
        [](ImDrawData* data) { engine::RenderSystem::DrawUi(data); });

    app::RegisterAllScenes();
    if (!app::CreateStartupObjects()) {
        Fail(error, "the game did not start");
        return nullptr;
    }
    r->harness->StepFrames(2);
    return r;
}

ClipRecorder::~ClipRecorder() {
    GameController::ResetStaticsForTests();
    engine::Runtime::Reset();  // scene objects let go of their GL resources first
    engine::ui::UiSystem::SetPresenter(nullptr);
    engine::RenderSystem::SetBackend(nullptr);
    window.reset();
    harness.reset();
}

std::vector<std::string> ClipRecorder::RankedTaskIds() const {
    std::vector<std::string> ids;
    for (const auto& t : GameList::GetRankedTasks()) ids.push_back(t->TaskId());
    return ids;
}

bool ClipRecorder::Record(const std::string& taskId, const std::string& path, std::string* error) {
    // The same seed for every task, so a clip does not depend on what was recorded before it.
    engine::Random::InitState(kSeed);
    std::shared_ptr<TaskBase> task = app::StartRankedTask(taskId, true);
    if (!task) return Fail(error, "no ranked task \"" + taskId + "\"");
    harness->Step();
    GameUI* ui = GameUI::instance.Get();
    if (!GameController::instance || !ui) return Fail(error, "\"Play\" did not load");
    ui->ShootButton(0);  // the tap on the start overlay starts the countdown
    ui->ShootButtonUp(0);
    const int stepsPerFrame = FramesPerClipFrame(settings.format.fps);
    const int maxWait = int(30.0f / harness->FrameTime());
    if (!harness->StepUntil(
            [] {
                return GameController::instance &&
                       GameController::instance->CurrentGameState() == State::Game;
            },
            maxWait))
        return Fail(error, "the run of \"" + taskId + "\" never started");

    // Written beside the clip under a name the game never reads, then moved into place.
    fs::path final = path;
    fs::path partial = final;
    partial.replace_filename(final.stem().string() + ".recording" + final.extension().string());
    std::error_code ec;
    if (final.has_parent_path()) fs::create_directories(final.parent_path(), ec);

    ClipEncoder encoder;
    auto abandon = [&](const std::string& message) {
        fs::remove(partial, ec);
        return Fail(error, message);
    };
    std::string why;
    if (!encoder.Open(partial.string(), settings.format, &why)) return abandon(why);
    ClipAimer aimer(task->IsFullAuto());
    const int clipFrames = std::max(1, int(std::lround(settings.seconds * settings.format.fps)));
    for (int f = 0; f < clipFrames; ++f) {
        // A run shorter than the clip ends it early ("Result" replaces "Play").
        if (!GameController::instance) break;
        for (int s = 0; s < stepsPerFrame; ++s) {
            aimer.Act();
            harness->Step();
        }
        auto picture = engine::ScreenCapture::CaptureScreenshotAsTexture();
        if (!picture) return abandon("cannot read the drawn frame");
        if (!encoder.AddFrame(*picture, &why)) return abandon(why);
    }
    aimer.Release();
    if (encoder.FramesWritten() == 0) return abandon("the run ended before the first frame");
    if (!encoder.Finish(&why)) return abandon(why);
    fs::rename(partial, final, ec);
    if (ec) return abandon("cannot move the clip to " + final.string() + ": " + ec.message());
    return true;
}

}  // namespace cliprecorder
