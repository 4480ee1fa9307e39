#pragma once
// One mesh drawn for every member of a render group: the mesh, a material copy of its own with
// instancing on, and the mesh's placement relative to the group template's root.

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace Game::Weapon {

struct RenderInfo {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> mat;
    engine::Matrix4x4 localMatrix = engine::Matrix4x4::identity;

    // The infos of the template's mesh renderers (with children: of every active object under it,
    // the template first, depth first), or none when a renderer lacks its mesh filter or mesh.
    static std::optional<std::vector<RenderInfo>> FromMeshTemplate(const engine::GameObject* prefab,
                                                                   bool includeChildren) {
        if (!prefab) return std::nullopt;
        const engine::Transform* root = prefab->transform();
        std::vector<RenderInfo> infos;
        if (!includeChildren) {
            if (!prefab->GetComponent<engine::MeshRenderer>()) return std::nullopt;
            if (!Collect(root, root, infos)) return std::nullopt;
            return infos;
        }
        if (!CollectTree(root, root, infos)) return std::nullopt;
        return infos;
    }

    // The same for templates drawn as particle-system meshes: with children, every active object with
    // a particle system; without, the template's particle system, else its mesh renderer. None when a
    // particle system's renderer has no mesh, or when nothing was found.
    static std::optional<std::vector<RenderInfo>> FromTemplate(const engine::GameObject* prefab, bool includeChildren) {
        if (!prefab) return std::nullopt;
        const engine::Transform* root = prefab->transform();
        std::vector<RenderInfo> infos;
        if (includeChildren) {
            if (!CollectParticleTree(root, root, infos)) return std::nullopt;
        } else if (prefab->GetComponent<engine::ParticleSystem>()) {
            if (!CollectParticles(root, root, infos)) return std::nullopt;
        } else if (prefab->GetComponent<engine::MeshRenderer>()) {
            if (!Collect(root, root, infos)) return std::nullopt;
        }
        if (infos.empty()) return std::nullopt;
        return infos;
    }

private:
    static RenderInfo Make(const engine::Transform* root, const engine::Transform* at,
                           const std::shared_ptr<engine::Mesh>& mesh, const engine::Renderer& renderer) {
        RenderInfo info;
        info.mesh = mesh;
        const std::shared_ptr<engine::Material> shared = renderer.sharedMaterial();
        info.mat = shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>();
        info.mat->enableInstancing = true;
        const engine::Quaternion toRoot = engine::Quaternion::Inverse(root->rotation());
        info.localMatrix = engine::Matrix4x4::TRS(toRoot * (at->position() - root->position()),
                                                  toRoot * at->rotation(), at->lossyScale());
        return info;
    }

    // Adds the info of the object's particle renderer when it has a particle system; false when that
    // renderer is missing or has no mesh.
    static bool CollectParticles(const engine::Transform* root, const engine::Transform* at,
                                 std::vector<RenderInfo>& infos) {
        const engine::GameObject* object = at->gameObject();
        if (!object->GetComponent<engine::ParticleSystem>()) return true;
        const auto* renderer = object->GetComponent<engine::ParticleSystemRenderer>();
        if (!renderer || !renderer->mesh) return false;
        infos.push_back(Make(root, at, renderer->mesh, *renderer));
        return true;
    }

    static bool CollectParticleTree(const engine::Transform* root, const engine::Transform* at,
                                    std::vector<RenderInfo>& infos) {
        if (!at->gameObject()->activeSelf()) return true;
        if (!CollectParticles(root, at, infos)) return false;
        for (int i = 0; i < at->childCount(); ++i) {
            if (!CollectParticleTree(root, at->GetChild(i), infos)) return false;
        }
        return true;
    }

    // Adds the info of the object's mesh renderer, if it has one; false when that renderer has no mesh.
    static bool Collect(const engine::Transform* root, const engine::Transform* at, std::vector<RenderInfo>& infos) {
        const engine::GameObject* object = at->gameObject();
        const auto* renderer = object->GetComponent<engine::MeshRenderer>();
        if (!renderer) return true;
        const auto* filter = object->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh) return false;
        infos.push_back(Make(root, at, filter->sharedMesh, *renderer));
        return true;
    }

    static bool CollectTree(const engine::Transform* root, const engine::Transform* at,
                            std::vector<RenderInfo>& infos) {
        // Templates never wake, so "active" is each object's own flag down the tree.
        if (!at->gameObject()->activeSelf()) return true;
        if (!Collect(root, at, infos)) return false;
        for (int i = 0; i < at->childCount(); ++i) {
            if (!CollectTree(root, at->GetChild(i), infos)) return false;
        }
        return true;
    }
};

}  // namespace Game::Weapon
