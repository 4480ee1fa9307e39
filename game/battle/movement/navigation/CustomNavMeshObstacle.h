#pragma once
// An obstacle of the visible world for the navigation agents: its settings go to an engine
// obstacle on its own object and, through its hidden twin (a child object at the hidden
// translation), to the twin's engine obstacle, which cuts the hidden mesh.

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/object/Ref.h"
#include "game/battle/movement/navigation/CustomBehaviour.h"
#include "game/battle/movement/navigation/Notifications.h"

class HiddenNavMeshObstacle;

class CustomNavMeshObstacle : public CustomBehaviour {
public:
    Notifications onChange;
    Notifications onSizeChange;
    Notifications onCenterChange;

    engine::NavMeshObstacleShape Shape() const { return m_Shape; }
    void SetShape(engine::NavMeshObstacleShape value);
    engine::Vector3 Center() const { return m_Center; }
    void SetCenter(engine::Vector3 value);
    engine::Vector3 Size() const { return m_Size; }
    void SetSize(engine::Vector3 value);
    bool Carving() const { return m_Carve; }
    void SetCarving(bool value);
    float CarvingMoveThreshold() const { return m_MoveThreshold; }
    void SetCarvingMoveThreshold(float value);
    float CarvingTimeToStationary() const { return m_TimeToStationary; }
    void SetCarvingTimeToStationary(float value);
    bool CarveOnlyStationary() const { return m_CarveOnlyStationary; }
    void SetCarveOnlyStationary(bool value);
    // Half the x size; written, it sets the x and z sizes to twice the value.
    float Radius() const { return m_Size.x * 0.5f; }
    void SetRadius(float value) { SetSize({value * 2.0f, m_Size.y, value * 2.0f}); }
    // Half the y size; written, it sets the y size to twice the value.
    float Height() const { return m_Size.y * 0.5f; }
    void SetHeight(float value) { SetSize({m_Size.x, value * 2.0f, m_Size.z}); }
    engine::Vector3 Velocity();
    void SetVelocity(engine::Vector3 value);

    HiddenNavMeshObstacle* HiddenObstacle();
    void SetHiddenObstacle(HiddenNavMeshObstacle* value);
    // The own engine obstacle: the one on the object (given every setting), else a new one.
    engine::NavMeshObstacle* Obstacle();

    static void TransferObstacleValues(const CustomNavMeshObstacle& sourceObs, engine::NavMeshObstacle& destObs);
    void TryCreatingHiddenObstacle();
    void TryDisablingHiddenObstacle();

protected:
    void OnCustomEnable() override;
    void OnCustomDisable() override;
    void OnCustomDestroy() override;

private:
    engine::NavMeshObstacleShape m_Shape = engine::NavMeshObstacleShape::Box;
    engine::Vector3 m_Center;
    engine::Vector3 m_Size = engine::Vector3::one;
    bool m_Carve = false;
    float m_MoveThreshold = 0.1f;
    float m_TimeToStationary = 0.5f;
    bool m_CarveOnlyStationary = true;
    engine::Ref<HiddenNavMeshObstacle> hiddenObstacle;
    engine::Ref<engine::NavMeshObstacle> obstacle_;
};
