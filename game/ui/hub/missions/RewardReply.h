#pragma once
// A claim's reply text read as the granted rewards.

#include <string>
#include <string_view>
#include <vector>

#include "game/data/RewardInfo.h"

namespace reward_reply {

// The JSON list of rewards in `payload`; empty, logged with `what`, when it is not one.
std::vector<RewardInfo> Read(const std::string& payload, std::string_view what);

}  // namespace reward_reply
