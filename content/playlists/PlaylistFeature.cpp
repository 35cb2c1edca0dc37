// PlaylistFeature: the hooks and start-up steps of the playlist module.
#include "content/playlists/PlaylistFeature.h"

#include "content/playlists/PlaylistController.h"
#include "content/playlists/PlaylistManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/GlobalController.h"
#include "menus/result/ResultUI.h"
#include "menus/training/TrainingUI.h"

// Fills the function slots that other layers call, so that they can ask about playlists without
// depending on this module. The hooks that need the player fetch it through Instance() when they
// run, so they can be installed before it exists. Advancing checks HasNext, moves on, and only
// then hands over the new task.
void PlaylistFeature::InstallHooks() {
    GameHooks& hooks = GameHooks::Get();
    hooks.playlistIsPlaying = [] { return PlaylistController::Instance().IsPlaying(); };
    hooks.playlistHasNext = [] { return PlaylistController::Instance().HasNext(); };
    hooks.convertOldPlaylist = [](const StoredJson& old) { PlaylistManager::ConvertOldPlaylist(old); };
    TrainingUI::onClearPlaylist = [] { PlaylistController::Instance().SetPlaylist(nullptr, false, false); };
    ResultUI::advancePlaylist = [] {
        PlaylistController& player = PlaylistController::Instance();
        if (!player.HasNext()) return;
        player.MoveToNext();
        player.SetTaskToGameController();
    };
}

void PlaylistFeature::Install(GlobalController& g) {
    InstallHooks();
    g.features.initializePlaylistList = [] { PlaylistManager::InitializeList(); };
    g.features.createPlaylistController = [] {
        // A hook may already have created the player through Instance(); replacing it would drop
        // the playlist being played.
        if (!PlaylistController::instance)
            PlaylistController::instance = std::make_unique<PlaylistController>();
    };
}
