#pragma once

class Condition;

// Its tables are loaded with the game data; the system's own containers come with its rules.
class FunctionOpenSystem {
public:
    static void LoadStaticDatas() {}
    // What it keeps of the player record: nothing yet.
    static void LoadUserDatas() {}
    // The unlocked modules are worked out from the player's state when they are asked for.
    static void LoadConditionCompletedIds() {}

    // Whether a condition on the player's state holds now: a module's opening, or a player value
    // (left) compared with the condition's CompareId. Types whose value no system keeps yet are false.
    static bool IsConditionSatisfied(const Condition& condition);
};
