#pragma once
// The equipment, hero and skin screens, each a class with its `Init` until its own code comes: it shows and remembers what
// it was opened with (MenuScreen). The UI root opens them by their events.

#include <functional>
#include <memory>
#include <vector>

#include "game/data/RewardInfo.h"
#include "game/data/ScreenArguments.h"
#include "game/meta/equipment/EquipDynamicData.h"
#include "game/meta/progress/FriendData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/root/MenuScreen.h"

class DressSkinInfoUI : public MenuScreen<int, int, TFromUIType> {};
class DressUpUI : public MenuScreen<int, std::function<void()>> {};
class EquipmentDowngradeUI : public MenuScreen<EquipDynamicData> {};
class EquipmentInfoUI : public MenuScreen<EquipDynamicData, EquipInfoUIMode> {};
class EquipmentMergeSucceedUI : public MenuScreen<EquipDynamicData, std::vector<RewardInfo>> {
public:
    // The merge of all low pieces, with what it gave.
    void InitMergeAll(std::vector<RewardInfo> rewards) {
        ++InitCount;
        MergeAllRewards = std::move(rewards);
    }
    std::vector<RewardInfo> MergeAllRewards;
};
class EquipmentMergeUI : public MenuScreen<std::function<void()>> {};
class EquipmentUI : public MenuScreen<bool, bool, bool> {
public:
    // Its tab page went behind another.
    void OnHide() { ++HideCount; }
    int HideCount = 0;
};
class HaloSkillUI : public MenuScreen<std::function<void()>> {};
class MakePopUpUI : public MenuScreen<> {};
class ResetRoleUI : public MenuScreen<RewardInfo> {};
class RoleShowInfoNewUI : public MenuScreen<int> {};
class RoleShowInfoUI : public MenuScreen<int> {};
class RolesPopUpUI : public MenuScreen<FriendData, bool> {};
class SelectPropUI : public MenuScreen<RewardInfo> {};
class SkinMergeSucceedUI : public MenuScreen<std::shared_ptr<SkinInfo>, std::vector<RewardInfo>, std::shared_ptr<MergeSkinResponse>> {};
class SkinMergeUI : public MenuScreen<std::shared_ptr<SkinInfo>, std::function<void()>> {};
class SpyIsUnlockUI : public MenuScreen<int> {};
class SpyObtainUI : public MenuScreen<int> {};
class SpySkinIsUnlockUI : public MenuScreen<int> {};
class SpySkinObtainUI : public MenuScreen<int> {};
class SpyUI : public MenuScreen<> {};
class TalentUI : public MenuScreen<> {
public:
    // Its tab page went behind another.
    void OnHide() { ++HideCount; }
    int HideCount = 0;
};
class WeaponSkinIsUnlockUI : public MenuScreen<int> {};
class WeaponSkinUI : public MenuScreen<> {};
