#pragma once

#include <string>

#include "game/data/JsonRecord.h"

// A login notice naming a ranked player.
struct TopUserLoginTips {
    std::string UserName;
    std::string RankingId;
};
SC_JSON_RECORD(TopUserLoginTips, UserName, RankingId)
