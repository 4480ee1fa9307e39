#pragma once
// The 32 physics layers: a process-wide table of names (set once at start-up, main thread) and
// 32-bit masks, bit n for layer n.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    static constexpr int kLayerCount = 32;

    // The layer of that name, or -1.
    static int NameToLayer(std::string_view layerName);
    // The name of the layer; empty when unnamed or out of range.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    static int GetMask(std::span<const std::string> layerNames);
    // Names a layer (an empty name clears it). Layers 0..31; others are refused with an error.
    static void SetLayerName(int layer, std::string_view layerName);
    // Back to the built-in names only.
    static void ResetLayerNames();
};

}  // namespace engine
