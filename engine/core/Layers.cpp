// Layer name table (32 layers) and mask building.
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {

using NameTable = std::array<std::string, 32>;

void SetBuiltInNames(NameTable& n) {
    // Every slot is cleared first, so names given through SetLayerName don't survive ResetNames.
    for (auto& s : n) s.clear();
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

NameTable& Names() {
    static NameTable names = [] {
        NameTable n;
        SetBuiltInNames(n);
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    auto& n = Names();
    // The lowest index wins when two layers share a name. Unnamed slots are skipped, so an empty
    // name gives -1 rather than the first unnamed layer.
    for (int i = 0; i < 32; ++i)
        if (!n[size_t(i)].empty() && n[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[size_t(layer)] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    // "Default" (0) and "UI" (5) give 1 | 32 = 33. Unknown names add nothing, so a list without a
    // known name gives 0.
    for (auto name : names)
        if (int l = NameToLayer(name); l >= 0) mask |= 1u << l;
    return int(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[size_t(layer)] = std::move(name);
}

void LayerMask::ResetNames() {
    SetBuiltInNames(Names());
}

}  // namespace engine
