#include "game/data/AdSettings.h"

std::string AdSettings::ConfigVersion;
std::vector<int> AdSettings::rewardCodeIds;
bool AdSettings::UseMediation = true;
bool AdSettings::UseGDTAds = true;
