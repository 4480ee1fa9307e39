// The small number displays: the older hit tip, the thrown damage text, sprite digits and the
// effect that restores its layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/object/Runtime.h"
#include "game/core/GamePoolManager.h"
#include "game/core/HeadShotEffectHandler.h"
#include "game/core/HitEnemyNumberHandler.h"
#include "game/core/HurtRenderer.h"
#include "game/core/NumberRenderer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Each test gets a fresh runtime but shares the one static pool manager, so the pools are set up
// before and released after every test.
class NumberDisplays : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the log capture outlives the runtime and still
    // receives what is logged while the runtime ends.
    engine::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    GamePoolManager& pools = GamePoolManager::instance;

    void SetUp() override { pools.Initial(); }
    // TearDown runs before the fixture's members are destroyed, so the pools let go of their
    // objects while the runtime still exists.
    void TearDown() override { pools.Release(); }
};

TEST_F(NumberDisplays, TheOlderHitTipPicksItsStyleBySizeAndRefusesNegatives) {
    GameObject* tip = GameObject::Create("tip");
    auto* label = tip->AddComponent<engine::ui::Text>();
    auto* hurt = tip->AddComponent<HurtRenderer>();
    const Color styles[] = {Color(1, 1, 1, 1), Color(1, 1, 0, 1), Color(1, 0, 0, 1)};
    hurt->StyleColors.assign(std::begin(styles), std::end(styles));
    // The rows sit at the edges between styles: 30 still takes the first colour, 31 already the
    // second, and 81 the third. 1500 keeps the third colour but is shortened to "1.5K".
    const struct {
        float number;
        const char* text;
        int style;
    } cases[] = {{30, "30", 0}, {31, "31", 1}, {81, "81", 2}, {1500, "1.5K", 2}};
    for (const auto& c : cases) {
        hurt->DrawHurtNumber(c.number);
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(label->color, styles[c.style]) << c.number;
    }
    // A refused number leaves the label as the last accepted one drew it, so the text is still
    // that of 1500, and exactly one error is logged.
    hurt->DrawHurtNumber(-5);
    EXPECT_EQ(label->text, "1.5K");
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Can not submit negative numbers! yet!"), 1);
}

TEST_F(NumberDisplays, AHeadKillIsThrownAFifthHarderAndPopsTo1Point44BeforeGoingBackToThePool) {
    GameObject* prefab = GameObject::CreateTemplate("HitNumber");
    prefab->AddComponent<engine::ui::Text>();
    // Without gravity the velocity comes from the throw alone. Gravity would take the same amount
    // from both bodies and spoil the 1.2 ratio checked after the first step.
    prefab->AddComponent<engine::Rigidbody>()->useGravity = false;
    prefab->AddComponent<HitEnemyNumberHandler>()->headKillColor = Color(1, 0.5f, 0, 1);
    pools.CreateTemplatePool(prefab, 0, 0);

    // The random generator is seeded again after the spawn and just before Init, so both throws
    // draw the same numbers and differ only by the head-kill factor.
    auto throwOne = [&](bool headKill) {
        engine::Transform* spawned = pools.Spawn("HitNumber", Vector3(), engine::Quaternion::identity, true);
        engine::Random::InitState(42);
        spawned->GetComponent<HitEnemyNumberHandler>()->Init(headKill, 1234.6f);
        return spawned;
    };
    engine::Transform* normal = throwOne(false);
    engine::Transform* head = throwOne(true);
    // The thrown text rounds to a whole number, 1234.6 to 1235, and does not shorten thousands as
    // the older tip does.
    EXPECT_EQ(normal->GetComponent<engine::ui::Text>()->text, "1235");
    EXPECT_EQ(normal->GetComponent<engine::ui::Text>()->fontSize, 130);
    EXPECT_EQ(head->GetComponent<engine::ui::Text>()->fontSize, 150);
    EXPECT_EQ(head->GetComponent<engine::ui::Text>()->color, Color(1, 0.5f, 0, 1));
    const Vector3 normalForce = normal->GetComponent<HitEnemyNumberHandler>()->forceTemp;
    const Vector3 headForce = head->GetComponent<HitEnemyNumberHandler>()->forceTemp;
    // The upward force has a random part: 800 to 820 for a normal hit, hence 960 to 984 for a head
    // kill.
    EXPECT_GE(normalForce.y, 800.0f);
    EXPECT_LE(normalForce.y, 820.0f);
    EXPECT_FLOAT_EQ(headForce.x, 1.2f * normalForce.x);
    EXPECT_FLOAT_EQ(headForce.y, 1.2f * normalForce.y);

    // After 0.1 s both texts are at their enlarged size: 1.2 for the normal hit, and 1.2 × 1.2 =
    // 1.44 for the head kill.
    runtime->Step(0.1f);
    EXPECT_NEAR(head->localScale().x, 1.44f, 1e-4f);
    EXPECT_NEAR(normal->localScale().x, 1.2f, 1e-4f);
    EXPECT_NEAR(head->GetComponent<engine::Rigidbody>()->velocity.y / normal->GetComponent<engine::Rigidbody>()->velocity.y,
                1.2f, 1e-4f);
    // Six more steps bring the time to 0.7 s. By then the text has shrunk to almost nothing and
    // both objects are back in the pool, which keeps them alive, so their transforms can still be
    // read.
    for (int i = 0; i < 6; ++i) runtime->Step(0.1f);
    EXPECT_NEAR(head->localScale().x, 0.001f, 1e-4f);
    EXPECT_FALSE(pools.IsSpawned(head));
    EXPECT_FALSE(pools.IsSpawned(normal));
}

TEST_F(NumberDisplays, SpriteDigitsGrowToTheRightAndTheSurplusGoesBackToThePool) {
    std::vector<std::shared_ptr<const engine::Sprite>> digits;
    for (int d = 0; d < 10; ++d) digits.push_back(engine::Sprite::Make("Digits/" + std::to_string(d)));
    GameObject* prefab = GameObject::CreateTemplate("Digit");
    auto* sprite = prefab->AddComponent<engine::SpriteRenderer>();
    // The sprite's width of 0.5 is the distance between neighbouring digits in the positions
    // checked below.
    sprite->SetLocalBounds(engine::Bounds(Vector3(), Vector3(0.5f, 1, 0)));
    sprite->color = Color(0, 1, 0, 1);
    prefab->AddComponent<SpriteNumber>()->numbers = digits;
    pools.CreateTemplatePool(prefab, 0, 0);
    GameObject* board = GameObject::Create("board");
    board->transform()->SetPosition(Vector3(2, 0, 0));
    auto* renderer = board->AddComponent<NumberRenderer>();
    renderer->genaricNumber = engine::Ref<GameObject>(prefab);

    // Joins the sprite names from left to right. The sprites are made as "Digits/0" to "Digits/9",
    // and the expected texts show that the name is only the part after the slash.
    auto shown = [&] {
        std::string text;
        for (const auto& digit : renderer->numbers) text += digit->render->sprite->name;
        return text;
    };
    renderer->RenderNumber(7);
    EXPECT_EQ(shown(), "7");
    // Going from one digit to three needs two more objects from the pool; the zero in the middle
    // must be drawn as well.
    renderer->RenderNumber(105);
    EXPECT_EQ(shown(), "105");
    ASSERT_EQ(renderer->numbers.size(), 3u);
    for (int j = 0; j < 3; ++j) {
        // The first digit stands on the board at x 2 and the others follow at 2.5 and 3, each a
        // child of the board with the prefab's own colour.
        EXPECT_EQ(renderer->numbers[j]->transform()->position(), Vector3(2 + 0.5f * static_cast<float>(j), 0, 0));
        EXPECT_EQ(renderer->numbers[j]->transform()->parent(), board->transform());
        EXPECT_EQ(renderer->numbers[j]->render->color, Color(0, 1, 0, 1));
    }
    // Keep the third digit's transform now: drawing 42 drops it from the list, and the test still
    // has to ask the pool about it.
    engine::Transform* third = renderer->numbers[2]->transform();
    renderer->RenderNumber(42);
    EXPECT_EQ(shown(), "42");
    EXPECT_FALSE(pools.IsSpawned(third));

    // A negative number is refused before anything changes, so the digits of 42 stay on show.
    renderer->RenderNumber(-3);
    EXPECT_EQ(shown(), "42");
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Can not submit negative numbers! yet!"), 1);
}

TEST_F(NumberDisplays, AReusedEffectShowsItsFirstLayoutAgain) {
    GameObject* effect = GameObject::Create("headshot");
    // The effect is inactive while the handler is added, so its list of objects is filled before
    // the first activation, when the layout to restore is the one at (0, 1, 0).
    effect->SetActive(false);
    GameObject* spark = GameObject::Create("spark", effect->transform());
    spark->transform()->SetLocalPosition(Vector3(0, 1, 0));
    effect->AddComponent<HeadShotEffectHandler>()->ResetObjects = {engine::Ref<engine::Transform>(spark->transform())};
    effect->SetActive(true);
    // Stands for an effect that moved its parts while playing; the next activation has to undo
    // this.
    spark->transform()->SetLocalPosition(Vector3(5, 5, 5));
    effect->SetActive(false);
    effect->SetActive(true);
    EXPECT_EQ(spark->transform()->localPosition(), Vector3(0, 1, 0));
}

}  // namespace
