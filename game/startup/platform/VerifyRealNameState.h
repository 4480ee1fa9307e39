#pragma once
// A player's age band as the anti-addiction kit verified it; the kit's user types use the same numbers.

enum class VerifyRealNameState { Unknown = 0, Child = 1, Teen = 2, Young = 3, Adult = 4 };
