#pragma once
// The navigation layer's singleton: the hidden translation from the visible world to the hidden
// navigation mesh, whether the hidden surfaces are drawn, their materials, and mesh queries in
// visible coordinates. Taken from the scene when one is there, else made on first demand.
//
// Without a loaded active scene there is no singleton: reads give the defaults (translation
// (1000, 0, 0), drawing on), writes and subscriptions are dropped, materials read none and the
// queries find nothing; each logs a warning.

#include <functional>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "game/battle/movement/navigation/Notifications.h"

class CustomNavMesh : public engine::MonoBehaviour {
public:
    static inline const engine::Vector3 DefaultHiddenTranslation{1000, 0, 0};

    engine::Vector3 hiddenTranslation = DefaultHiddenTranslation;
    bool renderHidden = true;
    Notifications m_onHiddenTranslationUpdate;
    Notifications m_onRenderHiddenUpdate;
    std::shared_ptr<engine::Material> hiddenSurfaceMaterial;
    std::shared_ptr<engine::Material> hiddenAgentMaterial;
    std::shared_ptr<engine::Material> hiddenBlockingAgentMaterial;
    std::shared_ptr<engine::Material> hiddenObstacleMaterial;

    static CustomNavMesh* Instance();

    static engine::Vector3 HiddenTranslation();
    static void SetHiddenTranslation(engine::Vector3 value);
    static bool RenderHidden();
    static void SetRenderHidden(bool value);

    // Subscriptions on the singleton's lists; the token removes them. 0 without a singleton.
    static int SubscribeHiddenTranslationUpdate(std::function<void()> handler);
    static void UnsubscribeHiddenTranslationUpdate(int token);
    static int SubscribeRenderHiddenUpdate(std::function<void()> handler);
    static void UnsubscribeRenderHiddenUpdate(int token);

    static std::shared_ptr<engine::Material> HiddenSurfaceMaterial();
    static std::shared_ptr<engine::Material> HiddenAgentMaterial();
    static std::shared_ptr<engine::Material> HiddenBlockingAgentMaterial();
    static std::shared_ptr<engine::Material> HiddenObstacleMaterial();

    // Queries on the hidden mesh with visible positions in and out.
    static bool SamplePosition(engine::Vector3 sourcePosition, engine::NavMeshHit& hit, float maxDistance,
                               int areaMask);
    static bool Raycast(engine::Vector3 sourcePosition, engine::Vector3 targetPosition, engine::NavMeshHit& hit,
                        int areaMask);

protected:
    void OnDestroy() override;

private:
    // The singleton when there is one, without making one (for the ends of subscriptions).
    static CustomNavMesh* Existing();
    static std::shared_ptr<engine::Material> LoadOnce(std::shared_ptr<engine::Material> CustomNavMesh::*slot,
                                                      const char* path);
    static inline engine::Ref<CustomNavMesh> instance;
};
