#include "engine/object/Object.h"

#include <cstdint>
#include <vector>

#include "engine/base/MainThread.h"

namespace engine {
namespace {

// The table of live objects (slot + generation). Main thread only, like the objects themselves;
// never freed, so objects that outlive static destruction still unregister safely.
struct ObjectTable {
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;  // slot number (index + 1) of the next free slot, 0 for none
    };
    std::vector<Slot> slots;
    std::uint32_t freeHead = 0;
    int nextInstanceId = 1;
};

ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable;
    return *table;
}

ObjectHandle Register(Object* object) {
    AssertMainThread();
    ObjectTable& table = Table();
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
    ++slot.generation;
    slot.nextFree = table.freeHead;
    table.freeHead = handle.slot;
}

}  // namespace

Object::Object() : handle_(Register(this)), instanceId_(Table().nextInstanceId++) {}

Object::Object(const Object& other) : name(other.name), handle_(Register(this)), instanceId_(Table().nextInstanceId++) {}

Object::~Object() { Unregister(handle_); }

bool IsAlive(const Object* object) { return object != nullptr && !object->IsDestroyed(); }

namespace detail {
Object* ResolveObject(ObjectHandle handle) {
    if (handle.slot == 0) return nullptr;
    AssertMainThread();
    ObjectTable& table = Table();
    if (handle.slot > table.slots.size()) return nullptr;
    const ObjectTable::Slot& slot = table.slots[handle.slot - 1];
    return slot.generation == handle.generation ? slot.object : nullptr;
}
}  // namespace detail

}  // namespace engine
