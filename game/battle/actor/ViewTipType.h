#pragma once

// What the off-screen indicator points at.
enum class ViewTipType : int {
    Prop = 0,
    Enemy = 1,
    Friend = 2,
};
