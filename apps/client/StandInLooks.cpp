/*
 * Gives battle objects simple coloured marks and sets the interface out at fixed places. The style
 * functions look at an object's components first and its layer second, and return a shape style or
 * nothing. LayOutScreens works on a 1080 x 1920 canvas measured from the bottom left: it shades
 * the covering screens, then places the skill cards, the held items, the widgets of a fixed table
 * and the HUD slots. Widgets are looked up by path and missing ones are passed over. Nothing is
 * remembered between calls, so the results depend on the objects alone.
 */
#include "apps/client/StandInLooks.h"

#include <string>
#include <string_view>

#include "engine/object/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/SurvivalPropBase.h"
#include "game/server/GameHelper.h"

namespace client {
namespace {

using engine::Color;
using engine::window::Mark;
using engine::window::ShapeStyle;

// Drawn bottom to top: scenery, what lies on the ground, enemies, bullets, the hero.
enum Order { kScenery, kGround, kEnemies, kBullets, kHero };

// Edges are opaque, a darker shade of the fill by default: an opaque mark draws as plain fills.
constexpr Color kDark(0, 0, 0, 0);

// An edge with alpha 0 stands for "no edge given" and becomes 45% of the fill, fully opaque: a
// fill of (0.9, 0.15, 0.15) gets an edge of (0.405, 0.0675, 0.0675). A caller therefore cannot ask
// for an invisible edge this way.
ShapeStyle Style(Color fill, Mark mark, float scale = 1.0f, int rings = 0, Color edge = kDark, int order = kGround) {
    if (edge.a == 0) edge = Color(fill.r * 0.45f, fill.g * 0.45f, fill.b * 0.45f, 1);
    ShapeStyle style;
    style.order = order;
    style.fill = fill;
    style.edge = edge;
    style.mark = mark;
    style.scale = scale;
    style.rings = rings;
    return style;
}

}  // namespace

// The first match wins, so an agent or prop keeps its own look whatever layer it is on. No value
// means that no mark is chosen here.
std::optional<ShapeStyle> StandInStyle(const engine::GameObject& object) {
    if (const Agent* agent = object.GetComponent<Agent>()) {
        // Tested before the kinds, so a fallen hero or boss turns the same grey as the rest. The
        // default order, kGround, also puts it beneath the living.
        if (!agent->IsAliving()) return Style(Color(0.3f, 0.3f, 0.3f, 0.6f), Mark::Circle);
        if (agent->IsPlayer()) {
            // White edge, ring and facing set the hero apart, and kHero draws it over the bullets.
            ShapeStyle hero = Style(Color(0.2f, 0.9f, 0.3f, 1), Mark::Circle, 1.2f, 1, Color::white);
            hero.edgeWidth = 4;
            hero.facing = true;
            hero.order = kHero;
            return hero;
        }
        if (agent->IsFriend()) return Style(Color(0.3f, 0.6f, 1.0f, 1), Mark::Circle, 1.0f, 0, kDark, kEnemies);
        // Boss comes before elite: an agent that answers to both gets the boss look.
        if (agent->IsBoss()) return Style(Color(0.65f, 0.2f, 0.9f, 1), Mark::Triangle, 1.6f, 2, Color(1, 0.85f, 0.2f, 1), kEnemies);
        if (agent->IsElite()) return Style(Color(1.0f, 0.55f, 0.1f, 1), Mark::Square, 1.2f, 1, Color(1, 1, 0.6f, 1), kEnemies);
        return Style(Color(0.9f, 0.15f, 0.15f, 1), Mark::Circle, 1.0f, 0, kDark, kEnemies);
    }
    // What enemies leave (experience and coins) against the props that do something when picked.
    if (const auto* prop = object.GetComponent<SurvivalPropBase>()) {
        // A prop without Info counts as a drop, which also keeps the Action test from reading a
        // null Info.
        const bool drop = !prop->Info || prop->Info->Action == PropAction::EXP || prop->Info->Action == PropAction::Coin;
        return drop ? Style(Color(1.0f, 0.9f, 0.2f, 1), Mark::Diamond, 1.4f)
                    : Style(Color(0.2f, 0.85f, 0.9f, 1), Mark::Square, 1.8f, 0, Color::white);
    }
    // Reached only by objects with neither component. A bare object on the prop layer gets the
    // same look as a prop with an effect.
    switch (object.layer) {
        case GameHelper::PropLayer: return Style(Color(0.2f, 0.85f, 0.9f, 1), Mark::Square, 1.8f, 0, Color::white);
        case GameHelper::ObstacleLayer: return Style(Color(0.45f, 0.42f, 0.38f, 1), Mark::Shape, 1.0f, 0, kDark, kScenery);
        case GameHelper::BulletLayer:
        case GameHelper::ProjectileLayer: return Style(Color(1.0f, 1.0f, 0.7f, 1), Mark::Circle, 1.0f, 0, Color(1, 0.6f, 0.1f, 1), kBullets);
        default: return std::nullopt;  // scenery by its layer, at the bottom
    }
}

// Instanced draws carry no object to ask, so each gets the look of the bullet layers. Keep the two
// in step when changing either.
std::optional<ShapeStyle> StandInInstancedStyle(const engine::InstancedDraw&) {
    return Style(Color(1.0f, 1.0f, 0.7f, 1), Mark::Circle, 1.0f, 0, Color(1, 0.6f, 0.1f, 1), kBullets);
}

namespace {

using engine::ui::TextAnchor;

// A widget's place on the reference screen: its centre and size in pixels from the bottom-left,
// and for a label its font size and alignment.
struct Spot {
    const char* path;  // below the screens' root
    float x, y, width, height;
    // 0 marks a widget that is only placed, with its text settings left alone.
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

// Positions are canvas coordinates even for nested widgets, not offsets from the parent. List a
// parent before its children, as with BtnDiamondBuy and its price: moving the parent afterwards
// would carry the child away. The first entry spans x 390 to 690 and y 1815 to 1885.
constexpr Spot kSpots[] = {
    // The battle HUD: timer, level bar and counts along the top, pause at the top right.
    {"SurvivalHUDPanel/GroupTopBar/GroupTimerAndExp/TextTime", 540, 1850, 300, 70, 52},
    {"SurvivalHUDPanel/GroupTopBar/GroupTimerAndExp/SliderLevelUpProgress", 540, 1780, 900, 28},
    {"SurvivalHUDPanel/GroupTopBar/GroupTimerAndExp/TextLevel", 60, 1780, 80, 50, 36},
    {"SurvivalHUDPanel/GroupTopBar/TextKill", 190, 1850, 260, 60, 40, TextAnchor::MiddleLeft},
    {"SurvivalHUDPanel/GroupTopBar/TextCoin", 800, 1850, 200, 60, 40, TextAnchor::MiddleRight},
    {"SurvivalHUDPanel/BtnPause", 1000, 1850, 100, 80},
    {"SurvivalHUDPanel/BtnToggleHideDamage", 1000, 1740, 100, 70},
    {"SurvivalHUDPanel/GroupEnemyTips/TextEnemyTips", 540, 1640, 900, 60, 40},
    // The skill choice: three cards side by side, a name over each description.
    {"SkillChoiceUI/TextDesc", 540, 1560, 900, 80, 44},
    {"SkillChoiceUI/TextADCount", 540, 420, 600, 50, 32},
    {"SkillChoiceUI/BtnRefreshAD", 540, 330, 300, 90},
    {"SkillChoiceUI/BtnRefresh", 540, 230, 300, 90},
    {"SkillChoiceUI/ToggleAUTO", 900, 230, 60, 60},
    // The relive screen and the results.
    {"ReliveUI/TextTitle", 540, 1300, 900, 80, 56},
    {"ReliveUI/TextTimer", 540, 1100, 300, 200, 160},
    {"ReliveUI/BtnVideoBuy", 340, 700, 320, 120},
    {"ReliveUI/BtnDiamondBuy", 740, 700, 320, 120},
    {"ReliveUI/BtnDiamondBuy/TextDIamondPrice", 740, 700, 300, 100, 48},
    {"ReliveUI/BtnClose", 540, 450, 300, 100},
    {"DefeatUI/TextLevelName", 540, 1500, 900, 90, 64},
    {"DefeatUI/TextKillCount", 540, 1380, 600, 70, 48},
    {"DefeatUI/TextTime", 540, 1300, 600, 60, 40},
    {"DefeatUI/TextBestTime", 540, 1240, 600, 50, 32},
    {"DefeatUI/GroupLoading/TextLoadingContent", 540, 960, 600, 60, 40},
    {"DefeatUI/BtnClose", 540, 400, 300, 100},
    {"VictoryUI/TextLevelName", 540, 1500, 900, 90, 64},
    {"VictoryUI/TextKillCount", 540, 1380, 600, 70, 48},
    {"VictoryUI/TextTime", 540, 1300, 600, 60, 40},
    {"VictoryUI/BtnClose", 540, 400, 300, 100},
    {"SuspendUI/BtnContinue", 540, 1000, 400, 120},
    {"SuspendUI/BtnQuit", 540, 820, 400, 120},
    {"SuspendUI/BtnMute", 540, 640, 400, 120},
    {"MessageBoxUI/ContentShow/TextTitle", 540, 1200, 800, 80, 52},
    {"MessageBoxUI/ContentShow/TextDes", 540, 1020, 800, 240, 40},
    {"MessageBoxUI/ContentShow/BtnGet", 700, 800, 260, 100},
    {"MessageBoxUI/ContentShow/BtnCancel", 380, 800, 260, 100},
    {"MessageBoxUI/ContentShow/BtnClose", 900, 1260, 80, 80},
};

// Screens that cover the battle, each with a shade behind it.
constexpr const char* kCovering[] = {"SkillChoiceUI", "ReliveUI", "VictoryUI", "DefeatUI", "WorldBossResultUI", "SuspendUI", "MessageBoxUI/ContentShow"};

// Gives null when the path does not exist, so callers test the result before using it.
engine::Transform* Below(engine::GameObject& root, const std::string& path) { return root.transform()->Find(path); }

// Centres a widget on (x, y) and keeps its depth. Objects without a RectTransform are left
// untouched.
void Put(engine::Transform* at, float x, float y, float width, float height) {
    auto* rect = at->GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    // With both anchors on one point sizeDelta is the size itself; with the anchors apart it would
    // be added to the parent's extent. The middle pivot makes the position the widget's centre.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {width, height};
    at->SetPosition({x, y, at->position().z});
}

// Reuses an existing Image, so painting twice does not stack a second one. The image is returned
// for callers that also switch off its raycastTarget.
engine::ui::Image* Paint(engine::Transform* at, Color color) {
    auto* image = at->GetComponent<engine::ui::Image>();
    if (!image) image = at->gameObject()->AddComponent<engine::ui::Image>();
    image->color = color;
    return image;
}

// Only adjusts a Text that is already there; unlike Paint it adds no component.
void Label(engine::Transform* at, int fontSize, TextAnchor alignment) {
    if (auto* text = at->GetComponent<engine::ui::Text>()) {
        text->fontSize = fontSize;
        text->alignment = alignment;
    }
}

// A skill card: the coloured background of its kind, icon, name, description and its whole face
// as the button.
void LayOutCard(engine::Transform* card, float x) {
    // The card spans y 650 to 1270, and the pieces below are placed relative to this centre.
    constexpr float y = 960, width = 320, height = 620;
    Put(card, x, y, width, height);
    const struct {
        const char* name;
        Color color;
    } backgrounds[] = {{"GroupBgWeapon", Color(0.22f, 0.36f, 0.62f, 1)},
                       {"GroupBgEquip", Color(0.25f, 0.5f, 0.3f, 1)},
                       {"GroupBgSuper", Color(0.62f, 0.42f, 0.12f, 1)}};
    for (const auto& background : backgrounds) {
        if (engine::Transform* at = card->Find(background.name)) {
            Put(at, x, y, width, height);
            // The background covers the whole face, as BtnItem does, so it must not take the
            // clicks meant for the button.
            Paint(at, background.color)->raycastTarget = false;
        }
    }
    if (engine::Transform* icon = card->Find("ImgIcon")) {
        // The icon spans y 1025 to 1155, which leaves room for the name above (1173 to 1243) and
        // the stars below (968 to 1002).
        Put(icon, x, y + 130, 130, 130);
        Paint(icon, Color(0.92f, 0.92f, 0.85f, 1))->raycastTarget = false;
    }
    if (engine::Transform* name = card->Find("TextName")) {
        Put(name, x, y + 248, width - 20, 70);
        Label(name, 44, TextAnchor::MiddleCenter);
    }
    if (engine::Transform* desc = card->Find("TextDesc")) {
        // Spans y 740 to 950, between the stars and the merge icons (673 to 723). A taller box
        // would run into one of them.
        Put(desc, x, y - 115, width - 40, 210);
        Label(desc, 32, TextAnchor::UpperLeft);
    }
    // Stars for the offer's level and the icons of what it merges from, in rows under the icon.
    const struct {
        const char* prefix;
        float y, side;
        Color color;
    } rows[] = {{"GroupNormalStars/ImgNormalStar", y + 25, 34, Color(1, 0.85f, 0.2f, 1)},
                {"GroupSuperStars/ImgSuperStar", y + 25, 34, Color(1, 0.5f, 0.9f, 1)},
                {"GroupMergeInfo/ImgMergeIcon", y - 262, 50, Color(0.85f, 0.85f, 0.85f, 1)}};
    for (const auto& row : rows) {
        for (int i = 0; i < 8; ++i) {
            engine::Transform* item = card->Find(row.prefix + std::to_string(i));
            // Items are numbered from 0 without gaps; the first missing number ends the row.
            if (!item) break;
            // The step is the side plus 8 pixels, so stars sit 42 apart, at x - 110, x - 68, x -
            // 26 and so on, and merge icons 58 apart.
            Put(item, x - 110 + (row.side + 8) * static_cast<float>(i), row.y, row.side, row.side);
            Paint(item, row.color)->raycastTarget = false;
        }
    }
    if (engine::Transform* button = card->Find("BtnItem")) Put(button, x, y, width, height);
    // Hangs below the card: its top edge is at 630, 20 pixels under the card's bottom.
    if (engine::Transform* video = card->Find("BtnDoubleRewardAD")) Put(video, x, y - 370, 220, 80);
}

}  // namespace

// Positions are absolute and components are reused, so a second call on the same tree gives the
// same layout. Screens are placed before their contents, since moving a screen later would shift
// what was already set inside it.
void LayOutScreens(engine::GameObject& screensRoot) {
    if (!screensRoot.GetComponent<engine::ui::Canvas>()) screensRoot.AddComponent<engine::ui::Canvas>();
    for (const char* name : kCovering) {
        engine::Transform* screen = Below(screensRoot, name);
        if (!screen) continue;
        // A screen's shade covers the whole canvas, wherever the screen's own layout put its middle
        // (a dialog's content keeps its own place).
        if (std::string_view(name).find('/') == std::string_view::npos) Put(screen, 540, 960, 1080, 1920);
        // At 0.72 alpha the battle stays faintly visible behind the screen.
        Paint(screen, Color(0.02f, 0.03f, 0.06f, 0.72f));
    }
    for (int i = 0; i < 3; ++i) {
        if (engine::Transform* card = Below(screensRoot, "SkillChoiceUI/GroupSelectSkillItem" + std::to_string(i))) {
            // Centres fall at 190, 540 and 890. Cards 320 wide leave gaps of 30 between them and
            // margins of 30 at the canvas edges.
            LayOutCard(card, 190.0f + 350.0f * static_cast<float>(i));
        }
    }
    // What the hero holds, over the cards.
    for (int row = 0; row < 2; ++row) {
        // Weapons lie at y 1400 and equipment at 1316. The lower row ends at 1280, just 10 pixels
        // above the cards, so a larger item or step would overlap them.
        const std::string prefix = row == 0 ? "SkillChoiceUI/GroupWeapons/ImgWeapon" : "SkillChoiceUI/GroupEquips/ImgEquip";
        for (int i = 0; i < 8; ++i) {
            engine::Transform* item = Below(screensRoot, prefix + std::to_string(i));
            if (!item) break;
            Put(item, 300.0f + 84.0f * static_cast<float>(i), 1400.0f - 84.0f * static_cast<float>(row), 72, 72);
            Paint(item, row == 0 ? Color(0.45f, 0.65f, 1.0f, 1) : Color(0.5f, 0.9f, 0.5f, 1));
        }
    }
    for (const Spot& spot : kSpots) {
        engine::Transform* at = Below(screensRoot, spot.path);
        if (!at) continue;
        Put(at, spot.x, spot.y, spot.width, spot.height);
        if (spot.fontSize > 0) Label(at, spot.fontSize, spot.alignment);
    }
    // The weapon and equipment slots: two rows of small squares under the top bar.
    for (int row = 0; row < 2; ++row) {
        const std::string group = row == 0 ? "SurvivalHUDPanel/WeaponSlots/WeaponSlot" : "SurvivalHUDPanel/EquipSlots/EquipSlot";
        for (int i = 0; i < 6; ++i) {
            engine::Transform* slot = Below(screensRoot, group + std::to_string(i));
            // Skips only the missing slot, where the held items above stop at the first gap: each
            // slot's place follows from its own number.
            if (!slot) continue;
            // Slots 76 wide at steps of 84 leave 8 pixels between them. Slot 0 is centred at x 60
            // and slot 5 at 480; the rows lie at y 1690 and 1606.
            const float x = 60.0f + 84.0f * static_cast<float>(i), y = 1690.0f - 84.0f * static_cast<float>(row);
            Put(slot, x, y, 76, 76);
            if (engine::Transform* bg = slot->Find("ImgBg")) {
                // Background and icon repeat the slot's own centre, because Put takes canvas
                // coordinates, and they follow the slot's placement so that it cannot move them
                // afterwards.
                Put(bg, x, y, 76, 76);
                Paint(bg, Color(0, 0, 0, 0.45f));
            }
            if (engine::Transform* icon = slot->Find("ImgIcon")) {
                // 56 inside 76 leaves a 10 pixel border of the background showing around the icon.
                Put(icon, x, y, 56, 56);
                Paint(icon, row == 0 ? Color(0.45f, 0.65f, 1.0f, 0.9f) : Color(0.5f, 0.9f, 0.5f, 0.9f));
            }
        }
    }
}

}  // namespace client
