#pragma once
// Toasts: each Texts::EventOnShowTipMessage (text) puts a copy of the toast template under TipRoot
// with that text, and the copy goes 3 seconds of real time later (a toast raised while the game is
// paused goes too). No queue, no limit, no merging of equal texts.

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

class TipMessageController : public engine::MonoBehaviour {
public:
    TipMessageController() = default;
    TipMessageController(const TipMessageController& other) = default;

    static constexpr float ShowSeconds = 3.0f;

    // Built from the layout "TipMessageController" under `parent`; nullptr (logged) when it fails.
    static TipMessageController* CreateLayout(engine::Transform* parent);

    // The template carries a TipMessageItem; it stays hidden.
    engine::Ref<engine::GameObject> ItemTemplate;
    engine::Ref<engine::Transform> TipRoot;

    void OnShowTipMessage(std::string content);

protected:
    void Awake() override;
    void OnDestroy() override;
};
