/*
 * Enters each object in the object table when constructed and takes it out when destroyed. Freed
 * slots are chained through nextFree and reused, the last freed first, while instance ids come
 * from a counter that only goes up.
 */
#include "engine/object/Object.h"

#include <cstdint>
#include <vector>

#include "engine/base/MainThread.h"

namespace engine {
namespace {

using detail::ObjectTable;

ObjectTable& Table() { return detail::Objects(); }

ObjectHandle Register(Object* object) {
    AssertMainThread();
    ObjectTable& table = Table();
    // Slot numbers are index + 1, so number 3 is slots[2] and 0 means no free slot.
    std::uint32_t number = table.freeHead;
    if (number != 0) {
        table.freeHead = table.slots[number - 1].nextFree;
    } else {
        table.slots.push_back({});
        number = static_cast<std::uint32_t>(table.slots.size());
    }
    ObjectTable::Slot& slot = table.slots[number - 1];
    slot.object = object;
    slot.nextFree = 0;
    return {number, slot.generation};
}

void Unregister(ObjectHandle handle) {
    AssertMainThread();
    ObjectTable& table = Table();
    ObjectTable::Slot& slot = table.slots[handle.slot - 1];
    slot.object = nullptr;
    // Makes old handles stale: one holding slot 3, generation 1 no longer resolves once the slot
    // is at 2, even after another object takes it.
    ++slot.generation;
    slot.nextFree = table.freeHead;
    table.freeHead = handle.slot;
}

}  // namespace

Object::Object() : handle_(Register(this)), instanceId_(Table().nextInstanceId++) {}

Object::Object(const Object& other) : name(other.name), handle_(Register(this)), instanceId_(Table().nextInstanceId++) {}

Object::~Object() { Unregister(handle_); }

}  // namespace engine
