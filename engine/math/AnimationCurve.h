#pragma once
// A keyframed curve of one float over time: cubic Hermite segments between keys, each key with its
// incoming and outgoing slope; an infinite slope holds the earlier key's value up to the next key.
// Before the first key and after the last the curve holds the end values. Keys stay sorted by time.

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keyframes);
    explicit AnimationCurve(std::vector<Keyframe> keyframes);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    // The number of keys.
    int length() const { return static_cast<int>(keys.size()); }
    // The time of the last key; 0 without keys.
    float LastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }
    // Inserts the key in time order and returns its index; -1 when a key at that time exists.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    // Puts the keys in time order (after `keys` was written directly).
    void SortKeys();

    // In time order. Read and written as a plain list by the configuration tables.
    std::vector<Keyframe> keys;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;
};

}  // namespace engine
