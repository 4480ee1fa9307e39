/*
 * Keeps the table of layer names and turns names into layer numbers and masks. Lookups go through
 * Table, which fills itself with the built-in names on first use. Both GetMask overloads share
 * MaskOf, which asks NameToLayer for each name.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/base/Debug.h"

namespace engine {
namespace {

using Names = std::array<std::string, LayerMask::kLayerCount>;

Names BuiltInNames() {
    Names names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

Names& Table() {
    static Names names = BuiltInNames();
    return names;
}

template <class Names>
int MaskOf(const Names& layerNames) {
    unsigned mask = 0;
    for (const auto& name : layerNames) {
        int layer = LayerMask::NameToLayer(name);
        // Unsigned, so that layer 31 can set the top bit. "Default" and "UI" are built in as
        // layers 0 and 5, which give 1 + 32 = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace

int LayerMask::NameToLayer(std::string_view layerName) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (layerName.empty()) return -1;
    const Names& names = Table();
    for (int i = 0; i < kLayerCount; ++i) {
        // A name given to two layers finds the lower one.
        if (names[static_cast<std::size_t>(i)] == layerName) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Table()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) { return MaskOf(layerNames); }

int LayerMask::GetMask(std::span<const std::string> layerNames) { return MaskOf(layerNames); }

void LayerMask::SetLayerName(int layer, std::string_view layerName) {
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogError("Layer numbers must be between 0 and 31, not " + std::to_string(layer));
        return;
    }
    Table()[static_cast<std::size_t>(layer)] = std::string(layerName);
}

void LayerMask::ResetLayerNames() { Table() = BuiltInNames(); }

}  // namespace engine
