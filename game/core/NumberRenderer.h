#pragma once
// A whole number shown as a row of digit sprites, one pooled digit object per digit, left to right.

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/core/SpriteNumber.h"

class NumberRenderer : public engine::MonoBehaviour {
public:
    NumberRenderer() = default;
    // A copy starts without digits of its own.
    NumberRenderer(const NumberRenderer& other) : MonoBehaviour(other), genaricNumber(other.genaricNumber) {}

    std::vector<engine::Ref<SpriteNumber>> numbers;
    // The digit template.
    engine::Ref<engine::GameObject> genaricNumber;

    // Grows or shrinks the row to the number's digits and shows them; negative numbers are refused
    // with an error and leave the row as it is.
    void RenderNumber(int aNum);

private:
    // A digit from the pool at `position` under this renderer; nullptr when none could be made.
    SpriteNumber* SpawnDigit(engine::Vector3 position);
};
