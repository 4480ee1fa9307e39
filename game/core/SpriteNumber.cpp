/*
 * Awake keeps the renderer and its colour; SetNumber and SetSign then swap the sprite and put that
 * colour back. Both do nothing until a renderer has been found, or when the sprite asked for is
 * not in its list.
 */
#include "game/core/SpriteNumber.h"

void SpriteNumber::Awake() {
    render = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    engine::SpriteRenderer* renderer = render.Get();
    if (!renderer) return;
    if (!numbers.empty()) renderer->sprite = numbers.front();
    color = renderer->color;
}

void SpriteNumber::SetNumber(int number) {
    engine::SpriteRenderer* renderer = render.Get();
    if (!renderer || number < 0 || number >= static_cast<int>(numbers.size())) return;
    renderer->sprite = numbers[number];
    renderer->color = color;
}

void SpriteNumber::SetSign() {
    engine::SpriteRenderer* renderer = render.Get();
    if (!renderer || signs.empty()) return;
    renderer->sprite = signs.front();
    renderer->color = color;
}
