/*
 * Publishes the waking component through self; the product query does nothing.
 */
#include "game/startup/ByteDanceAD.h"

void ByteDanceAD::GetIAPProducts(const std::vector<std::string>& /*pids*/, const std::vector<std::string>& /*sids*/) {}

void ByteDanceAD::Awake() { self = this; }
