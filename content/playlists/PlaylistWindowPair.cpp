// Lazy look-ups between the controller and generator halves of one playlist window.
#include "content/playlists/PlaylistListControllerBase.h"
#include "content/playlists/PlaylistListGeneratorBase.h"
#include "engine/core/GameObject.h"

PlaylistListGeneratorBase* PlaylistListControllerBase::Generator() {
    if (!generator) generator = GetComponent<PlaylistListGeneratorBase>();
    return generator.Get();
}

PlaylistListControllerBase* PlaylistListGeneratorBase::Controller() {
    if (!controller) controller = GetComponent<PlaylistListControllerBase>();
    return controller.Get();
}
