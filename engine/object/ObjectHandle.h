#pragma once
// Slot and generation of an engine object in the table of live objects. A zeroed handle is null.

#include <cstdint>

namespace engine {

struct ObjectHandle {
    std::uint32_t slot = 0;        // index + 1; 0 is null
    std::uint32_t generation = 0;  // bumped each time the slot is freed
    friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

}  // namespace engine
