#include "game/battle/bullets/BulletAgent.h"

float BulletAgent::OnDied() { return 0; }

void BulletAgent::Restart() {}

void BulletAgent::Stop() {}
