#pragma once
// The skill choice panel: up to three offers for the hero's skills (or a defense skill group), free
// and video redraws, the level-up prop switch and the automatic choice. The game is paused while it is
// open and every wait runs on real time. One choice per opening: the first one counts, later presses
// and the automatic choice are ignored.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/flow/SurvivalRewardInfo.h"
#include "game/data/SkillGroup.h"

class GroupSelectSkillItem;

class SkillChoiceUI : public engine::MonoBehaviour {
public:
    // Input stays blocked this long after opening; the close animation starts this long after a
    // choice and the panel goes this long after that (seconds of real time).
    static constexpr float BlockSeconds = 0.5f;
    static constexpr float CloseSeconds = 0.5f;
    // The automatic battle chooses the first offer after this long.
    static constexpr float AutoChooseSeconds = 1.5f;
    static constexpr const char* OpenState = "SkillChoiceUI";
    static constexpr const char* CloseState = "SkillChoiceUI_Close";

    // Builds the panel under `parent`, inactive, with every reference set.
    static SkillChoiceUI* CreateLayout(engine::Transform* parent);

    engine::Ref<engine::GameObject> EffectStar;
    std::array<engine::Ref<engine::ui::Image>, 6> imgWeapons, imgEquips;
    std::array<engine::Ref<engine::Animation>, 6> animWeapons, animEquips;
    std::array<engine::Ref<GroupSelectSkillItem>, 3> items;
    engine::Ref<engine::ui::Toggle> ToggleAUTO;
    engine::Ref<engine::ui::Text> TextDesc;
    engine::Ref<engine::ui::Button> BtnRefresh, BtnRefreshAD;
    engine::Ref<engine::GameObject> ImgAdWatch, ImgAdFree;
    engine::Ref<engine::ui::Text> TextAdFreeCount, TextADCount;
    engine::Ref<engine::GameObject> GroupBlock;
    engine::Ref<engine::Animator> anim;

    bool hasChoose = false;
    std::function<void(int)> onChoose;
    SkillGroup currentSkillGroup = SkillGroup::Player;
    std::vector<int> currentIds;

    // Opens the offer (after the menu activated the panel). An empty offer closes again at once and
    // calls back with 0, so nothing waits on a choice that cannot be made.
    void Init(SkillGroup group, std::vector<int> ids, std::function<void(int)> callback);
    // The hero's group draws the skill choice (weaponCount: its weapon and evolution offers); any
    // other group its defense skills (weaponCount 0). The list is the panel's own, written over by the
    // next draw.
    const std::vector<SurvivalRewardInfo>& GetRewards(SkillGroup group, int& weaponCount);
    void MakeRewardItems(const std::vector<SurvivalRewardInfo>& rewards);
    void RefreshADCount();
    void HideADCount();
    void FreshAdFreeShow();
    // The choice of this opening; ignored once one was made.
    void OnClickItem(const SurvivalRewardInfo& reward);
    void OnClickBtnRefresh();
    void OnClickBtnRefreshAD();
    void OnChangeToggleAUTO(bool on);
    // Room, in the panel's offers, its cells' copies and labels and its paths, for the longest name,
    // description and icon path an offer of the loaded tables may show, so that no opening grows
    // them; called when a battle is set up.
    void KeepRoom();
    // Moves the star effect onto the chosen cell's anchor star and shows it; nothing without one.
    void PlaceEffectStar(engine::Transform* anchor);
    // Whether a reply for `opening` still counts: the same opening, nothing chosen, the panel shown.
    bool Awaits(int opening) const;
    int Opening() const { return opening_; }

protected:
    void OnDisable() override;

private:
    engine::Routine AutoChoose();
    void CloseNow(int chosenId);
    static SkillChoiceUI* Current(const engine::Ref<SkillChoiceUI>& self, int opening);

    engine::RoutineHandle autoChoose_;
    int opening_ = 0;
    // The last draw's offers, kept so that their texts keep their room.
    std::vector<SurvivalRewardInfo> rewards_;
    int chosenId_ = 0;
    std::string iconPath_;
};
