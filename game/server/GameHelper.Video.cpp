#include "game/server/GameHelper.h"

#include <algorithm>
#include <utility>

#include "engine/base/Debug.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"

SC_STATIC(GameHelper, ShowRewardVideo);
SC_STATIC(GameHelper, LoggedEvents);
SC_STATIC(GameHelper, OpenModules);

void GameHelper::PlayRewardVideo(VideoCallback onReward, VideoCallback onEnd, VideoCallback onFail,
                                 const std::string& placement, VideoType type) {
    // Builds without advertisements (the server's configuration says so) grant the reward at once.
    if (!GameDataManager::SupportAD) {
        if (onReward) onReward();
        return;
    }
    if (!ShowRewardVideo) {
        engine::Debug::LogWarning("PlayRewardVideo: no advertisement bridge for " + placement);
        if (onFail) onFail();
        if (onEnd) onEnd();
        return;
    }
    TTLogEvent("ad_btn_click", {{"placement", placement}});
    ShowRewardVideo(placement, type, std::move(onReward), std::move(onEnd), std::move(onFail));
}

void GameHelper::TTLogEvent(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& pairs) {
    LoggedEvents.emplace_back(eventName, pairs);
}

bool GameHelper::CheckModuleOpen(ModuleType module) {
    return std::find(OpenModules.begin(), OpenModules.end(), module) != OpenModules.end();
}
