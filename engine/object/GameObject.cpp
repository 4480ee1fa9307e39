#include "engine/object/GameObject.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "engine/base/ThreadScratch.h"
#include "engine/object/RuntimeState.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"

namespace engine {
namespace {

// A list kept by the thread, with room from its first use for a large subtree's objects (far more
// than a weapon or an effect has), so that the first destroy of such a subtree grows nothing.
template <class T>
struct KeptList {
    static constexpr std::size_t kRoom = 256;
    std::vector<T> items;
    KeptList() { items.reserve(kRoom); }
};

// Ids of a list about to be walked while callbacks may change it. Every walk, nested ones too, keeps
// its ids on one stack per type, so that walking allocates nothing once the stack has grown; entries
// are read by index because a nested walk may grow the stack and move them.
template <class T>
class Snapshot {
public:
    template <class List>
    explicit Snapshot(const List& list) : stack_(Stack()), base_(stack_.size()) {
        for (const auto& item : list) stack_.emplace_back(std::to_address(item));
        size_ = stack_.size() - base_;
    }
    ~Snapshot() { stack_.resize(base_); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    std::size_t size() const { return size_; }
    T* Get(std::size_t i) const { return stack_[base_ + i].Get(); }

private:
    struct Tag;
    // Once this thread's stack is gone (a runtime torn down at exit), each walk keeps its own ids.
    std::vector<Ref<T>>& Stack() {
        KeptList<Ref<T>>* shared = ThreadScratch<KeptList<Ref<T>>, Tag>::Get();
        return shared ? shared->items : own_;
    }
    std::vector<Ref<T>> own_;
    std::vector<Ref<T>>& stack_;
    std::size_t base_;
    std::size_t size_ = 0;
};

GameObject* FindBelow(GameObject* object, std::string_view first, std::string_view rest, bool rootsOnly) {
    if (!object->activeInHierarchy()) return nullptr;
    if (object->name == first) {
        if (rest.empty()) return object;
        Transform* target = object->transform()->Find(rest);
        if (target && target->gameObject()->activeInHierarchy()) return target->gameObject();
    }
    if (rootsOnly) return nullptr;
    Transform* transform = object->transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        if (GameObject* found = FindBelow(transform->GetChild(i)->gameObject(), first, rest, false)) return found;
    }
    return nullptr;
}

}  // namespace

namespace detail {
std::uint64_t hierarchyEndings = 0;
}  // namespace detail

namespace {

// Tags the thread's list of a destroyed object's subtree.
struct DestroyedSubtree;

// The objects whose components and children are being walked, innermost last. An object deleted
// under its own walk marks its entries, so the walk learns it without reading the object again.
struct Walk {
    const GameObject* object;
    bool ended;
};
// Never torn down: objects may be deleted after static destruction.
union WalkStack {
    std::vector<Walk> walks;
    constexpr WalkStack() : walks() {}
    ~WalkStack() {}
};
constinit WalkStack walkStack;

}  // namespace

GameObject::GameObject(std::string objectName, Runtime* runtime, std::size_t components) : runtime_(runtime) {
    name.SetUncounted(std::move(objectName));
    components_.reserve(components);
    std::unique_ptr<Transform> placement(new Transform);
    placement->gameObject_ = this;
    transform_ = placement.get();
    components_.push_back(std::move(placement));
}

GameObject::~GameObject() {
    ++detail::hierarchyEndings;
    for (Walk& walk : walkStack.walks) walk.ended |= walk.object == this;
    children_.clear();
    while (!components_.empty()) components_.pop_back();
    transform_ = nullptr;
}

GameObject* GameObject::Create(std::string objectName, Transform* parent) {
    Runtime* runtime = parent ? parent->gameObject()->runtime_ : Runtime::Current();
    if (!runtime) {
        Debug::LogError("GameObject::Create needs a live Runtime");
        return nullptr;
    }
    std::unique_ptr<GameObject> owned(new GameObject(std::move(objectName), runtime));
    GameObject* object = owned.get();
    if (parent) {
        GameObject* parentObject = parent->gameObject();
        object->parent_ = parentObject;
        parentObject->children_.push_back(std::move(owned));
        parentObject->TouchSubtree();
        object->scene_ = parentObject->scene_;
    } else {
        Scene* scene = runtime->state().CreationScene();
        scene->roots_.push_back(std::move(owned));
        object->scene_ = scene;
    }
    object->RefreshActiveInHierarchy();
    return object;
}

GameObject* GameObject::CreateTemplate(std::string objectName) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        Debug::LogError("GameObject::CreateTemplate needs a live Runtime");
        return nullptr;
    }
    std::unique_ptr<GameObject> owned(new GameObject(std::move(objectName), runtime));
    GameObject* object = owned.get();
    Scene* store = runtime->state().templates.get();
    store->roots_.push_back(std::move(owned));
    object->scene_ = store;
    return object;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Runtime* runtime = Runtime::Current();
    if (!runtime || nameOrPath.empty()) return nullptr;
    bool rootsOnly = nameOrPath.front() == '/';
    if (rootsOnly) nameOrPath.remove_prefix(1);
    std::size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    RuntimeState& state = runtime->state();
    std::vector<Scene*> scenes;
    for (const auto& scene : state.scenes) scenes.push_back(scene.get());
    if (state.keptScene) scenes.push_back(state.keptScene.get());
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->roots_) {
            if (GameObject* found = FindBelow(root, first, rest, rootsOnly)) return found;
        }
    }
    return nullptr;
}

Scene* GameObject::scene() const { return scene_ && !scene_->templateStore_ ? scene_ : nullptr; }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner) {
    Component* added = component.get();
    added->gameObject_ = this;
    added->cloner_ = cloner;
    components_.push_back(std::move(component));
    added->RefreshLive();
}

// The Transform, always first and never removed, has no hooks: refreshing it would do nothing.
constexpr std::size_t kFirstHooked = 1;

// A root stands under its scene: live while the scene is.
void GameObject::RefreshActiveInHierarchy() {
    RefreshUnder(parent_ ? parent_->activeInHierarchy_ : scene_ && scene_->live_);
}

void GameObject::RefreshUnder(bool parentActive) {
    const bool should = parentActive && activeSelf_ && !destroying_;
    if (should == activeInHierarchy_) return;
    activeInHierarchy_ = should;
    // An object with no children and only its Transform (an anchor, say) is done.
    if (children_.empty() && components_.size() <= kFirstHooked) return;
    RefreshBelow(should);
}

void GameObject::RefreshBelow(bool should) {
    // Callbacks may add, remove or move anything. The lists are walked in place while they hold still;
    // after a change the walk starts over on what they hold then, since refreshing what is already
    // done does nothing. It ends when a nested change has taken the object the other way, or ended it.
    std::vector<Walk>& walks = walkStack.walks;
    const std::size_t walk = walks.size();
    walks.push_back({this, false});
    struct Leave {
        std::vector<Walk>& walks;
        ~Leave() { walks.pop_back(); }
    } leave{walks};
    auto going = [&] { return !walks[walk].ended && activeInHierarchy_ == should; };
    // Components are only appended or erased: the one just refreshed still at its index means that
    // nothing before it moved.
    auto stayed = [&](std::size_t i, const Component* refreshed) {
        return i < components_.size() && components_[i].get() == refreshed;
    };
    if (should) {
        // Parents wake before their children.
        for (std::size_t i = kFirstHooked; i < components_.size();) {
            Component* component = components_[i].get();
            component->RefreshLive();
            if (!going()) return;
            i = stayed(i, component) ? i + 1 : kFirstHooked;
        }
        for (std::size_t i = 0; i < children_.size();) {
            const std::uint64_t version = children_.version();
            children_[i]->RefreshUnder(should);
            if (!going()) return;
            i = children_.version() == version ? i + 1 : 0;
        }
    } else {
        // Children stop before their parents, last first.
        for (std::size_t i = children_.size(); i > 0;) {
            const std::uint64_t version = children_.version();
            children_[i - 1]->RefreshUnder(should);
            if (!going()) return;
            i = children_.version() == version ? i - 1 : children_.size();
        }
        for (std::size_t i = components_.size(); i > kFirstHooked;) {
            Component* component = components_[i - 1].get();
            // On an inactive object, one that is not live has nothing to stop and cannot wake.
            if (!component->live_) {
                --i;
                continue;
            }
            component->RefreshLive();
            if (!going()) return;
            i = stayed(i - 1, component) ? i - 1 : components_.size();
        }
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    // A subtree always shares its root's scene, so one already there needs no walk.
    if (scene_ == scene) return;
    scene_ = scene;
    for (GameObject* child : children_) child->SetSceneRecursive(scene);
}

void GameObject::MarkDestroyedRecursive() {
    destroyed_ = true;
    for (auto& component : components_) component->destroyed_ = true;
    for (GameObject* child : children_) child->MarkDestroyedRecursive();
}

ObjectList* GameObject::Siblings() const {
    if (parent_) return &parent_->children_;
    return scene_ ? &scene_->roots_ : nullptr;
}

std::unique_ptr<GameObject> GameObject::Detach() {
    ObjectList* list = Siblings();
    std::unique_ptr<GameObject> owned;
    if (list) {
        if (const std::size_t found = list->Find(this); found != list->size()) owned = list->Take(found);
    }
    if (parent_) parent_->TouchSubtree();
    parent_ = nullptr;
    return owned;
}

void GameObject::DestroyNow() {
    if (destroying_) return;
    Ref<GameObject> self(this);
    {
        // Nothing is called while the subtree is marked, so one list of the thread serves every
        // destroy, nested ones too.
        std::vector<GameObject*> own;
        KeptList<GameObject*>* kept = ThreadScratch<KeptList<GameObject*>, DestroyedSubtree>::Get();
        std::vector<GameObject*>& subtree = kept ? kept->items : own;
        subtree.assign(1, this);
        for (std::size_t i = 0; i < subtree.size(); ++i) {
            subtree[i]->destroying_ = true;
            for (GameObject* child : subtree[i]->children_) subtree.push_back(child);
        }
        subtree.clear();
    }
    MarkDestroyedRecursive();
    RefreshActiveInHierarchy();
    if (!self) return;
    CallOnDestroyRecursive();
    if (!self) return;
    std::unique_ptr<GameObject> owned = Detach();
}

void GameObject::CallOnDestroyRecursive() {
    Ref<GameObject> self(this);
    {
        const Snapshot<GameObject> children(children_);
        for (std::size_t i = children.size(); i > 0; --i) {
            if (!self) return;
            if (GameObject* child = children.Get(i - 1); child && child->parent_ == this) child->CallOnDestroyRecursive();
        }
    }
    const Snapshot<Component> components(components_);
    for (std::size_t i = components.size(); i > 0; --i) {
        if (!self) return;
        Component* component = components.Get(i - 1);
        if (!component || component->removing_) continue;
        component->removing_ = true;
        if (component->awoken_) SafeCall([&] { component->OnDestroy(); });
    }
}

}  // namespace engine
