/*
 * Shows a non-negative number as a row of pooled digit objects, one for each decimal digit.
 * RenderNumber keeps the digits of the last call, spawns or despawns at the end of the row until
 * the count fits, then sets every digit anew. SpawnDigit takes an object from the pool and makes
 * it a child of this one.
 */
#include "game/core/NumberRenderer.h"

#include <string>

#include "engine/base/Debug.h"
#include "game/core/GamePoolManager.h"

void NumberRenderer::RenderNumber(int aNum) {
    if (aNum < 0) {
        // Refused as the error says; there is no debugger to pause for.
        engine::Debug::LogError("Can not submit negative numbers! yet!");
        return;
    }
    const std::string text = std::to_string(aNum);
    const int n = static_cast<int>(text.size());
    // Digits that went with a destroyed object are forgotten.
    std::erase_if(numbers, [](const engine::Ref<SpriteNumber>& digit) { return !digit; });

    if (numbers.empty()) {
        SpriteNumber* first = SpawnDigit(transform()->position());
        if (!first) return;
        numbers.emplace_back(first);
    }
    // Each new digit is placed one width of the last digit further along x; going from 42 to 1234
    // adds two.
    while (static_cast<int>(numbers.size()) < n) {
        SpriteNumber* last = numbers.back().Get();
        const float width = last->render ? last->render->bounds().size().x : 0.0f;
        SpriteNumber* next = SpawnDigit(last->transform()->position() + engine::Vector3(width, 0, 0));
        if (!next) return;
        numbers.emplace_back(next);
    }
    while (static_cast<int>(numbers.size()) > n) {
        GamePoolManager::instance.Despawn(numbers.back()->gameObject(), 0, true);
        numbers.pop_back();
    }
    // Digit characters have consecutive codes, so '7' - '0' gives 7.
    for (int j = 0; j < n; ++j) numbers[j]->SetNumber(text[j] - '0');
}

SpriteNumber* NumberRenderer::SpawnDigit(engine::Vector3 position) {
    engine::Transform* spawned =
        GamePoolManager::instance.Spawn(genaricNumber.Get(), position, engine::Quaternion::identity, true);
    if (!spawned) return nullptr;
    SpriteNumber* digit = spawned->GetComponent<SpriteNumber>();
    if (!digit) {
        engine::Debug::LogError("NumberRenderer: the digit template " + spawned->gameObject()->name +
                                " has no SpriteNumber");
        // Given back here, since no entry in numbers would lead to its despawn later.
        GamePoolManager::instance.Despawn(spawned, 0, true);
        return nullptr;
    }
    spawned->SetParent(transform());
    return digit;
}
