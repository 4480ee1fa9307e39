#pragma once
// One offer cell of the skill choice panel: what the offer is (background, icon, name, description),
// the level stars, the evolution partners and the video button that doubles the grant. Pressing it
// grants the offer and hands the choice to the panel.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/SurvivalRewardInfo.h"
#include "game/data/EquipInfo.h"
#include "game/data/SkillGroup.h"

class SkillChoiceUI;

class GroupSelectSkillItem : public engine::MonoBehaviour {
public:
    // Builds a cell named `name` under `parent`, with every reference set.
    static GroupSelectSkillItem* CreateLayout(const std::string& name, engine::Transform* parent);

    engine::Ref<engine::GameObject> GroupBgSuper, GroupBgEquip, GroupBgWeapon;
    engine::Ref<engine::ui::Text> TextName, TextDesc;
    engine::Ref<engine::ui::Image> ImgIcon;
    engine::Ref<engine::GameObject> GroupNew, GroupNormalStars, GroupSuperStars, GroupMergeInfo;
    engine::Ref<engine::ui::Button> BtnDoubleRewardAD, BtnItem;
    engine::Ref<engine::GameObject> ImgAdWatch, ImgAdFree;
    engine::Ref<engine::ui::Text> TextAdFreeCount;
    std::array<engine::Ref<engine::ui::Image>, 5> imgStars, imgSuperStars;
    std::array<engine::Ref<engine::Animation>, 5> animStars, animSuperStars;
    std::array<engine::Ref<engine::ui::Image>, 3> ImgMergeIcons;
    std::array<engine::Ref<engine::Animation>, 3> ImgMergeIconAnims;

    engine::Ref<SkillChoiceUI> parentPanel;
    SurvivalRewardInfo cacheRewardInfo;
    // The offer as it was chosen, for the grants and the panel.
    SurvivalRewardInfo chosenReward;
    SkillGroup cacheSkillGroup = SkillGroup::Player;
    // Where the panel's star effect goes when this cell is chosen; kept from earlier displays until a
    // star display sets it.
    engine::Ref<engine::Transform> starEffectParent;
    std::shared_ptr<const engine::Sprite> spriteStarYellow, spriteStarPurple, spriteStarDark;
    // Evolution partners of the shown skill, each once.
    std::vector<std::shared_ptr<EquipInfo>> canMergeEquips;
    // The path of the icon shown.
    std::string iconPath;
    // The path of the partner icon being loaded.
    std::string partnerPath;

    // Room for a name, a description and an icon path of those lengths in the offer's copies, the
    // labels and the paths, and for `partners` evolution partners.
    void KeepRoom(std::size_t name, std::size_t desc, std::size_t path, std::size_t partners);
    // Shows the offer for the panel's group.
    void Init(SkillChoiceUI* panel, const SurvivalRewardInfo& reward, SkillGroup group);
    // Star i is shown when i < level.
    void EnableStars(int level);
    // Grants the offer (three times for a new weapon of the trial maps) unless the panel has already
    // chosen, then tells the panel.
    void OnClickBtnItem();
    // A rewarded video; when it rewards, and videos remain, the offer is granted twice and chosen.
    void OnClickBtnDoubleRewardAD();
    // The video button's ad-free display: the free picture while advertisement tickets are held, else
    // the watch picture.
    void FreshAdFreeShow();

private:
    void ShowWeapon(const EquipInfo& record);
    void ShowEvolution(const EquipInfo& evolved);
    void ShowPartners(const EquipInfo& record);
    void ShowDoubleButton(const EquipInfo& record, const EquipInfo* held);
    void LightStar(int index, bool super, bool lit);
    void Highlight(const engine::Ref<engine::Animation>& anim, const engine::Ref<engine::ui::Image>& star);
    void PlaceStarEffect();
    void SetBackground(const engine::Ref<engine::GameObject>& shown);
    void LoadStarSprites();
};
