#pragma once
// One digit of a sprite number: shows a digit sprite or the sign sprite in its renderer's colour.

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class SpriteNumber : public engine::MonoBehaviour {
public:
    SpriteNumber() = default;
    SpriteNumber(const SpriteNumber& other) : MonoBehaviour(other), signs(other.signs), numbers(other.numbers) {}

    // Settings: the sign sprite first; entry d of numbers shows digit d.
    std::vector<std::shared_ptr<const engine::Sprite>> signs;
    std::vector<std::shared_ptr<const engine::Sprite>> numbers;
    // Its renderer, and the renderer's colour when it was created.
    engine::Ref<engine::SpriteRenderer> render;
    engine::Color color;

    void SetNumber(int number);
    void SetSign();

protected:
    void Awake() override;
};
