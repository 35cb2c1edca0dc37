// RivenmarksTrackerMgr: lazy broadcast and one-time start-up.
#include "menus/services/RivenmarksTrackerMgr.h"

#include "engine/core/GameObject.h"
#include "framework/RivenmarksSystem.h"
#include "menus/services/RivenmarksTrackerAttribution.h"

namespace com::brisel::rivenmarks {

// Starts the tracker add-ons once and gives access to them. GetPlugin builds the broadcast on
// first use, so GetChannelID can be called before Init, though it is Init that initialises the
// add-ons. InstallAsSystemTracker hands Init to RivenmarksSystem as a callback.
void RivenmarksTrackerMgr::Init() {
    if (isInit) return;
    isInit = true;
    if (auto* go = GetGameObject()) go->SetName("RivenmarksTrackerMgr");
    GetPlugin().Init();
}

AddonBroadcast& RivenmarksTrackerMgr::GetPlugin() {
    if (!m_AddonBroadcast) {
        m_AddonBroadcast = std::make_unique<AddonBroadcast>();
        m_AddonBroadcast->RegisterAddon<plugin::RivenmarksTrackerAttribution>();
    }
    return *m_AddonBroadcast;
}

std::string RivenmarksTrackerMgr::GetChannelID() {
    return GetPlugin().GetChannelID();
}

void RivenmarksTrackerMgr::InstallAsSystemTracker() {
    // The manager is looked up when the callback runs, not when it is installed.
    RivenmarksSystem::SetTrackerManagerInit([] { Instance()->Init(); });
}

}  // namespace com::brisel::rivenmarks
