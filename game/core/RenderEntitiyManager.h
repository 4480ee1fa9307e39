#pragma once
// Draws the battle's many identical small objects (instanced bullets, mesh entities) by render
// group: before any camera culls, each group's live members are drawn with instanced calls of at
// most 1023, per part of the group's template, skipping inactive members and those farther from
// the hero than StaticDatas.PlayerVisibleRadius. Placed in the battle scene.

#include <array>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/battle/bullets/IEntity.h"
#include "game/battle/bullets/RenderInfo.h"

class RenderEntitiyManager : public engine::MonoBehaviour {
public:
    static constexpr int batchSize = 1023;

    // The live manager: set when it wakes, cleared by Cleanup.
    static RenderEntitiyManager* Instance();

    // The layer the draws go to.
    int layer = 0;

    // Files the template's parts under the group and returns its id: an id already registered is
    // returned as it is; a template with nothing to draw registers nothing and gives 0; an id of 0
    // becomes the template's instance id.
    int Register(const engine::GameObject* prefab, bool includeChildren, int groupId);
    void Unregister() {}
    // Members of a group; a member whose group was never registered is listed but not drawn.
    void Add(Game::Weapon::IEntity* entity);
    void Del(Game::Weapon::IEntity* entity);
    // Forgets every member and template (their material copies go with them) and clears Instance.
    void Cleanup();

    // Draws every group for the camera about to cull; nothing unless the application is playing.
    void RenderMe(engine::Camera& camera);

    // Read by tests and tools.
    const std::map<int, std::vector<Game::Weapon::IEntity*>>& entityGroupsView() const { return entityGroups; }
    bool IsRegistered(int groupId) const { return particleGroups.contains(groupId); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RenderGroup(engine::Camera& camera, const std::vector<Game::Weapon::IEntity*>& members,
                     const std::vector<Game::Weapon::RenderInfo>& parts);

    static inline engine::Ref<RenderEntitiyManager> instance_;

    std::array<engine::Matrix4x4, batchSize> entityMatrixs{};
    engine::MaterialPropertyBlock pb;
    std::unordered_map<int, std::vector<Game::Weapon::RenderInfo>> particleGroups;
    // Members disable themselves (and leave) before they go, so plain pointers never dangle.
    std::map<int, std::vector<Game::Weapon::IEntity*>> entityGroups;
    int preCullToken_ = 0;
};
