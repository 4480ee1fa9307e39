/*
 * Resolves an owned item's icon and name through its definition on each call, so neither is kept
 * in the item.
 */
#include "game/player/UserPropData.h"

#include "game/core/Extensions.h"
#include "game/data/GameDataManager.h"
#include "game/player/UserPropInfo.h"

namespace {

const UserPropInfo* Info(int id) {
    // A table that is not there and an unknown id both give null, which the callers turn into
    // empty text.
    if (!GameDataManager::UserPropInfoDic) return nullptr;
    auto found = GameDataManager::UserPropInfoDic->find(id);
    return found != GameDataManager::UserPropInfoDic->end() ? found->second.get() : nullptr;
}

}  // namespace

std::string UserPropData::IconPath() const {
    const UserPropInfo* info = Info(PropId);
    return info ? info->Icon : std::string();
}

std::string UserPropData::RealName() const {
    const UserPropInfo* info = Info(PropId);
    return info ? Extensions::ToLocale(info->Name) : std::string();
}
