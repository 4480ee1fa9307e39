/*
 * Runs one skill choice from opening to close. Init pauses the game, draws the offers into
 * rewards_, fills the cells and lights the held weapons and equipment that go with an offer. A
 * press or the automatic choice reaches OnClickItem, which locks the panel and times the close
 * animation and then CloseNow; that resumes the game and either asks for a further opening or
 * hands the chosen id to the callback. Init raises opening_, and timers and video replies carry
 * the number they started with, so a late one is recognised and dropped. KeepRoom has to run
 * before the openings it is meant for, since it sizes the strings that they reuse.
 */
#include "game/battle/hud/SkillChoiceUI.h"

#include <algorithm>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Debug.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/GroupSelectSkillItem.h"
#include "game/battle/hud/HudLayout.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/core/Format.h"
#include "game/core/GameEventManager.h"
#include "game/core/IgnoreTimeScale.h"
#include "game/core/TimerDelay.h"
#include "game/data/GameDataManager.h"
#include "game/data/Localisation.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/server/GameHelper.h"
#include "game/startup/GameLauncher.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

using hudlayout::IdPath;
using hudlayout::Listed;
using hudlayout::PlayClick;
using hudlayout::SetShown;

// The offer's id is a part of the record's evolution.
bool IsPartOf(const EquipInfo& record, int id) {
    return Listed(record.WeaponIds, id) || record.MergeEquipId == id || Listed(record.MergeEquipIds, id);
}

// Called for each filled slot at every opening, with false as well as true, so a highlight left
// playing by an earlier offer is stopped. An empty reference is skipped.
void Highlight(const engine::Ref<engine::Animation>& anim, bool on) {
    if (engine::Animation* live = anim.Get()) {
        if (on) live->Play();
        else live->Stop();
    }
}

// The longest texts an offer may show, over every table an offer is drawn from.
struct OfferRoom {
    // Running maxima in characters. They start at 0 and only grow, so a table that is not loaded
    // simply adds nothing.
    std::size_t name = 0;
    std::size_t desc = 0;
    std::size_t partners = 0;

    void Name(std::size_t size) { name = std::max(name, size); }
    void Desc(std::size_t size) { desc = std::max(desc, size); }
    void Skill(const EquipInfo& record) {
        Name(Localisation::TextView(record.name).size());
        Desc(Localisation::TextView(record.description).size());
    }
};

// Walks the equipment, defense skill and prop tables once and keeps the largest size seen for each
// kind of text. Tables and records that are null are passed over, so the result covers what is
// loaded at the time of the call; tables loaded later need another KeepRoom.
OfferRoom LongestOffer() {
    OfferRoom room;
    std::string scratch;
    if (const auto& table = GameDataManager::EquipInfos()) {
        // The number of records serves as the upper bound for the partners a cell may list.
        room.partners = table->size();
        for (const auto& record : *table) {
            if (!record) continue;
            room.Skill(*record);
            // A level-up offer shows the next level's text in place of the description.
            const int levels = record->levels ? static_cast<int>(record->levels->size()) : 0;
            // Levels count from 1 up to and including the number of entries: a record with 5
            // levels is measured for 1 to 5. The scratch string is shared by all records, so it
            // grows to the longest text instead of being allocated anew for each level.
            for (int level = 1; level <= levels; ++level) {
                record->WriteNextLevelDesc(level, scratch);
                room.Desc(scratch.size());
            }
        }
    }
    if (const auto& skills = GameDataManager::DefenseSkillsDict) {
        for (const auto& [id, skill] : *skills) {
            if (skill) room.Skill(*skill);
        }
    }
    if (const auto& props = GameDataManager::PropInfoDict) {
        for (const auto& [id, prop] : *props) {
            if (!prop) continue;
            room.Name(Extensions::ToLocale(prop->Name).size());
            room.Desc(Localisation::TextView(prop->Desc).size());
        }
    }
    // A coin offer shows its name, then the name and the count.
    const std::size_t coin = Extensions::ToLocale(Texts::RewardTypeNames.at(SurvivalRewardType::Coin)).size();
    room.Name(coin);
    // Eleven characters hold any 32-bit int in decimal with its sign, as in -2147483648.
    room.Desc(coin + 11);
    return room;
}

}  // namespace

// Measures once and then reserves in three places: the path buffer, the panel's own offers and the
// cells. Reserving never shrinks a string, so calling it again for another battle does no harm.
void SkillChoiceUI::KeepRoom() {
    const OfferRoom room = LongestOffer();
    // The longest of the three icon directories plus 11 characters for an int id. The cells get
    // the same figure, so it has to cover props and defense skills as well as the hero's skills.
    const std::size_t path =
        std::max({std::string_view(Texts::SkillIconDirPath).size(), std::string_view(Texts::PropIconDirPath).size(),
                  std::string_view(Texts::DefenseSkillIconPath).size()}) +
        11;
    iconPath_.reserve(path);
    // The draws write over the offers they find, up to a cell each.
    if (rewards_.size() < items.size()) rewards_.resize(items.size());
    // Comes after the resize, so the offers just added get their room too. Offers beyond the
    // number of cells, left by a larger draw, are covered as well.
    for (SurvivalRewardInfo& offer : rewards_) offer.RewardDesc.reserve(room.desc);
    for (const auto& item : items) {
        if (GroupSelectSkillItem* cell = item.Get()) cell->KeepRoom(room.name, room.desc, path, room.partners);
    }
    // The pattern's own length plus two ints of up to 11 characters each: the remaining videos and
    // the maximum that RefreshADCount writes.
    if (engine::ui::Text* text = TextADCount.Get()) text->text.reserve(Texts::String_RemainingAdsView().size() + 2 * 11);
}

void SkillChoiceUI::OnDisable() {
    // Deactivating stops the routines hosted here; the pending automatic choice goes with them.
    autoChoose_ = {};
}

bool SkillChoiceUI::Awaits(int opening) const {
    return opening == opening_ && !hasChoose && gameObject()->activeSelf();
}

void SkillChoiceUI::Init(SkillGroup group, std::vector<int> ids, std::function<void(int)> callback) {
    // Everything still under way for the previous opening is outdated from here on. A video asked
    // for in opening 3 that replies during opening 4 compares 3 with 4 in Awaits and changes
    // nothing.
    ++opening_;
    // A panel opened again while shown starts its wait over.
    StopRoutine(autoChoose_);
    autoChoose_ = {};
    onChoose = std::move(callback);
    currentSkillGroup = group;
    currentIds = std::move(ids);
    // The pause comes before the draw because CloseNow resumes the game, also on the path where
    // the draw turns out empty.
    GameLauncher::GamePause();
    hasChoose = false;
    SetShown(EffectStar, false);
    SetShown(GroupBlock, true);
    // Time 0 starts the opening animation from its first frame, also when the panel is opened
    // again while shown.
    if (engine::Animator* animator = anim.Get()) animator->Play(OpenState, -1, 0.0f);

    int weaponCount = 0;
    const std::vector<SurvivalRewardInfo>& rewards = GetRewards(group, weaponCount);
    if (rewards.empty()) {
        // Nothing to choose (every skill of the group used): the battle goes on instead of waiting.
        engine::Debug::LogWarning("SkillChoiceUI: nothing to offer for group " + std::to_string(static_cast<int>(group)));
        // Goes straight to the end without the close animation. As with a normal choice, remaining
        // openings come before the callback, so the 0 is delivered only when RemainShowSkillTimes
        // is not above zero.
        CloseNow(0);
        return;
    }

    const Agent* hero = GameWorld::CurrentPlayer.Get();
    // A dead hero is treated like a missing one: all the slots below are hidden.
    if (!engine::IsAlive(hero)) hero = nullptr;
    const auto isWeaponOffer = [](const SurvivalRewardInfo& r) { return r.Type == SurvivalRewardType::Weapon; };
    for (std::size_t i = 0; i < imgWeapons.size(); ++i) {
        // The hero's list may be shorter than the six icons or hold null entries; both give a null
        // weapon and a hidden icon. A hero with two weapons fills icons 0 and 1 and hides 2 to 5.
        const EquipInfo* weapon = hero && i < hero->slotWeapons.size() ? hero->slotWeapons[i].get() : nullptr;
        SetShown(imgWeapons[i], weapon != nullptr);
        if (!weapon) continue;
        imgWeapons[i]->sprite = engine::Sprite::Load(IdPath(iconPath_, Texts::SkillIconDirPath, weapon->ID));
        // The held weapon's record is searched for the offered id: a weapon whose MergeEquipId is
        // 7 lights up when weapon 7 is among the offers.
        Highlight(animWeapons[i], std::any_of(rewards.begin(), rewards.end(), [&](const SurvivalRewardInfo& r) {
                      return isWeaponOffer(r) && IsPartOf(*weapon, r.Id);
                  }));
    }
    for (std::size_t i = 0; i < imgEquips.size(); ++i) {
        const EquipInfo* piece = hero && i < hero->slotEquips.size() ? hero->slotEquips[i].get() : nullptr;
        SetShown(imgEquips[i], piece != nullptr);
        if (!piece) continue;
        imgEquips[i]->sprite = engine::Sprite::Load(IdPath(iconPath_, Texts::SkillIconDirPath, piece->ID));
        // The search runs the other way round from the weapons: the offered weapon's record is
        // looked up and searched for the held piece's id. If equipment 12 is in the MergeEquipIds
        // of offered weapon 7, piece 12 lights up. An offer without a record lights nothing.
        Highlight(animEquips[i], std::any_of(rewards.begin(), rewards.end(), [&](const SurvivalRewardInfo& r) {
                      if (!isWeaponOffer(r)) return false;
                      const std::shared_ptr<EquipInfo> record = GameDataManager::GetEquipInfo(r.Id);
                      return record && IsPartOf(*record, piece->ID);
                  }));
    }

    // Without a world the free redraws count as 0 of 0 and videos are off, so both redraw buttons
    // end up hidden.
    const GameWorld* world = GameWorld::Instance();
    const int freeTimes = world ? world->TalentProperty.RefreshBattleRewardTimes : 0;
    const int freeUsed = world ? world->RefreshRewardTimes : 0;
    const bool videos = world && world->IsSkillChoiceADReward;
    // Redraws are for offers with weapons and for defense groups; a hero's draw without any weapon
    // offer shows the automatic switch instead. Free redraws go first: with 2 free and 1 used the
    // free button shows and the video button is hidden, with 2 used they swap, as long as videos
    // are enabled and below their maximum. With 0 free the video button shows from the start. In
    // the inner else branch videos is true, so world is not null there.
    if (weaponCount != 0 || group != SkillGroup::Player) {
        SetShown(ToggleAUTO, false);
        SetShown(BtnRefresh, freeUsed < freeTimes);
        if (!videos || (freeTimes > 0 && freeUsed < freeTimes)) {
            SetShown(BtnRefreshAD, false);
        } else {
            SetShown(BtnRefreshAD, world->ADRefreshRewardTimes < ActivitySystem::AdSkillMaxTimes());
            FreshAdFreeShow();
        }
        SetShown(TextDesc, true);
    } else {
        SetShown(ToggleAUTO, true);
        // Setting the toggle with notification would run OnChangeToggleAUTO, which plays the click
        // sound and writes the setting back.
        if (engine::ui::Toggle* toggle = ToggleAUTO.Get()) toggle->SetIsOnWithoutNotify(world && world->IsOpenAUTOLevelUpProp);
        SetShown(BtnRefresh, false);
        SetShown(BtnRefreshAD, false);
        SetShown(TextDesc, false);
    }
    MakeRewardItems(rewards);
    if (videos) RefreshADCount();
    else HideADCount();

    engine::Ref<SkillChoiceUI> self(this);
    const int opening = opening_;
    // Real time, because the game's own time is paused. Awaits is false once a choice was made, so
    // this timer cannot lift the block that OnClickItem puts up for the closing.
    TimerDelay::ScheduleRealTime(BlockSeconds, [self, opening] {
        if (SkillChoiceUI* panel = self.Get(); panel && panel->Awaits(opening)) SetShown(panel->GroupBlock, false);
    });
    // The automatic battle setting is read once per opening; switching it while the panel is shown
    // takes effect at the next one.
    if (GameWorld::IsAutoBattle) autoChoose_ = StartRoutine(AutoChoose());
}

// Both draws write into rewards_, and the returned reference points at it, so an earlier result
// changes with the next call. Without a world the list is empty, which Init treats as nothing to
// offer.
const std::vector<SurvivalRewardInfo>& SkillChoiceUI::GetRewards(SkillGroup group, int& weaponCount) {
    weaponCount = 0;
    GameWorld* world = GameWorld::Instance();
    if (!world) rewards_.clear();
    else if (group == SkillGroup::Player) world->GetBattleRewards(weaponCount, rewards_);
    else rewards_ = world->GetDefenseRewards(group);
    return rewards_;
}

// Used by the opening and by both redraws. With two offers, cells 0 and 1 are activated and filled
// and cell 2 is switched off; offers beyond the last cell are not shown. A cell is activated
// before its Init.
void SkillChoiceUI::MakeRewardItems(const std::vector<SurvivalRewardInfo>& rewards) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        GroupSelectSkillItem* cell = items[i].Get();
        if (!cell) continue;
        const bool shown = i < rewards.size();
        cell->gameObject()->SetActive(shown);
        if (shown) cell->Init(this, rewards[i], currentSkillGroup);
    }
}

void SkillChoiceUI::RefreshADCount() {
    const GameWorld* world = GameWorld::Instance();
    engine::ui::Text* text = TextADCount.Get();
    if (!world || !world->IsSkillChoiceADReward || !text) return;
    const int most = ActivitySystem::AdSkillMaxTimes();
    text->gameObject()->SetActive(true);
    // With a maximum of 5 and 2 videos used the label gets 3 and 5. The clamp keeps the first
    // number at 0 if the maximum has dropped below the count already used. The text is formatted
    // into the label's own string, which keeps the room reserved for it.
    FormatInto(text->text, Texts::String_RemainingAdsView(), std::max(0, most - world->ADRefreshRewardTimes), most);
}

void SkillChoiceUI::HideADCount() { SetShown(TextADCount, false); }

void SkillChoiceUI::FreshAdFreeShow() { GameHelper::FreshAdFreeShow(ImgAdWatch.Get(), ImgAdFree.Get(), TextAdFreeCount.Get()); }

// Position and scale are reset after the move, so the effect sits exactly on the new anchor
// whatever its last place was. Init hides it again at the next opening.
void SkillChoiceUI::PlaceEffectStar(engine::Transform* anchor) {
    engine::GameObject* effect = EffectStar.Get();
    if (!effect || !anchor) return;
    effect->transform()->SetParent(anchor, false);
    effect->transform()->SetLocalPosition(engine::Vector3::zero);
    effect->transform()->SetLocalScale(engine::Vector3::one);
    effect->SetActive(true);
}

void SkillChoiceUI::OnClickItem(const SurvivalRewardInfo& reward) {
    if (hasChoose) return;
    // Set before anything else, so a second press, the automatic choice and a video reply find the
    // choice already made.
    hasChoose = true;
    PlayClick();
    RefreshADCount();
    SetShown(GroupBlock, true);
    engine::Ref<SkillChoiceUI> self(this);
    const int opening = opening_;
    // Kept on the panel rather than in the steps below, whose captures then fit in their callbacks.
    chosenId_ = reward.Id;
    // The first step fires 0.5 s after the press and starts the close animation, the second 1.0 s
    // after it and closes the panel. Both check the opening anew, because the panel may have been
    // closed or opened again in between.
    TimerDelay::ScheduleRealTime(CloseSeconds, [self, opening] {
        SkillChoiceUI* panel = Current(self, opening);
        if (!panel) return;
        panel->HideADCount();
        if (engine::Animator* animator = panel->anim.Get()) animator->Play(CloseState, -1, 0.0f);
        TimerDelay::ScheduleRealTime(CloseSeconds, [self, opening] {
            if (SkillChoiceUI* again = Current(self, opening)) again->CloseNow(again->chosenId_);
        });
    });
}

// Each step of a choice goes on only while its opening is still shown: a panel closed by leaving the
// battle neither resumes the game nor reopens.
SkillChoiceUI* SkillChoiceUI::Current(const engine::Ref<SkillChoiceUI>& self, int opening) {
    // Unlike Awaits this does not look at hasChoose: the flag is already true during the closing,
    // and testing it would stop every step.
    SkillChoiceUI* panel = self.Get();
    return panel && panel->opening_ == opening && panel->gameObject()->activeSelf() ? panel : nullptr;
}

void SkillChoiceUI::CloseNow(int chosenId) {
    GameLauncher::GameResume();
    // Copies, because the event or the callback below may lead to a new Init, which writes over
    // these members while they are still needed.
    const SkillGroup group = currentSkillGroup;
    const std::vector<int> ids = currentIds;
    const std::function<void(int)> callback = onChoose;
    gameObject()->SetActive(false);
    GameWorld* world = GameWorld::Instance();
    // With RemainShowSkillTimes at 2, this close lowers it to 1 and the next to 0, each raising
    // the show event with the same group, ids and callback; the third close calls the callback. It
    // therefore runs once, with the id from the last opening.
    if (world && world->RemainShowSkillTimes > 0) {
        --world->RemainShowSkillTimes;
        GameEventManager::TriggerEvent(GameEvents::ShowBattleRewardOnStart, group, ids, callback);
    } else if (callback) {
        callback(chosenId);
    }
}

// A press counts only with a world, before a choice, with the input block down and a free redraw
// left. The use is booked before the draw, and the button goes with the last one.
void SkillChoiceUI::OnClickBtnRefresh() {
    PlayClick();
    GameWorld* world = GameWorld::Instance();
    if (!world || hasChoose || (GroupBlock && GroupBlock->activeSelf())) return;
    const int freeTimes = world->TalentProperty.RefreshBattleRewardTimes;
    if (world->RefreshRewardTimes >= freeTimes) return;
    ++world->RefreshRewardTimes;
    // The redraw needs the variable for the call only; which buttons belong to this opening was
    // settled in Init and is not worked out again.
    int weaponCount = 0;
    MakeRewardItems(GetRewards(currentSkillGroup, weaponCount));
    SetShown(BtnRefresh, world->RefreshRewardTimes < freeTimes);
}

void SkillChoiceUI::OnClickBtnRefreshAD() {
    PlayClick();
    if (hasChoose || (GroupBlock && GroupBlock->activeSelf())) return;
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    engine::Ref<SkillChoiceUI> self(this);
    const int opening = opening_;
    // The indicator goes whatever the video's outcome, so a skipped video leaves no spinner behind.
    const auto hideLoading = [] { EventDispatcher::TriggerEvent(Texts::EventShowLoading, false); };
    // The first callback is the one that redraws: the use is counted there, so a video that ends
    // through either of the other two costs none.
    GameHelper::PlayRewardVideo(
        [self, opening] {
            EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
            SkillChoiceUI* panel = self.Get();
            GameWorld* world = GameWorld::Instance();
            if (!panel || !panel->Awaits(opening) || !world) return;
            const int most = ActivitySystem::AdSkillMaxTimes();
            // Checked again on the reply, as the count may have reached the maximum since the
            // button was shown.
            if (world->ADRefreshRewardTimes >= most) return;
            ++world->ADRefreshRewardTimes;
            int weaponCount = 0;
            panel->MakeRewardItems(panel->GetRewards(panel->currentSkillGroup, weaponCount));
            panel->RefreshADCount();
            SetShown(panel->BtnRefreshAD, world->ADRefreshRewardTimes < most);
            panel->FreshAdFreeShow();
        },
        hideLoading, hideLoading, Texts::VideoSkillChoiceRefreshReward, VideoType::Normal);
}

void SkillChoiceUI::OnChangeToggleAUTO(bool on) {
    PlayClick();
    if (GameWorld* world = GameWorld::Instance()) world->IsOpenAUTOLevelUpProp = on;
}

// Waits in real time, 1.5 s against the 0.5 s input block, so the block is down when it acts. The
// choice goes through the first cell's own click handler and so takes the same path as a player's
// press. If the player was faster, it ends without doing anything.
engine::Routine SkillChoiceUI::AutoChoose() {
    co_await engine::WaitForSecondsRealtime(AutoChooseSeconds);
    if (hasChoose) co_return;
    GroupSelectSkillItem* first = items[0].Get();
    if (first && first->gameObject()->activeSelf()) first->OnClickBtnItem();
}

SkillChoiceUI* SkillChoiceUI::CreateLayout(engine::Transform* parent) {
    using namespace hudlayout;
    engine::GameObject* root = Group("SkillChoiceUI", parent, {1080, 1920}, engine::Vector3(540, 960, 0));
    // Switched off before any component is added, so none of them wakes while the references are
    // still unset.
    root->SetActive(false);
    engine::Transform* r = root->transform();
    auto* panel = root->AddComponent<SkillChoiceUI>();
    auto controller = std::make_shared<engine::AnimatorController>("SkillChoiceUI");
    // The controller's own base layer carries both states.
    controller->AddState(0, OpenState, CloseSeconds, false);
    controller->AddState(0, CloseState, CloseSeconds, false);
    panel->anim = RefOf(root->AddComponent<engine::Animator>(controller));
    // Init pauses the game, so on scaled time the opening and closing animations would stand
    // still.
    panel->anim->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    // An open and its close queue a notice each: room made with the screen, not at its first open.
    panel->anim->Reserve(0, 2);
    const auto highlight = [](engine::GameObject* object) {
        auto* player = object->AddComponent<engine::Animation>();
        // Nothing plays by itself; Highlight decides for each slot at every opening.
        player->playAutomatically = false;
        player->clip = std::make_shared<engine::AnimationClip>("Highlight", 1.0f, true);
        // Its state made with the screen: a first play of the clip adds none.
        player->AddClip(player->clip);
        return engine::Ref<engine::Animation>(player);
    };
    engine::Transform* weapons = Group("GroupWeapons", r)->transform();
    engine::Transform* equips = Group("GroupEquips", r)->transform();
    // One loop fills both rows, which works because the weapon and equipment arrays have the same
    // size of six.
    for (std::size_t i = 0; i < panel->imgWeapons.size(); ++i) {
        auto* weapon = Make<engine::ui::Image>("ImgWeapon" + std::to_string(i), weapons);
        panel->imgWeapons[i] = RefOf(weapon);
        panel->animWeapons[i] = highlight(weapon->gameObject());
        auto* equip = Make<engine::ui::Image>("ImgEquip" + std::to_string(i), equips);
        panel->imgEquips[i] = RefOf(equip);
        panel->animEquips[i] = highlight(equip->gameObject());
    }
    for (std::size_t i = 0; i < panel->items.size(); ++i) {
        panel->items[i] = RefOf(GroupSelectSkillItem::CreateLayout("GroupSelectSkillItem" + std::to_string(i), r));
    }
    panel->EffectStar = engine::Ref<engine::GameObject>(Group("EffectStar", r));
    panel->EffectStar->SetActive(false);
    panel->ToggleAUTO = RefOf(Make<engine::ui::Toggle>("ToggleAUTO", r));
    // The listeners here hold the plain panel pointer; the controls they belong to are children of
    // the panel's own object.
    panel->ToggleAUTO->onValueChanged.AddListener([panel](bool on) { panel->OnChangeToggleAUTO(on); });
    panel->TextDesc = RefOf(Make<engine::ui::Text>("TextDesc", r));
    panel->BtnRefresh = RefOf(MakeButton("BtnRefresh", r, [panel] { panel->OnClickBtnRefresh(); }));
    panel->BtnRefreshAD = RefOf(MakeButton("BtnRefreshAD", r, [panel] { panel->OnClickBtnRefreshAD(); }));
    engine::Transform* video = panel->BtnRefreshAD->transform();
    panel->ImgAdWatch = engine::Ref<engine::GameObject>(Group("ImgAdWatch", video));
    panel->ImgAdFree = engine::Ref<engine::GameObject>(Group("ImgAdFree", video));
    // Placed under the free picture, so the ticket count disappears together with it.
    panel->TextAdFreeCount = RefOf(Make<engine::ui::Text>("TextAdFreeCount", panel->ImgAdFree->transform()));
    panel->TextADCount = RefOf(Make<engine::ui::Text>("TextADCount", r));
    panel->GroupBlock = engine::Ref<engine::GameObject>(Group("GroupBlock", r, {1080, 1920}));
    // Its animations and effects play on real time while the game stands still; it first starts at
    // the first opening, in a battle frame.
    root->AddComponent<IgnoreTimeScale>()->ReserveForStart();
    return panel;
}
