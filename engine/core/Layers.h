// Layer names (0..31) and layer masks.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
    // Project set-up: names layers, as the editor's tag manager would.
    static void SetLayerName(int layer, std::string name);
    static void ResetNames();
    static constexpr int Everything = -1;
};

}  // namespace engine
