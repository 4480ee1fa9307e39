#pragma once
// A simple rig for scene content: after every frame it hangs `_currentheight` above the player while
// `_followplayer` is set. The debug height slider of the immediate-mode overlay is left out: the
// engine layer has no such overlay to record it on.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

class CameraFollow : public engine::MonoBehaviour {
public:
    CameraFollow() = default;
    CameraFollow(const CameraFollow& other) = default;

    engine::Ref<engine::Transform> Player;
    float _height = 20;
    bool _followplayer = false;
    float _currentheight = 20;

protected:
    void Start() override { _currentheight = _height; }
    void LateUpdate() override {
        if (!_followplayer) return;
        if (const engine::Transform* player = Player.Get()) {
            transform()->SetPosition(player->position() + engine::Vector3(0, _currentheight, 0));
        }
    }
};
