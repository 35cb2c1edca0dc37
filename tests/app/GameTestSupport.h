// Shared by the in-process game tests: the statics a booted game leaves behind are reset, and
// the window tests save a drawn frame as a PNG (a copy under /tmp for a look).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/Window.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "game/play/GameController.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "menus/result/ResultUI.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TrainingUI.h"

namespace game_test {

// Clears what one booted game leaves in statics, so that the next test boots afresh.
inline void ResetGameStatics() {
    GameHooks::ResetForTests();
    ResultHandOver::ResetForTests();
    ResultManager::ClearForTests();
    GameController::ResetStaticsForTests();
    TrainingUI::ResetStaticsForTests();
    ResultUI::ResetStaticsForTests();
    TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
}

// A harness with null audio, and (for the window tests) the game's window at a given size.
class GameRig {
public:
    explicit GameRig(float frameSeconds = 1.0f / 60.0f) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        harness = std::make_unique<engine::Harness>(engine::Harness::Options{frameSeconds});
        ResetGameStatics();
        engine::Audio::Initialize(engine::AudioBackend::Null);
    }
    ~GameRig() {
        ResetGameStatics();
        desktop.reset();
        harness.reset();
    }
    // The offscreen window (the x11 one under Xvfb); false with `why` set when none opens.
    bool OpenWindow(int width, int height, std::string& why) {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        desktop = std::make_unique<engine::DesktopApp>(engine::DesktopAppOptions{});
        if (!desktop->Initialize(&why)) return false;
        if (engine::Window* w = engine::Window::Current()) w->SetSize(width, height);
        size = std::to_string(width) + "x" + std::to_string(height);
        return true;
    }
    // Draws a frame and loads it back; a copy goes to /tmp/screen-NAME-WxH.png. Null when the
    // frame cannot be saved.
    std::shared_ptr<engine::Texture2D> Shoot(const std::string& name) {
        harness->Step();
        namespace fs = std::filesystem;
        fs::path path = fs::path(harness->TempRoot()) / ("screen-" + name + ".png");
        if (!engine::ScreenCapture::SaveLastFrame(path.string())) return nullptr;
        std::error_code ec;
        fs::copy_file(path, "/tmp/screen-" + name + "-" + size + ".png",
                      fs::copy_options::overwrite_existing, ec);
        return engine::Texture2D::LoadFromFile(path.string());
    }

    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<engine::DesktopApp> desktop;
    std::string size;
};

}  // namespace game_test
