// RivenmarksTrackerMgr: owns the tracker broadcast and registers the attribution add-on.
#pragma once

#include <memory>
#include <string>

#include "framework/AddonBroadcast.h"
#include "framework/Singleton.h"

namespace com::brisel::rivenmarks {

class RivenmarksTrackerMgr : public SingletonMono<RivenmarksTrackerMgr> {
public:
    // Once: names the object "RivenmarksTrackerMgr" and initialises every add-on.
    void Init();
    bool IsInit() const { return isInit; }
    // Made with the attribution add-on on first use.
    AddonBroadcast& GetPlugin();
    std::string GetChannelID();

    // Points RivenmarksSystem::InitAllSystem at this manager's Init.
    static void InstallAsSystemTracker();

private:
    bool isInit = false;
    std::unique_ptr<AddonBroadcast> m_AddonBroadcast;
};

}  // namespace com::brisel::rivenmarks
