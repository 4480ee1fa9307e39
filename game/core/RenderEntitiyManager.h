#pragma once
// Draws the battle's many identical small objects (instanced bullets, mesh entities) by render
// group: before any camera culls, each group's live members are drawn with instanced calls of at
// most 1023, per part of the group's template, skipping inactive members and those farther from
// the hero than StaticDatas.PlayerVisibleRadius. Placed in the battle scene.
//
// A member keeps the group it joined and its slot there, so leaving is O(1) and finds it even when
// its group id changed meanwhile; empty slots are squeezed out, order kept, after each frame. A
// member leaves by itself when it is destroyed, and the manager lets go of its members when it ends,
// so neither side ever holds a dangling pointer. Main thread only.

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
    // Members of a group; a member whose group was never registered is listed but not drawn. A
    // member is listed once: adding it again moves it to its current group when that changed.
    void Add(Game::Weapon::IEntity* entity);
    void Del(Game::Weapon::IEntity* entity);
    // Forgets every member and template (their material copies go with them) and clears Instance.
    void Cleanup();

    // Draws every group for the camera about to cull; nothing unless the application is playing.
    void RenderMe(engine::Camera& camera);

    // Squeezes the empty slots out of every group, keeping the order (after each frame).
    void Compact();

    // Read by tests and tools: the listed members of a group in list order; the groups listed.
    std::vector<Game::Weapon::IEntity*> Members(int groupId) const;
    int GroupCount() const { return static_cast<int>(entityGroups.size()); }
    bool IsRegistered(int groupId) const { return particleGroups.contains(groupId); }

    ~RenderEntitiyManager() override;

protected:
    void Awake() override;
    void LateUpdate() override { Compact(); }
    void OnDestroy() override;

private:
    // One group's members in list order; a member that left leaves an empty slot until the squeeze.
    struct Group {
        std::vector<Game::Weapon::IEntity*> members;
        std::size_t holes = 0;
    };

    void RenderGroup(engine::Camera& camera, const Group& group, const std::vector<Game::Weapon::RenderInfo>& parts);
    static void CompactGroup(Group& group);
    // Lets go of every member (they are no longer listed anywhere).
    void ReleaseMembers();

    static inline engine::Ref<RenderEntitiyManager> instance_;

    std::array<engine::Matrix4x4, batchSize> entityMatrixs{};
    engine::MaterialPropertyBlock pb;
    std::unordered_map<int, std::vector<Game::Weapon::RenderInfo>> particleGroups;
    // Members leave before they go (IEntity's destructor at the latest), so the pointers never dangle.
    std::map<int, Group> entityGroups;
    int preCullToken_ = 0;
};
