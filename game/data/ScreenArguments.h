#pragma once
// What some screens are opened with that the UI root only passes on: the choices of a few screens,
// and the records of systems not built yet, known here by name only (their owners define them).

#include "game/meta/progress/RankingType.h"

// The size of a chest being opened.
enum class ChestStyle { Small = 0, Middle = 1, Big = 2 };
// Where the costume detail screen was opened from.
enum class TFromUIType { None = 0, Stats = 1, Merge = 2 };

struct SkinInfo;
struct MergeSkinResponse;
struct PlayerRoleData;
struct OnDefenseSelectDelegate;
struct ChoiceData;
struct ChestRewardInfo;
