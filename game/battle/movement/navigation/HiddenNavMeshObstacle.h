#pragma once
// The hidden twin of an obstacle: its engine obstacle takes the partner's settings on change and
// stands at the partner's position plus the hidden translation.

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/object/Ref.h"
#include "game/battle/movement/navigation/CustomBehaviour.h"

class CustomNavMeshObstacle;

class HiddenNavMeshObstacle : public CustomBehaviour {
public:
    bool subscribed = false;
    engine::Ref<CustomNavMeshObstacle> customObstacle;

    CustomNavMeshObstacle* CustomObstacle();
    void SetCustomObstacle(CustomNavMeshObstacle* value);
    engine::NavMeshObstacle* Obstacle();

    void UpdateObstacle();
    void UpdatePosition();
    void TrySubscribe();
    void TryUnsubscribe();

protected:
    void OnCustomEnable() override;
    void OnCustomDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::NavMeshObstacle> obstacle_;
    engine::Ref<CustomNavMeshObstacle> subscribedTo_;
    int changeToken_ = 0;
    int centerToken_ = 0;
    int translationToken_ = 0;
};
