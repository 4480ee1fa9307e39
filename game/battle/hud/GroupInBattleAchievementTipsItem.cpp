/*
 * Runs an achievement card that turns over once and then removes itself. Init fills both faces up
 * front, shows the achievement face and starts a routine that swaps the faces, adds the score and
 * destroys the card's object. The reward score picks the style, which sets the backgrounds, the
 * score picture and the name's colour. CreateTemplate builds an inactive card, and OnAfterClone
 * points a clone's references at its own parts.
 */
#include "game/battle/hud/GroupInBattleAchievementTipsItem.h"

#include <string>

#include "engine/object/CloneMap.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "game/battle/flow/InBattleAchievementSystem.h"
#include "game/battle/hud/HudLayout.h"
#include "game/data/StaticDatas.h"

namespace {

// Takes channels from 0 to 255 and makes an opaque colour; 233 becomes about 0.914.
engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

constexpr const char* kSprites = "UIAssets/UISprites/InBattleAchievement/";

// The letter picks both sprites of a style: "Y" gives Bg_Y and Score_Y in the same folder.
InBattleAchievementTipsStyle Style(int score, const char* letter, engine::Color name) {
    return {score, std::string(kSprites) + "Bg_" + letter, std::string(kSprites) + "Score_" + letter, name};
}

void Show(const engine::Ref<engine::GameObject>& group, bool shown) {
    if (engine::GameObject* live = group.Get()) live->SetActive(shown);
}

void SetSprite(const engine::Ref<engine::ui::Image>& image, const std::string& path) {
    if (engine::ui::Image* live = image.Get()) live->sprite = engine::Sprite::Load(path);
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* live = label.Get()) live->text = std::move(text);
}

}  // namespace

// CalculateStyle searches this list from the back and falls back to its front, so the scores must
// rise and the list must not be empty.
const std::vector<InBattleAchievementTipsStyle> GroupInBattleAchievementTipsItem::Styles = {
    Style(10, "B", Rgb(28, 106, 244)),
    Style(20, "P", Rgb(110, 5, 224)),
    Style(30, "Y", Rgb(233, 91, 23)),
    Style(50, "R", Rgb(235, 13, 115)),
};

const InBattleAchievementTipsStyle& GroupInBattleAchievementTipsItem::CalculateStyle(int score) {
    // From the highest score down: 35 passes over 50 and stops at 30, while 50 itself takes the
    // last style. A score of 5 reaches none and gets the first.
    for (auto style = Styles.rbegin(); style != Styles.rend(); ++style) {
        if (style->Score <= score) return *style;
    }
    return Styles.front();
}

void GroupInBattleAchievementTipsItem::SetStyle(const InBattleAchievementTipsStyle& style) {
    SetSprite(ImgBg, style.BgPath);
    SetSprite(ImgRewardBg, style.BgPath);
    SetSprite(ImgRewardIcon, style.ScorePath);
    if (engine::ui::Text* name = TextName.Get()) name->color = style.NameColor;
}

void GroupInBattleAchievementTipsItem::Init(std::shared_ptr<const InBattleAchievementStaticData> data) {
    // Without data nothing is touched and no routine starts, so the card keeps its state.
    if (!data) return;
    SetLabel(TextName, data->RealName());
    SetLabel(TextDesc, data->RealDesc());
    SetLabel(TextScore, "+" + std::to_string(data->RewardScore));
    Show(GroupAchievement, true);
    Show(GroupReward, false);
    SetStyle(CalculateStyle(data->RewardScore));
    SetSprite(ImgIcon, data->IconPath);
    // Hosted by the card: a card destroyed early (a new battle's strip) neither flips nor scores.
    engine::Ref<GroupInBattleAchievementTipsItem> self(this);
    // The lambda captures nothing and takes the card and score as parameters: parameters are
    // copied into the coroutine's frame, while captures would stay in this temporary closure,
    // which is gone by the time the routine resumes.
    StartRoutine([](engine::Ref<GroupInBattleAchievementTipsItem> card, int score) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(RewardFaceSeconds);
        // The card may be destroyed during a wait, so the reference is tested after each one
        // before it is used.
        if (!card) co_return;
        Show(card->GroupAchievement, false);
        Show(card->GroupReward, true);
        if (StaticDatas::IsBattleAchievementOpen) InBattleAchievementSystem::AddScore(score);
        // 5 - 3 = 2 more seconds: LifeSeconds counts from the start of the routine, not from the
        // flip.
        co_await engine::WaitForSecondsRealtime(LifeSeconds - RewardFaceSeconds);
        if (card) engine::Object::Destroy(card->gameObject());
    }(self, data->RewardScore));
}

void GroupInBattleAchievementTipsItem::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    MonoBehaviour::OnAfterClone(source, map);
    // Without the remap a clone's references would still name the source's parts, and Init would
    // write into those. A new part field needs its own line here.
    GroupAchievement = map.Remap(GroupAchievement);
    ImgBg = map.Remap(ImgBg);
    TextName = map.Remap(TextName);
    TextDesc = map.Remap(TextDesc);
    ImgIcon = map.Remap(ImgIcon);
    GroupReward = map.Remap(GroupReward);
    ImgRewardBg = map.Remap(ImgRewardBg);
    ImgRewardIcon = map.Remap(ImgRewardIcon);
    TextScore = map.Remap(TextScore);
}

engine::GameObject* GroupInBattleAchievementTipsItem::CreateTemplate(engine::Transform* parent) {
    using namespace hudlayout;
    engine::GameObject* root = Group("GroupInBattleAchievementTipsItem", parent, {400, 100});
    root->SetActive(false);
    auto* card = root->AddComponent<GroupInBattleAchievementTipsItem>();
    engine::GameObject* face = Group("GroupAchievement", root->transform(), {400, 100});
    card->GroupAchievement = engine::Ref<engine::GameObject>(face);
    card->ImgBg = RefOf(Make<engine::ui::Image>("ImgBg", face->transform()));
    card->TextName = RefOf(Make<engine::ui::Text>("TextName", face->transform()));
    card->TextDesc = RefOf(Make<engine::ui::Text>("TextDesc", face->transform()));
    card->ImgIcon = RefOf(Make<engine::ui::Image>("ImgIcon", face->transform()));
    engine::GameObject* reward = Group("GroupReward", root->transform(), {400, 100});
    card->GroupReward = engine::Ref<engine::GameObject>(reward);
    card->ImgRewardBg = RefOf(Make<engine::ui::Image>("ImgRewardBg", reward->transform()));
    card->ImgRewardIcon = RefOf(Make<engine::ui::Image>("ImgRewardIcon", reward->transform()));
    card->TextScore = RefOf(Make<engine::ui::Text>("TextScore", reward->transform()));
    return root;
}
