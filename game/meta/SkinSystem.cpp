/*
 * Both calls are inert: no slots come back, and the object passed in stays untouched.
 */
#include "game/meta/SkinSystem.h"

std::vector<SkinSystem::PartSlotInfo> SkinSystem::GetActorUsedParts(int) { return {}; }

void SkinSystem::UpdateAvatar(engine::GameObject*, int, const std::vector<PartSlotInfo>*, bool, bool) {}
