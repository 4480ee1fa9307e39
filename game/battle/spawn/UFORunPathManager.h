#pragma once
// Moves scene objects along a spline through marker points, out and back. The markers are scene
// content; moving the first one redraws the path for every running move.

#include <functional>
#include <map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/tween/PathMove.h"

class UFORunPathManager : public engine::MonoBehaviour {
public:
    UFORunPathManager() = default;
    UFORunPathManager(const UFORunPathManager& other) : MonoBehaviour(other), Points(other.Points) {}

    // The mover created last; none once it is gone.
    static UFORunPathManager* Instance() { return instance_.Get(); }

    std::vector<engine::Ref<engine::Transform>> Points;
    // The markers with the first and last repeated as the spline's end controls.
    std::vector<engine::Vector3> pointPositions;
    engine::CatmullRomPath visualizePath;
    // Keyed by the moved object's instance id.
    std::map<int, engine::PathMove> MoveObjects;

    // Out along the path and back, `duration` seconds each way. The object turns round (mirrored)
    // at the far end and `onComplete` runs when it is back. A second call for the same object
    // replaces its move. Refused with an error without markers or a positive duration.
    void MoveTarget(engine::GameObject* object, float duration, std::function<void()> onComplete);
    // Stops the object where it stands.
    void StopMoveTarget(engine::GameObject* object);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RebuildPath();

    static inline engine::Ref<UFORunPathManager> instance_;
};
