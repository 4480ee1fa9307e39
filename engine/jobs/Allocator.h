#pragma once
// How long a native buffer is meant to live. The engine frees every kind the same way (on Dispose);
// the kind is kept so callers and tools can tell a per-frame buffer from a long-lived one.

namespace engine {

enum class Allocator {
    Invalid,
    None,
    Temp,        // within one frame
    TempJob,     // across a few frames, for the jobs of those frames
    Persistent,  // until disposed
};

enum class NativeArrayOptions {
    ClearMemory,          // every element value-initialised
    UninitializedMemory,  // default-initialised: scalars hold whatever was there
};

}  // namespace engine
