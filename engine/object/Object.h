#pragma once
// Base of every engine object: a process-unique instance id, a name and the destroyed flag.
// Objects are owned by the engine; game code ends them with Destroy, never with delete.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/MainThread.h"
#include "engine/object/ObjectHandle.h"

namespace engine {

class Component;
class GameObject;
class Transform;
struct Quaternion;
struct Vector3;

// An object's name: a plain string to its readers, whose assignments count the renames, so that
// what was found by name (an actor's anchors) can tell that no name changed since.
class ObjectName : public std::string {
public:
    ObjectName() = default;
    ObjectName(const ObjectName&) = default;
    // So that `found ? object->name : "none"` reads as it does for a string.
    ObjectName(const char* value) : std::string(value) {}
    ObjectName& operator=(const ObjectName& other) { return *this = std::string_view(other); }
    ObjectName& operator=(std::string_view value) {
        if (value != std::string_view(*this)) {
            std::string::assign(value);
            ++changeCount_;
        }
        return *this;
    }
    ObjectName& operator=(const std::string& value) { return *this = std::string_view(value); }
    ObjectName& operator=(const char* value) { return *this = std::string_view(value); }
    ObjectName& operator=(std::string&& value) {
        if (value != std::string_view(*this)) {
            std::string::operator=(std::move(value));
            ++changeCount_;
        }
        return *this;
    }
    ObjectName& operator+=(std::string_view more) {
        if (!more.empty()) {
            std::string::append(more);
            ++changeCount_;
        }
        return *this;
    }
    // Names an object that is in no hierarchy yet (being made or copied), which nothing found by
    // name can hold: not counted.
    void SetUncounted(std::string value) { std::string::operator=(std::move(value)); }
    // Grows with every rename of any object.
    static std::uint64_t ChangeCount() { return changeCount_; }

    // A change in place would pass the count by: only the assignments above rename.
    template <class... A> void append(A&&...) = delete;
    template <class... A> void assign(A&&...) = delete;
    template <class... A> void insert(A&&...) = delete;
    template <class... A> void erase(A&&...) = delete;
    template <class... A> void replace(A&&...) = delete;
    template <class... A> void resize(A&&...) = delete;
    void clear() = delete;
    void push_back(char) = delete;
    void pop_back() = delete;
    void swap(std::string&) = delete;
    const char& operator[](size_type at) const { return std::string::operator[](at); }

private:
    static inline std::uint64_t changeCount_ = 0;
};

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    ObjectName name;

    // Unique within the process and never reused; a good map key.
    int GetInstanceID() const { return instanceId_; }
    ObjectHandle handle() const { return handle_; }
    // True once Destroy was called without delay (or its delay ran out): the object is on its way out.
    bool IsDestroyed() const { return destroyed_; }
    // Grows whenever any object's destroyed flag changes.
    static std::uint64_t DestroyedMarkCount() { return DestroyedFlag::marks; }

    // Ends the object at the end of the frame, or after `delay` seconds of scaled time. A component is
    // removed from its object; a GameObject goes with its children and components.
    static void Destroy(Object* object, float delay = 0.0f);
    // Ends the object now, with its OnDisable and OnDestroy calls.
    static void DestroyImmediate(Object* object);
    // Moves the object's root into the runtime's kept scene, which single scene loads leave alone.
    static void DontDestroyOnLoad(Object* object);

    // Deep copies of a template: components, children, names ("(Clone)" on the root), tags, layers,
    // active flags and local placement; the copy wakes as one piece once built.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    // Copies the component's GameObject and returns the copy's matching component.
    template <std::derived_from<Component> T>
    static T* Instantiate(const T* original, Transform* parent = nullptr) {
        return static_cast<T*>(InstantiateComponent(original, parent));
    }

protected:
    Object();
    // A copy is a new object: new id and slot, same name.
    Object(const Object& other);

private:
    friend class GameObject;
    friend class Component;
    friend struct RuntimeState;

    static Component* InstantiateComponent(const Component* original, Transform* parent);

    // A bool that counts its changes.
    class DestroyedFlag {
    public:
        DestroyedFlag& operator=(bool value) {
            marks += static_cast<std::uint64_t>(value != value_);
            value_ = value;
            return *this;
        }
        operator bool() const { return value_; }
        static inline std::uint64_t marks = 0;

    private:
        bool value_ = false;
    };

    ObjectHandle handle_;
    int instanceId_ = 0;
    DestroyedFlag destroyed_;
};

// True for a pointer to an object that exists and is not on its way out. Only for pointers obtained
// within the current call; keep a Ref for anything longer.
inline bool IsAlive(const Object* object) { return object != nullptr && !object->IsDestroyed(); }

namespace detail {
// The table of live objects (slot + generation), inline here because every Ref resolves through it.
// Main thread only, like the objects themselves; never freed, so objects that outlive static
// destruction still unregister safely.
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

// Set up before any code runs (constant initialisation, so no first-use guard on each read) and never
// torn down: the empty destructor leaves the table to objects that end after static destruction.
union ObjectTableStorage {
    ObjectTable table;
    constexpr ObjectTableStorage() : table() {}
    ~ObjectTableStorage() {}
};
inline constinit ObjectTableStorage objectTableStorage;

inline ObjectTable& Objects() { return objectTableStorage.table; }

inline Object* ResolveObject(ObjectHandle handle) {
    if (handle.slot == 0) return nullptr;
    AssertMainThread();
    const ObjectTable& table = Objects();
    if (handle.slot > table.slots.size()) return nullptr;
    const ObjectTable::Slot& slot = table.slots[handle.slot - 1];
    return slot.generation == handle.generation ? slot.object : nullptr;
}
}  // namespace detail

}  // namespace engine
