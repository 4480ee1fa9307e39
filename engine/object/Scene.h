#pragma once
// A loaded scene: a name and its root objects, in order. Owned by the runtime; a Scene* is good
// for the current call only (hold the name for longer).

#include <memory>
#include <string>
#include <vector>

#include "engine/object/ObjectList.h"

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Unique per load within the process.
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    void GetRootGameObjects(std::vector<GameObject*>& out) const;
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Object;
    friend class Transform;
    friend struct RuntimeState;

    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
    // Objects of a live scene can be active in the hierarchy; a scene being built or unloaded
    // and the template store are not live.
    bool live_ = false;
    bool templateStore_ = false;
    ObjectList roots_;
};

}  // namespace engine
