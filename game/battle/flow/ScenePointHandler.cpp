/*
 * Collects a map's anchor data from its direct children. ResetPointData leaves the points hidden,
 * while ShowPoints switches them back on without touching Data.
 */
#include "game/battle/flow/ScenePointHandler.h"

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"

namespace {

// Depth first through all descendants; the parent itself is not switched.
void ActivateBelow(engine::Transform* parent) {
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        child->gameObject()->SetActive(true);
        ActivateBelow(child);
    }
}

}  // namespace

void ScenePointHandler::ResetPointData() {
    // Starting empty keeps a second call from listing the points twice.
    Data = {};
    engine::Transform* root = transform();
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        child->gameObject()->SetActive(true);
        // If several children bear this name, the last one stays.
        if (child->gameObject()->name == "DefensiveLine") Data.DefensiveLine = child;
        if (child->gameObject()->name != "Points") continue;
        for (int p = 0; p < child->childCount(); ++p) {
            engine::Transform* point = child->GetChild(p);
            point->gameObject()->SetActive(false);
            Data.Points.emplace_back(point);
        }
    }
    engine::Debug::Log("Reset Point Data");
}

void ScenePointHandler::ShowPoints() { ActivateBelow(transform()); }
