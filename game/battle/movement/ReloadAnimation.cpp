/*
 * Mirrors a playing reload state into the controller's IsAnimReloading flag, which goes up on
 * entry and down once the normalised time reaches End.
 */
#include "game/battle/movement/ReloadAnimation.h"

#include "engine/animation/AnimatorStateInfo.h"
#include "game/battle/movement/AgentController.h"

void ReloadAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (AgentController* controller = AgentController::ForAnimator(&animator)) controller->IsAnimReloading = true;
}

void ReloadAnimation::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int) {
    if (state.normalizedTime < End) return;
    if (AgentController* controller = AgentController::ForAnimator(&animator)) controller->IsAnimReloading = false;
}

// A state left early, say at 0.5, never passes the update's End test, so leaving must clear the
// flag too.
void ReloadAnimation::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (AgentController* controller = AgentController::ForAnimator(&animator)) controller->IsAnimReloading = false;
}
