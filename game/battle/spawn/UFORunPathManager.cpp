/*
 * Carries objects out and back along a smooth curve drawn through scene markers. Start builds the
 * curve, and Update rebuilds it when the first marker has moved and puts the running moves on the
 * new one. MoveObjects holds at most one move per object, keyed by instance id.
 */
#include "game/battle/spawn/UFORunPathManager.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/base/Debug.h"

void UFORunPathManager::Awake() { instance_ = engine::Ref<UFORunPathManager>(this); }

void UFORunPathManager::OnDestroy() {
    for (auto& [id, move] : MoveObjects) move.Kill();
    MoveObjects.clear();
    // Another manager may have taken the place since; its registration must stay.
    if (instance_.Get() == this) instance_.Reset();
}

void UFORunPathManager::Start() { RebuildPath(); }

void UFORunPathManager::RebuildPath() {
    pointPositions.clear();
    for (const engine::Ref<engine::Transform>& marker : Points) {
        if (engine::Transform* transform = marker.Get()) pointPositions.push_back(transform->position());
    }
    if (pointPositions.empty()) {
        visualizePath = {};
        return;
    }
    // The curve needs a neighbour beyond each end to pass through the outer markers, so both ends
    // are doubled: A, B, C becomes A, A, B, C, C.
    pointPositions.insert(pointPositions.begin(), pointPositions.front());
    pointPositions.push_back(pointPositions.back());
    visualizePath = engine::CatmullRomPath(pointPositions);
}

void UFORunPathManager::Update() {
    if (Points.empty() || pointPositions.empty()) return;
    engine::Transform* first = Points.front().Get();
    // The front entry is the doubled first marker, so the two are equal until that marker moves.
    // Moving another marker alone does not trigger a rebuild.
    if (!first || first->position() == pointPositions.front()) return;
    RebuildPath();
    for (auto it = MoveObjects.begin(); it != MoveObjects.end();) {
        if (!it->second.IsActive()) {
            it = MoveObjects.erase(it);
            continue;
        }
        it->second.SetPath(visualizePath);
        ++it;
    }
}

void UFORunPathManager::MoveTarget(engine::GameObject* object, float duration, std::function<void()> onComplete) {
    if (!object) return;
    // NaN would pass the comparison with zero, hence the finite test. A refused call leaves a
    // running move alone and does not call onComplete.
    if (!visualizePath.IsDrawable() || !std::isfinite(duration) || duration <= 0) {
        engine::Debug::LogError("UFORunPathManager: no path or no duration for " + object->name);
        return;
    }
    StopMoveTarget(object);
    engine::PathMoveOptions options;
    // The duration is for one way: 3 gives 3 seconds out and 3 back.
    options.legSeconds = duration;
    // One loop out and back, so the caller's callback runs once the object has returned.
    options.legs = 2;
    options.pingPong = true;
    engine::PathMove move = MoveAlongPath(object->transform(), visualizePath, options);
    if (!move.IsActive()) return;
    engine::Ref<engine::Transform> moved(object->transform());
    engine::Ref<UFORunPathManager> self(this);
    const int id = object->GetInstanceID();
    // Reached through the manager, not captured: the move holding its own handle would never be freed.
    move.OnLegComplete([self, id, moved, onComplete = std::move(onComplete)]() {
        // Runs at the turning point: the object is mirrored in x, then the caller's callback is
        // set for the end of the way back.
        if (engine::Transform* transform = moved.Get()) transform->SetLocalScale({-1, 1, 1});
        UFORunPathManager* manager = self.Get();
        if (!manager) return;
        if (auto it = manager->MoveObjects.find(id); it != manager->MoveObjects.end()) {
            it->second.OnLegComplete(onComplete);
        }
    });
    // The callback above finds the move through this entry, so it must be stored before the first
    // leg ends.
    MoveObjects[object->GetInstanceID()] = move;
}

void UFORunPathManager::StopMoveTarget(engine::GameObject* object) {
    if (!object) return;
    auto it = MoveObjects.find(object->GetInstanceID());
    if (it == MoveObjects.end()) return;
    it->second.Kill();
    MoveObjects.erase(it);
}
