/*
 * Returns the marker while it lives, and otherwise builds a new object with one and remembers it,
 * so a destroyed marker is replaced.
 */
#include "game/startup/SafeAreaDebug.h"

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"

SafeAreaDebug* SafeAreaDebug::Instance() {
    if (SafeAreaDebug* live = instance_.Get(); engine::IsAlive(live)) return live;
    if (!engine::Runtime::Current()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create("SafeAreaDebug");
    if (!object) return nullptr;
    SafeAreaDebug* marker = object->AddComponent<SafeAreaDebug>();
    instance_ = marker;
    return marker;
}
