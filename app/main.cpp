// Desktop entry point: flags, the first scene (a small demo scene until "Title" exists), the loop.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/DesktopApp.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr const char* kDemoScene = "Demo";

// A camera, a light, a lit sphere on a floor: enough to see that the window draws.
void BuildDemoScene() {
    using namespace engine;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 1, -4});
    cam->GetTransform()->SetEulerAngles({10, 0, 0});
    cam->AddComponent<Camera>();

    GameObject* sun = GameObject::Create("Directional Light");
    sun->GetTransform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->intensity = 1.0f;

    auto sphereMat = std::make_shared<Material>("Sphere");
    sphereMat->color = Color(0.9f, 0.35f, 0.2f);
    GameObject* sphere = CreateMeshObject("Sphere", Mesh::Sphere(), sphereMat);
    sphere->GetTransform()->SetPosition({0, 0.5f, 0});
    sphere->GetTransform()->SetLocalScale({1.5f, 1.5f, 1.5f});

    auto floorMat = std::make_shared<Material>("Floor");
    floorMat->color = Color(0.55f, 0.58f, 0.62f);
    CreateMeshObject("Floor", Mesh::Plane(), floorMat)->GetTransform()->SetPosition({0, -0.5f, 0});
}

}  // namespace

int main(int argc, char** argv) {
    engine::DesktopAppOptions options;
    std::string error;
    if (!engine::DesktopApp::ParseArgs(argc, argv, options, error)) {
        std::fprintf(stderr,
                     "aimtrainer: %s\n"
                     "usage: aimtrainer [--headless] [--frames N] [--screenshot PATH] "
                     "[--scene NAME]\n",
                     error.c_str());
        return 2;
    }
    if (options.scene == "Title" && !engine::SceneManager::HasScene("Title")) {
        engine::SceneManager::RegisterScene(kDemoScene, BuildDemoScene);
        options.scene = kDemoScene;
    }
    engine::DesktopApp app(options);
    return app.Run();
}
