/*
 * Checks the menu state at each update and destroys the whole object on Ready.
 */
#include "game/battle/flow/PropBase.h"

#include "engine/object/GameObject.h"
#include "game/core/BattleContext.h"

void PropBase::OnUpdate() {
    if (MenuContext::GetState() == GameState::Ready) engine::Object::Destroy(gameObject());
}
