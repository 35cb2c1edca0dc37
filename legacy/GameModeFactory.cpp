// GameModeFactory: the legacy mode classes that editor data may name.
#include "legacy/GameModeFactory.h"

#include <utility>

#include "legacy/modes/AimBotz.h"
#include "legacy/modes/AimBotzPlus.h"
#include "legacy/modes/CircleShot.h"
#include "legacy/modes/FallingFlick.h"
#include "legacy/modes/GridShot.h"
#include "legacy/modes/JumpShot.h"
#include "legacy/modes/JumpShotPlus.h"
#include "legacy/modes/MicroShot.h"
#include "legacy/modes/MultiShot.h"
#include "legacy/modes/NarrowStrafe.h"
#include "legacy/modes/Reflex360.h"
#include "legacy/modes/ReflexShot.h"
#include "legacy/modes/Scatter.h"
#include "legacy/modes/SixShot.h"
#include "legacy/modes/SpiderShot.h"
#include "legacy/modes/Strafe360.h"
#include "legacy/modes/StrafeShot.h"
#include "legacy/modes/StrafeTrackPlus.h"
#include "legacy/modes/SwitchTrack.h"
#include "legacy/modes/TimedBots.h"
#include "legacy/modes/TrackBots.h"
#include "legacy/modes/TrackBotsPlus.h"
#include "legacy/modes/VerticalBots.h"
#include "legacy/modes/WallBounce.h"
#include "legacy/modes/WallShot.h"

namespace {

// Maps a mode's name to two ways of making it: a standalone object, or a component added to a game
// object. Both public creators go through the same lookup in one constant table, so a name known
// to one is known to the other. A new mode needs its include and one table row; the name list is
// then extended by itself.
struct Entry {
    std::string_view name;
    std::unique_ptr<GameMode> (*make)();
    GameMode* (*add)(engine::GameObject*);
};

// Fills one row for a mode class. The lambdas capture nothing, which is what lets them convert to
// the plain function pointers in Entry. The second one spells out its GameMode* return type
// because it would otherwise deduce the pointer type AddComponent returns, and a function pointer
// has to match exactly.
template <class T>
constexpr Entry Of(std::string_view name) {
    return {name, [] { return std::unique_ptr<GameMode>(std::make_unique<T>()); },
            [](engine::GameObject* o) -> GameMode* { return o->AddComponent<T>(); }};
}

// Listed here rather than registered from each file: a static library drops files that
// nothing references, and their registrations with them.
const Entry kModes[] = {
    Of<AimBotz>("AimBotz"),           Of<AimBotzPlus>("AimBotzPlus"),
    Of<CircleShot>("CircleShot"),     Of<FallingFlick>("FallingFlick"),
    Of<GridShot>("GridShot"),         Of<JumpShot>("JumpShot"),
    Of<JumpShotPlus>("JumpShotPlus"), Of<MicroShot>("MicroShot"),
    Of<MultiShot>("MultiShot"),       Of<NarrowStrafe>("NarrowStrafe"),
    Of<Reflex360>("Reflex360"),       Of<ReflexShot>("ReflexShot"),
    Of<Scatter>("Scatter"),           Of<SixShot>("SixShot"),
    Of<SpiderShot>("SpiderShot"),     Of<Strafe360>("Strafe360"),
    Of<StrafeShot>("StrafeShot"),     Of<StrafeTrackPlus>("StrafeTrackPlus"),
    Of<SwitchTrack>("SwitchTrack"),   Of<TimedBots>("TimedBots"),
    Of<TrackBots>("TrackBots"),       Of<TrackBotsPlus>("TrackBotsPlus"),
    Of<VerticalBots>("VerticalBots"), Of<WallBounce>("WallBounce"),
    Of<WallShot>("WallShot"),
};

// The search is linear and the match exact, including case. The returned pointer refers into the
// constant table, so it stays valid for as long as the table does.
const Entry* Find(std::string_view name) {
    for (const Entry& e : kModes)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

std::unique_ptr<GameMode> GameModeFactory::Create(std::string_view modeName) {
    const Entry* e = Find(modeName);
    // An unknown name yields an empty pointer, which callers have to test; otherwise the caller
    // owns the new mode.
    return e ? e->make() : nullptr;
}

GameMode* GameModeFactory::AddTo(engine::GameObject* object, std::string_view modeName) {
    const Entry* e = Find(modeName);
    // A null object and an unknown name both give null, so the result alone does not tell which of
    // them failed.
    return e && object ? e->add(object) : nullptr;
}

// Names come out in table order. The views point at string literals, so they outlive the returned
// vector.
std::vector<std::string_view> GameModeFactory::ModeNames() {
    std::vector<std::string_view> out;
    for (const Entry& e : kModes) out.push_back(e.name);
    return out;
}
