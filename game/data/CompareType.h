#pragma once

#include <string>

#include "game/data/JsonRecord.h"

// Left operand compared with the right; a value outside the list never holds.
enum class CompareType : int {
    Equal = 0,
    NotEqual = 1,
    Greater = 2,
    EGreater = 3,
    Lesser = 4,
    ELesser = 5,
};
SC_JSON_ENUM(CompareType, Equal, NotEqual, Greater, EGreater, Lesser, ELesser)


// `value` compared with `target` by `type`.
template <class T>
bool CompareByType(CompareType type, T value, T target) {
    switch (type) {
        case CompareType::Equal: return value == target;
        case CompareType::NotEqual: return value != target;
        case CompareType::Greater: return value > target;
        case CompareType::EGreater: return value >= target;
        case CompareType::Lesser: return value < target;
        case CompareType::ELesser: return value <= target;
    }
    return false;
}

// Texts compare for equality and inequality only.
inline bool CompareByType(CompareType type, const std::string& value, const std::string& target) {
    if (type == CompareType::Equal) return value == target;
    if (type == CompareType::NotEqual) return value != target;
    return false;
}
