#pragma once
// How many actors or props one table entry may bring. The tables' amounts are trusted as far as a battle
// can hold them: a wave row, a spawn event or a prop action asking for more brings the ceiling, and the
// spawn queue keeps at most a bounded number of requests waiting.

#include <cstddef>

namespace SpawnLimits {

// The most actors (or props) one wave row, spawn event or prop action brings at once.
inline constexpr int kMaxAmount = 1000;
// The most spawn requests waiting to be placed; requests beyond it are dropped.
inline constexpr std::size_t kMaxQueued = 2000;

// The table's amount within 0..kMaxAmount; the first clamp of a battle names its source in the log.
int ClampAmount(int amount, const char* source);
// A scaled amount (a count times a table's factor), rounded down, as a count within -kMaxAmount..kMaxAmount;
// never an overflowing conversion, whatever the factor.
int ScaledAmount(float scaled);
// The first dropped request of a battle is logged.
void OnQueueFull();

}  // namespace SpawnLimits
