/*
 * Fills one cell of the skill choice panel from a reward offer, and grants that offer when the
 * cell or its video button is pressed. Init keeps a copy of the offer, hides the optional parts an
 * earlier offer may have turned on, then fills the cell by reward type; weapons also get stars,
 * merge partners and the double button. The star highlighted last is remembered as the anchor for
 * the panel's effect. Both click paths stop while the panel is blocked; otherwise they grant the
 * offer, place the effect and report the choice to the panel.
 */
#include "game/battle/hud/GroupSelectSkillItem.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/HudLayout.h"
#include "game/battle/hud/SkillChoiceUI.h"
#include "game/core/AudioController.h"
#include "game/core/BattleContext.h"
#include "game/core/Extensions.h"
#include "game/data/GameDataManager.h"
#include "game/data/RewardType.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/server/GameHelper.h"

namespace {

using hudlayout::IdPath;
using hudlayout::Listed;
using hudlayout::PlayClick;
using hudlayout::SetShown;

// The weapon-trial, boss-party and world-boss maps start new weapons at a higher level.
bool IsTrialCategory() {
    const MapCategory category = MenuContext::Category();
    return category == MapCategory::WeaponTrial || category == MapCategory::BossParty || category == MapCategory::WorldBoss;
}

// Null both when there is no player and when the player fails IsAlive, so callers treat either
// case as a hero who holds nothing.
Agent* LiveHero() {
    Agent* hero = GameWorld::CurrentPlayer.Get();
    return engine::IsAlive(hero) ? hero : nullptr;
}

int LevelCount(const EquipInfo& record) { return record.levels ? static_cast<int>(record.levels->size()) : 0; }

// The panel blocks its cells while it opens and once a choice is made.
bool Blocked(const SkillChoiceUI* panel) {
    // A missing panel counts as blocked, but a panel without a GroupBlock is held back by
    // hasChoose alone.
    return !panel || panel->hasChoose || (panel->GroupBlock && panel->GroupBlock->activeSelf());
}

}  // namespace

// Loads just the sprites still unset, so showing further offers reuses them. Init calls this
// before any star is painted, as LightStar and ShowEvolution use the sprites as they find them.
void GroupSelectSkillItem::LoadStarSprites() {
    if (!spriteStarYellow) spriteStarYellow = engine::Sprite::Load(Texts::SkillItemStarYellowPath);
    if (!spriteStarPurple) spriteStarPurple = engine::Sprite::Load(Texts::SkillItemStarPurplePath);
    if (!spriteStarDark) spriteStarDark = engine::Sprite::Load(Texts::SkillItemStarDarkPath);
}

// Compares addresses, not the objects referred to: the argument must be one of this cell's three
// background members. A copy of one would match none of them and hide all three.
void GroupSelectSkillItem::SetBackground(const engine::Ref<engine::GameObject>& shown) {
    for (const auto* bg : {&GroupBgSuper, &GroupBgEquip, &GroupBgWeapon}) SetShown(*bg, bg == &shown);
}

void GroupSelectSkillItem::EnableStars(int level) {
    for (std::size_t i = 0; i < imgStars.size(); ++i) SetShown(imgStars[i], static_cast<int>(i) < level);
}

// Plays the star's animation and makes that star the effect's anchor. Each call with a live image
// replaces the anchor, so with several highlights the last one decides where PlaceStarEffect puts
// the effect.
void GroupSelectSkillItem::Highlight(const engine::Ref<engine::Animation>& anim, const engine::Ref<engine::ui::Image>& star) {
    if (engine::Animation* live = anim.Get()) live->Play();
    if (engine::ui::Image* image = star.Get()) starEffectParent = engine::Ref<engine::Transform>(image->transform());
}

// An index outside the star array is ignored. The color is reset to white so that the sprite alone
// tells lit from dark.
void GroupSelectSkillItem::LightStar(int index, bool super, bool lit) {
    if (index < 0 || index >= static_cast<int>(imgStars.size())) return;
    engine::ui::Image* star = imgStars[static_cast<std::size_t>(index)].Get();
    if (!star) return;
    star->sprite = lit ? (super ? spriteStarPurple : spriteStarYellow) : spriteStarDark;
    star->color = engine::Color::white;
}

// Reserves room in the strings and the partner list so that filling them later within these sizes
// needs no new buffer. The sizes are not limits, as a longer text still grows its string. This is
// why the code below assigns into these strings and clears the list instead of replacing them.
void GroupSelectSkillItem::KeepRoom(std::size_t name, std::size_t desc, std::size_t path, std::size_t partners) {
    for (SurvivalRewardInfo* offer : {&cacheRewardInfo, &chosenReward}) offer->RewardDesc.reserve(desc);
    if (engine::ui::Text* text = TextName.Get()) text->text.reserve(name);
    if (engine::ui::Text* text = TextDesc.Get()) text->text.reserve(desc);
    iconPath.reserve(path);
    partnerPath.reserve(path);
    canMergeEquips.reserve(partners);
}

void GroupSelectSkillItem::Init(SkillChoiceUI* panel, const SurvivalRewardInfo& reward, SkillGroup group) {
    parentPanel = engine::Ref<SkillChoiceUI>(panel);
    cacheRewardInfo = reward;
    cacheSkillGroup = group;
    LoadStarSprites();
    // Everything optional starts hidden and every star animation stopped; the cases below turn on
    // just what their offer needs. A new optional part must be reset here too, or it stays on from
    // the offer before.
    SetShown(GroupNew, false);
    SetShown(GroupNormalStars, false);
    SetShown(GroupSuperStars, false);
    SetShown(GroupMergeInfo, false);
    SetShown(BtnDoubleRewardAD, false);
    for (const auto& star : animStars) {
        if (engine::Animation* live = star.Get()) live->Stop();
    }
    for (const auto& star : animSuperStars) {
        if (engine::Animation* live = star.Get()) live->Stop();
    }
    // The icon's path is set in iconPath first; the texts are written over the labels' own.
    const auto show = [this](std::string_view name, std::string_view desc) {
        if (engine::ui::Image* image = ImgIcon.Get()) image->sprite = engine::Sprite::Load(iconPath);
        if (engine::ui::Text* text = TextName.Get()) text->text.assign(name);
        if (engine::ui::Text* text = TextDesc.Get()) text->text.assign(desc);
    };
    switch (reward.Type) {
        case SurvivalRewardType::Coin: {
            SetBackground(GroupBgEquip);
            const std::string name = Extensions::ToLocale(Texts::RewardTypeNames.at(SurvivalRewardType::Coin));
            iconPath = Texts::GetRewardIconPath(RewardType::Coin, reward.Id, reward.ItemId);
            // The description is the name with the count joined straight on, with no space between
            // them.
            show(name, name + std::to_string(reward.Count));
            break;
        }
        case SurvivalRewardType::Weapon: {
            const std::shared_ptr<EquipInfo> record = GameDataManager::GetEquipInfo(reward.Id);
            if (!record) break;
            SetBackground(record->weaponType == EquipType::Equip    ? GroupBgEquip
                          : record->weaponType == EquipType::Weapon ? GroupBgWeapon
                                                                    : GroupBgSuper);
            IdPath(iconPath, Texts::SkillIconDirPath, record->ID);
            show(Localisation::TextView(record->name), Localisation::TextView(record->description));
            // Comes after show, because for a weapon the hero already holds it replaces the
            // general description just written with the text for the next level.
            ShowWeapon(*record);
            break;
        }
        case SurvivalRewardType::Prop: {
            const std::shared_ptr<PropInfo> prop = GameDataManager::GetPropInfo(reward.Id);
            SetBackground(GroupBgEquip);
            IdPath(iconPath, Texts::PropIconDirPath, reward.Id);
            // The string made here lives until the call ends, and show copies the characters into
            // the label, so the view it receives does not outlast its text.
            show(prop ? Extensions::ToLocale(prop->Name) : std::string(),
                 prop ? Localisation::TextView(prop->Desc) : std::string_view());
            break;
        }
        case SurvivalRewardType::EvolveWeapon: {
            const std::shared_ptr<EquipInfo> base = GameDataManager::GetEquipInfo(reward.Id);
            // The offer names the base weapon, while the icon, texts and stars come from the
            // weapon it evolves into. If either record is absent, both labels are emptied and no
            // stars are shown.
            const std::shared_ptr<EquipInfo> evolved = base ? GameDataManager::GetEquipInfo(base->addEvolvedWeapon) : nullptr;
            SetBackground(GroupBgSuper);
            IdPath(iconPath, Texts::SkillIconDirPath, base ? base->addEvolvedWeapon : 0);
            show(evolved ? Localisation::TextView(evolved->name) : std::string_view(),
                 evolved ? Localisation::TextView(evolved->description) : std::string_view());
            if (evolved) ShowEvolution(*evolved);
            SetShown(GroupNew, true);
            break;
        }
        case SurvivalRewardType::DefenseSkill: {
            std::shared_ptr<EquipInfo> skill;
            if (const auto& skills = GameDataManager::DefenseSkillsDict) {
                // An id not in the table leaves skill null: the cell then gets the weapon
                // background and empty texts, while the icon path is still built from the id.
                if (auto found = skills->find(reward.Id); found != skills->end()) skill = found->second;
            }
            SetBackground(skill && skill->Group == SkillGroup::Super ? GroupBgSuper : GroupBgWeapon);
            IdPath(iconPath, Texts::DefenseSkillIconPath, reward.Id);
            show(skill ? Localisation::TextView(skill->name) : std::string_view(),
                 skill ? Localisation::TextView(skill->description) : std::string_view());
            break;
        }
        default: break;
    }
}

// Shows the weapon as it will stand after the choice, not as it is now. It works on the normal
// star row even for a super weapon, which differs just in its purple lit stars; the separate super
// row belongs to ShowEvolution.
void GroupSelectSkillItem::ShowWeapon(const EquipInfo& record) {
    const int maxLevel = record.MaxLevel();
    EnableStars(maxLevel);
    const bool super = record.weaponType == EquipType::SuperWeapon;
    const Agent* hero = LiveHero();
    const std::shared_ptr<EquipInfo> held = hero ? hero->GetSlotInfo(record.ID) : nullptr;
    SetShown(GroupNormalStars, true);
    if (held) {
        // One star more than the level held is lit. At level 2 stars 0, 1 and 2 light up, and star
        // 2, the one this choice adds, is animated. At a level equal to the number of stars there
        // is no such star, hence the range check.
        for (int i = 0; i < static_cast<int>(imgStars.size()); ++i) LightStar(i, super, i < held->level + 1);
        if (held->level >= 0 && held->level < static_cast<int>(imgStars.size())) {
            Highlight(animStars[static_cast<std::size_t>(held->level)], imgStars[static_cast<std::size_t>(held->level)]);
        }
        if (engine::ui::Text* text = TextDesc.Get()) record.WriteNextLevelDesc(held->level, text->text);
    } else {
        SetShown(GroupNew, true);
        // The lit count for a new weapon equals the number of grants OnClickBtnItem makes for it:
        // a default level of 2 lights three stars and grants three times. Change both together.
        const int lit = IsTrialCategory() ? StaticDatas::WeaponTrialModeSkillDefaultLevel + 1 : 1;
        for (int i = 0; i < static_cast<int>(imgStars.size()); ++i) LightStar(i, super, i < lit);
        // Indexes outside the row are skipped, which also covers a top level of 0, where the last
        // index would be -1.
        const auto highlightAt = [this](int index) {
            if (index >= 0 && index < static_cast<int>(imgStars.size())) {
                Highlight(animStars[static_cast<std::size_t>(index)], imgStars[static_cast<std::size_t>(index)]);
            }
        };
        if (IsTrialCategory()) {
            const int first = StaticDatas::WeaponTrialModeSkillDefaultLevel;
            const int last = maxLevel - 1;
            // Both animate; the later one in index order anchors the effect.
            highlightAt(std::min(first, last));
            highlightAt(std::max(first, last));
        } else {
            highlightAt(0);
        }
    }
    ShowPartners(record);
    ShowDoubleButton(record, held.get());
}

// A weapon just evolved stands at its first level, so star 0 alone is purple and animated. The row
// shows one star more than the level list has entries: 4 entries give 5 stars, and no list gives
// 1.
void GroupSelectSkillItem::ShowEvolution(const EquipInfo& evolved) {
    SetShown(GroupSuperStars, true);
    const int shown = evolved.levels ? LevelCount(evolved) + 1 : 1;
    for (int i = 0; i < static_cast<int>(imgSuperStars.size()); ++i) {
        engine::ui::Image* star = imgSuperStars[static_cast<std::size_t>(i)].Get();
        if (!star) continue;
        star->gameObject()->SetActive(i < shown);
        star->sprite = i == 0 ? spriteStarPurple : spriteStarDark;
        star->color = engine::Color::white;
    }
    Highlight(animSuperStars[0], imgSuperStars[0]);
}

// Collects the equipment that merges with this record and shows one icon for each, as far as the
// icons go. The link can be stored on either side, so the whole table is searched for records that
// point here as well as for the one this record names.
void GroupSelectSkillItem::ShowPartners(const EquipInfo& record) {
    canMergeEquips.clear();
    const auto add = [this](const std::shared_ptr<EquipInfo>& partner) {
        if (!partner) return;
        // The same partner can be found by the table search and again through this record's own
        // WeaponIds; comparing IDs keeps it from taking two icons.
        const bool known = std::any_of(canMergeEquips.begin(), canMergeEquips.end(),
                                       [&partner](const auto& p) { return p->ID == partner->ID; });
        if (!known) canMergeEquips.push_back(partner);
    };
    if (const auto& table = GameDataManager::EquipInfos()) {
        for (const auto& other : *table) {
            if (!other) continue;
            if (other->ID == record.MergeEquipId || other->MergeEquipId == record.ID || Listed(other->WeaponIds, record.ID) ||
                Listed(other->MergeEquipIds, record.ID)) {
                add(other);
            }
        }
    }
    if (record.WeaponIds) {
        for (int id : *record.WeaponIds) add(GameDataManager::GetEquipInfo(id));
    }
    if (canMergeEquips.empty()) {
        SetShown(GroupMergeInfo, false);
        return;
    }
    SetShown(GroupMergeInfo, true);
    const Agent* hero = LiveHero();
    // Partners beyond the number of icons are not shown, and those found in the table come first.
    // Icons left over are hidden, since an earlier offer may have used them.
    for (std::size_t i = 0; i < ImgMergeIcons.size(); ++i) {
        engine::ui::Image* icon = ImgMergeIcons[i].Get();
        if (!icon) continue;
        const bool shown = i < canMergeEquips.size();
        icon->gameObject()->SetActive(shown);
        engine::Animation* anim = ImgMergeIconAnims[i].Get();
        if (!shown) continue;
        icon->sprite = engine::Sprite::Load(IdPath(partnerPath, Texts::SkillIconDirPath, canMergeEquips[i]->ID));
        if (!anim) continue;
        // A moving icon marks a partner the hero already holds. The others are stopped explicitly,
        // as the same icon may have been playing for an earlier offer.
        if (hero && hero->GetSlotInfo(canMergeEquips[i]->ID)) anim->Play();
        else anim->Stop();
    }
}

void GroupSelectSkillItem::ShowDoubleButton(const EquipInfo& record, const EquipInfo* held) {
    const GameWorld* world = GameWorld::Instance();
    // Returning early leaves the button hidden, because Init hid it before the offer was filled
    // in. That covers a battle without this reward, a record without levels and a used-up video
    // allowance.
    if (!world || !world->IsSkillChoiceADReward || !record.levels ||
        world->ADRefreshRewardTimes >= ActivitySystem::AdSkillMaxTimes()) {
        return;
    }
    // More than one level left to raise.
    const auto roomFor = [&record](const EquipInfo& copy) { return LevelCount(record) - copy.level + 1 > 1; };
    bool shown = false;
    if (record.weaponType == EquipType::Weapon) {
        shown = !held || roomFor(*held);
    } else {
        const Agent* hero = LiveHero();
        const EquipInfo* piece = nullptr;
        if (hero) {
            for (const auto& slot : hero->slotEquips) {
                // The loop does not stop at a match, so if several slots hold this ID the last one
                // is used.
                if (slot && slot->ID == record.ID) piece = slot.get();
            }
        }
        shown = !piece || roomFor(*piece);
    }
    SetShown(BtnDoubleRewardAD, shown);
    if (shown) FreshAdFreeShow();
}

void GroupSelectSkillItem::FreshAdFreeShow() { GameHelper::FreshAdFreeShow(ImgAdWatch.Get(), ImgAdFree.Get(), nullptr); }

void GroupSelectSkillItem::PlaceStarEffect() {
    if (SkillChoiceUI* panel = parentPanel.Get()) panel->PlaceEffectStar(starEffectParent.Get());
}

void GroupSelectSkillItem::OnClickBtnItem() {
    SkillChoiceUI* panel = parentPanel.Get();
    // The first choice of an opening counts; a second press or the automatic choice after it grants
    // nothing.
    if (Blocked(panel)) return;
    const Agent* hero = LiveHero();
    const bool newTrialWeapon = IsTrialCategory() && cacheRewardInfo.Type == SurvivalRewardType::Weapon &&
                                !(hero && hero->GetSlotInfo(cacheRewardInfo.Id));
    // A trial weapon the hero does not hold yet is granted once for each level up to its starting
    // one, matching the stars ShowWeapon lit. Every other offer is granted once.
    const int grants = newTrialWeapon ? StaticDatas::WeaponTrialModeSkillDefaultLevel + 1 : 1;
    // A copy, as a grant may show the panel again over this cell's offer; kept, so that it is written
    // within the room an earlier choice left.
    chosenReward = cacheRewardInfo;
    const SurvivalRewardInfo& reward = chosenReward;
    for (int i = 0; i < grants; ++i) {
        if (GameWorld::DoGameReward) GameWorld::DoGameReward(reward, cacheSkillGroup);
    }
    PlaceStarEffect();
    panel->OnClickItem(reward);
}

void GroupSelectSkillItem::OnClickBtnDoubleRewardAD() {
    PlayClick();
    SkillChoiceUI* panel = parentPanel.Get();
    if (Blocked(panel)) return;
    // The video ends some time after this click. The callback therefore holds a reference that can
    // turn null and the number of the current opening, not a plain pointer to the cell.
    engine::Ref<GroupSelectSkillItem> self(this);
    const int opening = panel->Opening();
    GameHelper::PlayRewardVideo(
        [self, opening] {
            GroupSelectSkillItem* cell = self.Get();
            SkillChoiceUI* owner = cell ? cell->parentPanel.Get() : nullptr;
            GameWorld* world = GameWorld::Instance();
            // Everything is looked up afresh: the cell or battle may be gone, or the panel may no
            // longer await a choice for the opening in which the button was pressed.
            if (!owner || !owner->Awaits(opening) || !world) return;
            // The allowance is checked again, as it may have been used up since the button was
            // shown.
            if (world->ADRefreshRewardTimes >= ActivitySystem::AdSkillMaxTimes()) return;
            // A local copy, so that the second grant and the report to the panel still use this
            // offer if the first grant refills the cell.
            const SurvivalRewardInfo reward = cell->cacheRewardInfo;
            for (int i = 0; i < 2; ++i) {
                if (GameWorld::DoGameReward) GameWorld::DoGameReward(reward, cell->cacheSkillGroup);
            }
            // Uses up one video from the same count that ShowDoubleButton compares with the limit.
            ++world->ADRefreshRewardTimes;
            cell->PlaceStarEffect();
            owner->OnClickItem(reward);
        },
        nullptr, nullptr, Texts::VideoSkillDoubleUpReward, VideoType::Normal);
}

// Builds the whole cell in code and connects its buttons. It leaves the cell without an offer, so
// Init must run before the cell has anything to show.
GroupSelectSkillItem* GroupSelectSkillItem::CreateLayout(const std::string& name, engine::Transform* parent) {
    using namespace hudlayout;
    engine::GameObject* root = Group(name, parent, {300, 600});
    engine::Transform* r = root->transform();
    auto* cell = root->AddComponent<GroupSelectSkillItem>();
    cell->GroupBgSuper = engine::Ref<engine::GameObject>(Group("GroupBgSuper", r));
    cell->GroupBgEquip = engine::Ref<engine::GameObject>(Group("GroupBgEquip", r));
    cell->GroupBgWeapon = engine::Ref<engine::GameObject>(Group("GroupBgWeapon", r));
    cell->TextName = RefOf(Make<engine::ui::Text>("TextName", r));
    cell->ImgIcon = RefOf(Make<engine::ui::Image>("ImgIcon", r));
    cell->TextDesc = RefOf(Make<engine::ui::Text>("TextDesc", r));
    cell->GroupNew = engine::Ref<engine::GameObject>(Group("GroupNew", r));
    const auto starAnim = [](engine::GameObject* object) {
        auto* player = object->AddComponent<engine::Animation>();
        // Stars and partner icons must stay still until Highlight or ShowPartners plays them, so
        // automatic play is turned off.
        player->playAutomatically = false;
        player->clip = std::make_shared<engine::AnimationClip>("Star", 1.0f, true);
        // Its state made with the screen: a first play of the clip adds none.
        player->AddClip(player->clip);
        return engine::Ref<engine::Animation>(player);
    };
    cell->GroupNormalStars = engine::Ref<engine::GameObject>(Group("GroupNormalStars", r));
    cell->GroupSuperStars = engine::Ref<engine::GameObject>(Group("GroupSuperStars", r));
    for (std::size_t i = 0; i < cell->imgStars.size(); ++i) {
        auto* star = Make<engine::ui::Image>("ImgNormalStar" + std::to_string(i), cell->GroupNormalStars->transform());
        cell->imgStars[i] = RefOf(star);
        cell->animStars[i] = starAnim(star->gameObject());
        auto* super = Make<engine::ui::Image>("ImgSuperStar" + std::to_string(i), cell->GroupSuperStars->transform());
        cell->imgSuperStars[i] = RefOf(super);
        cell->animSuperStars[i] = starAnim(super->gameObject());
        // A lit star anchors the panel's star effect when this cell is chosen: room for it made here.
        star->gameObject()->ReserveChildren(1);
        super->gameObject()->ReserveChildren(1);
    }
    cell->GroupMergeInfo = engine::Ref<engine::GameObject>(Group("GroupMergeInfo", r));
    for (std::size_t i = 0; i < cell->ImgMergeIcons.size(); ++i) {
        auto* icon = Make<engine::ui::Image>("ImgMergeIcon" + std::to_string(i), cell->GroupMergeInfo->transform());
        cell->ImgMergeIcons[i] = RefOf(icon);
        cell->ImgMergeIconAnims[i] = starAnim(icon->gameObject());
    }
    // The handlers keep the plain cell pointer, which relies on the buttons being children of the
    // cell's own object.
    cell->BtnItem = RefOf(MakeButton("BtnItem", r, [cell] { cell->OnClickBtnItem(); }));
    cell->BtnDoubleRewardAD = RefOf(MakeButton("BtnDoubleRewardAD", r, [cell] { cell->OnClickBtnDoubleRewardAD(); }));
    engine::Transform* video = cell->BtnDoubleRewardAD->transform();
    cell->ImgAdWatch = engine::Ref<engine::GameObject>(Group("ImgAdWatch", video));
    cell->ImgAdFree = engine::Ref<engine::GameObject>(Group("ImgAdFree", video));
    cell->TextAdFreeCount = RefOf(Make<engine::ui::Text>("TextAdFreeCount", cell->ImgAdFree->transform()));
    return cell;
}
