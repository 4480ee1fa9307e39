#include "game/startup/GameStartup.h"

#include "game/data/DataFiles.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserData.h"

namespace GameStartup {

void InstallLinks() {
    StaticDatas::links.IsExternalFreeGame = [] { return GameDataManager::IsExternalFreeGame; };
    DataFiles::links.UpdateDataVersion = [] { return UserData::UpdateDataVersion; };
}

}  // namespace GameStartup
