#pragma once

class Condition;

// Its tables are loaded with the game data; the system's own containers come with its rules.
class FunctionOpenSystem {
public:
    static void LoadStaticDatas() {}

    // Whether a condition on the player's state holds now: a module's opening, or a player value
    // (left) compared with the condition's CompareId. Types whose value no system keeps yet are false.
    static bool IsConditionSatisfied(const Condition& condition);
};
