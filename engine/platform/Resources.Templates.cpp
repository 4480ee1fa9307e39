// Templates and sound clips read from the resource root.

#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/base/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

using nlohmann::json;

// Deeper trees than this are refused rather than risking the stack.
constexpr int kMaxDepth = 64;

// Keyed by the path as the caller gave it, without the extension. An entry can outlive its object,
// in which case its Ref gives null.
struct TemplateCache {
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
};

TemplateCache& Cache() {
    static TemplateCache cache;
    return cache;
}

// The exception ends the reading at any depth; LoadTemplate and LoadAudioClip catch it and turn it
// into a warning and a null result.
[[noreturn]] void Fail(const std::string& reason) { throw std::runtime_error(reason); }

// A missing key and an explicit null both give the fallback, while a value of the wrong type fails
// the whole file. Vector, Text and Flag keep the same rule.
float Number(const json& j, const char* key, float fallback) {
    auto found = j.find(key);
    if (found == j.end() || found->is_null()) return fallback;
    if (!found->is_number()) Fail(std::string("\"") + key + "\" is not a number");
    return found->get<float>();
}

Vector3 Vector(const json& j, const char* key, Vector3 fallback) {
    auto found = j.find(key);
    if (found == j.end() || found->is_null()) return fallback;
    // The size is checked before the elements are looked at, so a short list is refused without
    // indexing past its end.
    if (!found->is_array() || found->size() != 3 || !(*found)[0].is_number() || !(*found)[1].is_number() ||
        !(*found)[2].is_number()) {
        Fail(std::string("\"") + key + "\" is not three numbers");
    }
    return Vector3((*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>());
}

std::string Text(const json& j, const char* key, std::string fallback) {
    auto found = j.find(key);
    if (found == j.end() || found->is_null()) return fallback;
    if (!found->is_string()) Fail(std::string("\"") + key + "\" is not text");
    return found->get<std::string>();
}

bool Flag(const json& j, const char* key, bool fallback) {
    auto found = j.find(key);
    if (found == j.end() || found->is_null()) return fallback;
    // Numbers are not accepted as flags: 0 and 1 fail here.
    if (!found->is_boolean()) Fail(std::string("\"") + key + "\" is not true or false");
    return found->get<bool>();
}

// Meshes and materials of one template are shared by name, as the parts of one asset are.
struct Shared {
    // One Shared lives for one LoadTemplate call, so two templates naming the same material each
    // get their own.
    std::unordered_map<std::string, std::shared_ptr<Mesh>> meshes;
    std::unordered_map<std::string, std::shared_ptr<Material>> materials;

    std::shared_ptr<Mesh> MeshNamed(const std::string& name) {
        auto& mesh = meshes[name];
        // The first use of a name inserts an empty pointer, which is filled here; later uses
        // return the same mesh. It carries just its name and fixed bounds, with no geometry read
        // from the file.
        if (!mesh) mesh = std::make_shared<Mesh>(Mesh{name, Bounds(Vector3::zero, Vector3::one)});
        return mesh;
    }
    std::shared_ptr<Material> MaterialNamed(const std::string& name) {
        auto& material = materials[name];
        if (!material) material = std::make_shared<Material>(name);
        return material;
    }
};

// Adds one component and fills it from its JSON. A missing "type" reads as an empty text, matches
// no branch and fails as unknown.
void AddComponent(GameObject& object, const json& c, Shared& shared) {
    if (!c.is_object()) Fail("a component is not an object");
    const std::string type = Text(c, "type", "");
    if (type == "MeshFilter") {
        // "mesh": null leaves the filter without a mesh, as a broken asset would.
        auto found = c.find("mesh");
        auto* filter = object.AddComponent<MeshFilter>();
        if (found != c.end() && !found->is_null()) filter->sharedMesh = shared.MeshNamed(Text(c, "mesh", ""));
    } else if (type == "MeshRenderer") {
        object.AddComponent<MeshRenderer>()->SetSharedMaterial(shared.MaterialNamed(Text(c, "material", "Default")));
    } else if (type == "TrailRenderer") {
        auto* trail = object.AddComponent<TrailRenderer>();
        // The fallback is the value the new component already has, so a file needs to name only
        // what differs from the component's defaults.
        trail->time = Number(c, "time", trail->time);
        trail->SetSharedMaterial(shared.MaterialNamed(Text(c, "material", "Trail")));
    } else if (type == "LineRenderer") {
        auto* line = object.AddComponent<LineRenderer>();
        line->startWidth = Number(c, "startWidth", line->startWidth);
        line->endWidth = Number(c, "endWidth", line->endWidth);
        line->SetSharedMaterial(shared.MaterialNamed(Text(c, "material", "Line")));
    } else if (type == "ParticleSystem") {
        auto* particles = object.AddComponent<ParticleSystem>();
        particles->main.duration = Number(c, "duration", particles->main.duration);
        particles->main.loop = Flag(c, "loop", particles->main.loop);
        particles->main.playOnAwake = Flag(c, "playOnAwake", particles->main.playOnAwake);
        // The file gives a single number, so the current constant serves as the fallback and the
        // result is wrapped into a curve again.
        const float lifetime = Number(c, "startLifetime", particles->main.startLifetime.constant());
        particles->main.startLifetime = ParticleSystem::MinMaxCurve(lifetime);
    } else if (type == "ParticleSystemRenderer") {
        auto* renderer = object.AddComponent<ParticleSystemRenderer>();
        if (c.contains("mesh")) renderer->mesh = shared.MeshNamed(Text(c, "mesh", ""));
        renderer->SetSharedMaterial(shared.MaterialNamed(Text(c, "material", "Particle")));
    } else if (type == "BoxCollider") {
        auto* box = object.AddComponent<BoxCollider>();
        box->SetCenter(Vector(c, "center", Vector3::zero));
        box->SetSize(Vector(c, "size", Vector3::one));
        box->isTrigger = Flag(c, "isTrigger", false);
    } else if (type == "SphereCollider") {
        auto* sphere = object.AddComponent<SphereCollider>();
        sphere->SetCenter(Vector(c, "center", Vector3::zero));
        // Colliders take their fallbacks from here and not from the component, so a file without
        // these keys gets a radius of 0.5 or a box of size one.
        sphere->SetRadius(Number(c, "radius", 0.5f));
        sphere->isTrigger = Flag(c, "isTrigger", false);
    } else if (type == "Animator") {
        object.AddComponent<Animator>();
    } else if (type == "Animation") {
        object.AddComponent<Animation>();
    } else {
        Fail("unknown component type \"" + type + "\"");
    }
}

// Sets up one object in order: its own fields, its components, its children by recursion, and last
// its active flag. The name is not read here, because whoever creates the object needs it first.
void Fill(GameObject& object, const json& j, Shared& shared, int depth) {
    // The root has depth 0, so 64 levels below it are accepted and the 65th fails.
    if (depth > kMaxDepth) Fail("the object tree is deeper than " + std::to_string(kMaxDepth));
    if (!j.is_object()) Fail("an object is not a JSON object");
    object.tag = Text(j, "tag", object.tag);
    const float layer = Number(j, "layer", 0);
    // The range is checked before the cast, so the conversion to int always fits. Comparing with
    // the cast value then refuses fractions: 3.0 passes, while 3.5 becomes 3 and differs. The
    // negated form would refuse a NaN as well.
    if (!(layer >= 0 && layer <= 31) || layer != static_cast<float>(static_cast<int>(layer))) {
        Fail("\"layer\" is not a layer number");
    }
    object.layer = static_cast<int>(layer);
    Transform* transform = object.transform();
    transform->SetLocalPosition(Vector(j, "position", Vector3::zero));
    transform->SetLocalRotation(Quaternion::Euler(Vector(j, "rotation", Vector3::zero)));
    transform->SetLocalScale(Vector(j, "scale", Vector3::one));
    if (auto components = j.find("components"); components != j.end()) {
        if (!components->is_array()) Fail("\"components\" is not a list");
        // Components are added in file order and before any child exists.
        for (const json& c : *components) AddComponent(object, c, shared);
    }
    if (auto children = j.find("children"); children != j.end()) {
        if (!children->is_array()) Fail("\"children\" is not a list");
        for (const json& child : *children) {
            // The child is attached under this transform before it is filled, so a failure further
            // down leaves a partly built tree, which LoadTemplate removes through its root.
            GameObject* made = GameObject::Create(Text(child, "name", "GameObject"), transform);
            Fill(*made, child, shared, depth + 1);
        }
    }
    // Set last, so an inactive object is switched off only after its components and children are
    // in place.
    object.SetActive(Flag(j, "active", true));
}

// "props/tree/oak" gives "oak", and a path without a slash is returned whole. This is the name a
// template gets when its file has none.
std::string LastPart(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// Returns the shared template itself, not a copy, so repeated calls with one path give the same
// object while it lives.
GameObject* Resources::LoadTemplate(std::string_view path) {
    if (path.empty()) return nullptr;
    TemplateCache& cache = Cache();
    if (auto found = cache.templates.find(path); found != cache.templates.end()) {
        if (GameObject* kept = found->second.Get()) return kept;
        // The object was destroyed since it was cached. The dead entry has to go, because the
        // emplace at the end would not replace an existing one.
        cache.templates.erase(found);
    }
    // LoadText adds its own extensions to this name, so "oak" is tried as "oak.prefab.json" first
    // and as plain "oak.prefab" last. A failed load is not cached, so the next call tries the file
    // again.
    std::optional<std::string> text = LoadText(std::string(path) + ".prefab");
    if (!text) return nullptr;
    // Declared outside the try block so that the handler can destroy a tree that was only partly
    // filled.
    GameObject* root = nullptr;
    try {
        const json j = json::parse(*text);
        if (!j.is_object()) Fail("the file is not a JSON object");
        root = GameObject::CreateTemplate(Text(j, "name", LastPart(path)));
        Shared shared;
        Fill(*root, j, shared, 0);
    } catch (const std::exception& error) {
        Debug::LogWarning("Resources: template " + std::string(path) + " is malformed: " + error.what());
        if (root) Object::DestroyImmediate(root);
        return nullptr;
    }
    // Cached only after the whole tree was built, so a malformed file never leaves an entry
    // behind.
    cache.templates.emplace(std::string(path), Ref<GameObject>(root));
    return root;
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(std::string_view path) {
    // A clip that AudioClip already knows is returned before any file is looked for, and even
    // before the empty path is refused.
    if (auto known = AudioClip::Load(path)) return known;
    if (path.empty()) return nullptr;
    std::optional<std::string> text = LoadText(std::string(path) + ".clip");
    if (!text) return nullptr;
    try {
        const json j = json::parse(*text);
        if (!j.is_object()) Fail("the file is not a JSON object");
        const float length = Number(j, "length", 0);
        // A missing length counts as 0, which is accepted, as is exactly 3600. The negated
        // comparison would also refuse a NaN.
        if (!(length >= 0) || length > 3600.0f) Fail("\"length\" is not a length in seconds");
        auto clip = AudioClip::Make(path, length);
        // Registered only once the length has passed its check, so a malformed file adds nothing.
        AudioClip::AddReloadable(clip);
        return clip;
    } catch (const std::exception& error) {
        Debug::LogWarning("Resources: sound clip " + std::string(path) + " is malformed: " + error.what());
        return nullptr;
    }
}

// After this, LoadTemplate reads each file afresh and builds a new object, even for a path it has
// served before.
void Resources::ClearTemplates() { Cache().templates.clear(); }

int Resources::UnloadUnusedAssets() {
    TemplateCache& cache = Cache();
    // Entries of templates already destroyed are forgotten; a live template stays, as its users
    // copy from it by pointer and cannot be counted.
    std::erase_if(cache.templates, [](const auto& entry) { return !entry.second; });
    // The returned number comes from the sound clips alone; forgotten template entries are not
    // counted in it.
    return AudioClip::ReleaseUnheld();
}

}  // namespace engine
