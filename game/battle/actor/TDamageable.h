#pragma once

// What kind of thing a hit lands on.
enum class TDamageable : int {
    Agent = 0,
    Unit = 1,
    Prop = 2,
};
