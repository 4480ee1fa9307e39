// Shield bullets and charged-shield managers protecting a real actor on a scripted clock: caps,
// blocks and windows, the angle a manager covers, charge origins lighting and spending, placements,
// bounces, and shields whose owner is gone.

#include <gtest/gtest.h>

#include <functional>

#include "BulletWorld.h"
#include "game/battle/bullets/BulletRef.h"
#include "game/battle/bullets/ShieldChargeOrigin.h"

namespace bullettest {
namespace {

using Game::Weapon::BulletRef;
using engine::Vector3;

// Runs shield bullets and charged-shield managers on live actors and judges them by the damage
// that gets through, with the clock moved by frames of fixed length. Raise builds an entity by
// hand so that the weapon's figures are in place before Init, and Hit returns what the actor took:
// 0 for a full block, 50 for no cover. Template fields that a row would name by path are set
// through Prototype, which must happen before Raise. BulletRef stands in for the raw pointer
// wherever a shield may end, since ended entities are handed out again.
class ShieldTest : public BulletWorldTest {
protected:
    void SetUp() override {
        BulletWorldTest::SetUp();
        AddRow(R"({"Id": 60, "Prefab": "Weapons/Bullets/PistolBullet", "isShield": true})");
        AddRow(R"({"Id": 61, "Prefab": "Weapons/Bullets/PistolBullet", "isChargedShieldManager": true,
                   "chargedShieldAngle": 90})");
        AddRow(R"({"Id": 62, "Prefab": "Weapons/Bullets/PistolBullet", "isForever": true})");
    }
    void TearDown() override {
        for (const engine::Ref<engine::GameObject>& made : templates) engine::Object::DestroyImmediate(made.Get());
        BulletWorldTest::TearDown();
    }

    // A shield of kind `id` around `who`, with the weapon's figures set before it starts.
    BulletEntity* Raise(int id, Agent* who, const std::function<void(BulletEntity&)>& figures) {
        // The same prototype object that Prototype returns, so changes a test made there are seen
        // here.
        auto prototype = GameDataManager::GetBulletEntityData(GameDataManager::GetBulletData(id));
        if (!prototype) return nullptr;
        BulletEntity* bullet = BulletEntity::Create();
        bullet->Awake(prototype.get(), who ? who->transform()->position() : Vector3(), engine::Quaternion::identity,
                      nullptr);
        // Reset comes first, as the owner and the figures are written onto the fresh state. Init
        // comes last because it acts on them: the number of origins, for one, follows from Amount.
        bullet->Reset();
        bullet->Hot().Owner = who;
        bullet->Holder = who;
        bullet->SetArea(1);
        figures(*bullet);
        EXPECT_TRUE(prototype) << "kind " << id;
        bullet->SetEnabled(true);
        bullet->Init();
        return bullet;
    }
    // An origin template with its three looks.
    engine::GameObject* OriginTemplate() {
        engine::GameObject* root = engine::GameObject::CreateTemplate("ChargeOrigin");
        templates.emplace_back(root);
        auto* origin = root->AddComponent<ShieldChargeOrigin>();
        origin->NormalGo = engine::GameObject::Create("Normal", root->transform());
        origin->LightGo = engine::GameObject::Create("Light", root->transform());
        origin->DarkGo = engine::GameObject::Create("Dark", root->transform());
        return root;
    }
    engine::GameObject* PlainTemplate(const char* name) {
        engine::GameObject* root = engine::GameObject::CreateTemplate(name);
        templates.emplace_back(root);
        return root;
    }
    // The manager kind's prototype, for the template fields a row names by path.
    static std::shared_ptr<BulletEntityData> Prototype(int id) {
        return GameDataManager::GetBulletEntityData(GameDataManager::GetBulletData(id));
    }
    static int Hit(Agent* who, float damage, Agent* attacker = nullptr) {
        return who->OnHurt(attacker, damage, who->BodyPosition(), {}, true, true);
    }
    static int Count(int bulletId) {
        int count = 0;
        for (BulletEntity* bullet : BatchPool<BulletEntity>::Values()) count += bullet->BulletId() == bulletId;
        return count;
    }
    static const ShieldChargeOrigin& Origin(const BulletEntity& manager, std::size_t i) {
        // A wrong index throws through `at` and fails the test instead of reading past the list.
        return *manager.shieldChargeOrigins.at(i).Get();
    }

    std::vector<engine::Ref<engine::GameObject>> templates;
};

TEST_F(ShieldTest, AShieldCapsEveryHitAndEndsWhenItsLastWindowRunsOut) {
    struct Case {
        // The clamp is the most a hit can do: of 50 damage, 10 gets through with a clamp of 10 and
        // none with 0.
        int clamp;
        int taken;
    } cases[] = {{10, 10}, {0, 0}};
    for (const Case& c : cases) {
        // Back to 0, because the clock is static and still holds the first case's time.
        GameWorld::GameTime = 0;
        Agent* actor = MakeEnemy(Vector3(0, 0, 0));
        BulletEntity* shield = Raise(60, actor, [&](BulletEntity& b) {
            b.Charges = 2;
            b.ShieldInvulTime = 500;
            b.ClampDamage = c.clamp;
        });
        // The handle is what can still be asked once the shield is over; the raw pointer may by
        // then belong to another bullet.
        const BulletRef life(shield);
        ASSERT_EQ(actor->shields.size(), 1u);
        EXPECT_EQ(Hit(actor, 50), c.taken) << c.clamp;
        EXPECT_EQ(shield->shieldActiveCount, 1);
        // Ten frames are 0.2 seconds, inside the window of 500 ms. The twenty after the next hit
        // bring it to 0.6, past the end of it.
        for (int i = 0; i < 10; ++i) Frame(0.02f);
        EXPECT_EQ(Hit(actor, 50), c.taken) << "inside the window";
        EXPECT_EQ(shield->shieldActiveCount, 1) << "a hit inside the window does not count";
        for (int i = 0; i < 20; ++i) Frame(0.02f);
        EXPECT_FALSE(shield->waitToDestroy()) << "the first window is over, one is left";
        EXPECT_EQ(Hit(actor, 50), c.taken);
        EXPECT_EQ(shield->shieldActiveCount, 2);
        // The second window opened at about 0.6 seconds and closes half a second later. The bound
        // of 50 frames keeps a shield that does not end from looping forever.
        for (int i = 0; i < 50 && life; ++i) Frame(0.02f);
        EXPECT_FALSE(life) << "the second window ended the shield";
        EXPECT_TRUE(actor->shields.empty());
        EXPECT_EQ(Hit(actor, 50), 50) << "nothing covers the owner any more";
    }
}

TEST_F(ShieldTest, AManagerCoversOnlyHitsFromWithinItsAngle) {
    Agent* actor = MakeEnemy(Vector3(0, 0, 0));
    // Ten charges outlast the five covered checks of this test, so an uncovered answer comes from
    // the angle and not from an empty stock.
    BulletEntity* manager = Raise(61, actor, [](BulletEntity& b) { b.Charges = 10; });
    auto attackerAt = [&](float degrees) {
        // Angle 0 is straight ahead along z, five units out: 80 degrees gives x 4.92 and z 0.87.
        // The limit of 90 counts to each side, which is why 80 and -80 are covered and 100 is not.
        const float rad = degrees * 3.14159265f / 180.0f;
        return MakeEnemy(Vector3(std::sin(rad) * 5, 0, std::cos(rad) * 5));
    };
    struct Case {
        float degrees;
        int answer;
        int taken;
    } cases[] = {{80, 0, 0}, {100, -1, 50}, {-80, 0, 0}, {180, -1, 50}};
    for (const Case& c : cases) {
        Agent* attacker = attackerAt(c.degrees);
        // Closes the window the last block opened, so that this answer is not affected by it. The
        // same is done again before the real hit.
        manager->isShieldActived = false;
        EXPECT_EQ(manager->OnShieldHandler(attacker, nullptr), c.answer) << c.degrees;
        manager->isShieldActived = false;
        // Refilled, so the damage of earlier cases does not add up.
        actor->Health = 1000;
        EXPECT_EQ(Hit(actor, 50, attacker), c.taken) << c.degrees;
    }
    manager->isShieldActived = false;
    EXPECT_EQ(manager->OnShieldHandler(nullptr, nullptr), 0) << "a hit without an attacker is always covered";
}

TEST_F(ShieldTest, OriginsLightOneByOneAndBlocksSpendTheLastLitFirst) {
    Prototype(61)->shieldChargeOriginPrefab = OriginTemplate();
    Prototype(61)->chargedShieldEffect = PlainTemplate("ChargedFx");
    Agent* actor = MakeEnemy(Vector3(0, 0, 0));
    BulletEntity* manager = Raise(61, actor, [](BulletEntity& b) {
        // Two origins with 2 charges each, one lighting per second, and a window of no length, so
        // that a single frame between hits is enough to make the next one count.
        b.Charges = 2;
        b.Amount = 2;
        b.Interval = 1000;
        b.ShieldInvulTime = 0;
    });
    ASSERT_EQ(manager->shieldChargeOrigins.size(), 2u);
    EXPECT_FALSE(Origin(*manager, 0).isLight());
    EXPECT_EQ(manager->chargedShieldEffectInst.Get(), nullptr) << "hidden until a charge is added";

    // The stock of a new manager: two blocks, one per window.
    EXPECT_EQ(Hit(actor, 50), 0);
    Frame(0.02f);
    EXPECT_EQ(Hit(actor, 50), 0);
    Frame(0.02f);
    EXPECT_EQ(manager->shieldCharges, 0);
    EXPECT_EQ(Hit(actor, 50), 50) << "no charge left";

    while (GameWorld::GameTime < 1.01f) Frame(0.02f);
    EXPECT_TRUE(Origin(*manager, 0).isLight());
    EXPECT_FALSE(Origin(*manager, 1).isLight());
    // The first origin adds its 2 charges to the empty stock when it lights; the second makes it 4
    // a second later.
    EXPECT_EQ(manager->shieldCharges, 2);
    ASSERT_NE(manager->chargedShieldEffectInst.Get(), nullptr);
    EXPECT_TRUE(manager->chargedShieldEffectInst->gameObject()->activeSelf());
    EXPECT_TRUE(Origin(*manager, 0).LightGo->activeSelf());

    while (GameWorld::GameTime < 2.02f) Frame(0.02f);
    EXPECT_TRUE(Origin(*manager, 1).isLight());
    EXPECT_EQ(manager->shieldCharges, 4);

    EXPECT_EQ(Hit(actor, 50), 0);
    // The origin that lit last pays first: it drops from 2 to 1 while the first keeps both. The
    // next block empties it.
    EXPECT_EQ(Origin(*manager, 1).RemainChargeTimes, 1);
    EXPECT_EQ(Origin(*manager, 0).RemainChargeTimes, 2);
    Frame(0.02f);
    EXPECT_EQ(Hit(actor, 50), 0);
    EXPECT_FALSE(Origin(*manager, 1).isLight()) << "spent: dark";
    EXPECT_TRUE(Origin(*manager, 1).DarkGo->activeSelf());
    // The dark look is shown together with the normal one, not in its place.
    EXPECT_TRUE(Origin(*manager, 1).NormalGo->activeSelf());
}

TEST_F(ShieldTest, OriginsArePlacedOnlyWhenTheirCountHasAnEntry) {
    // Entries are chosen by the number of origins: the third belongs to three of them. With only
    // two entries there is none for three, and the origins stay on the actor.
    struct Case {
        const char* offsets;
        bool placed;
    } cases[] = {
        {R"([{"Offsets": [{"x": 1}]}, {"Offsets": [{"x": 1}, {"x": -1}]}])", false},
        {R"([{"Offsets": [{"x": 1}]}, {"Offsets": [{"x": 1}, {"x": -1}]},
             {"Offsets": [{"x": 2}, {"z": 2}, {"x": -2}]}])", true},
    };
    int id = 70;
    for (const Case& c : cases) {
        // Every case has its own id, 71 and then 72, so neither works on the other's prototype.
        AddRow(R"({"Id": )" + std::to_string(++id) + R"(, "isChargedShieldManager": true, "Prefab": "Weapons/Bullets/PistolBullet",
                 "ShieldChargeOriginOffsets": )" + c.offsets + "}");
        Prototype(id)->shieldChargeOriginPrefab = OriginTemplate();
        Agent* actor = MakeEnemy(Vector3(5, 0, 5));
        BulletEntity* manager = Raise(id, actor, [](BulletEntity& b) {
            b.Charges = 1;
            b.Amount = 3;
        });
        ASSERT_EQ(manager->shieldChargeOrigins.size(), 3u);
        const Vector3 second = manager->shieldChargeOrigins[1]->transform()->position();
        // The second offset of the third entry is z 2, which takes the actor's (5, 0, 5) to (5, 0,
        // 7).
        EXPECT_EQ(second, c.placed ? Vector3(5, 0, 7) : Vector3(5, 0, 5)) << id;
    }
}

TEST_F(ShieldTest, ABlockInsideAWindowCostsNothingAndBouncesNothing) {
    std::shared_ptr<BulletEntityData> prototype = Prototype(61);
    prototype->isChargeShieldBounceBullet = true;
    prototype->BounceBulletPrefab = PlainTemplate("Bounce");
    // Kind 62 is marked isForever, so the bounced bullet is still there for the later counts.
    prototype->BounceBulletDataId = 62;
    Agent* actor = MakeEnemy(Vector3(0, 0, 0));
    Agent* attacker = MakeEnemy(Vector3(0, 0, 5));
    BulletEntity* manager = Raise(61, actor, [](BulletEntity& b) {
        b.Charges = 3;
        b.ShieldInvulTime = 500;
    });
    EXPECT_EQ(Hit(actor, 50, attacker), 0);
    EXPECT_EQ(manager->shieldCharges, 2);
    ASSERT_EQ(Count(62), 1) << "the block bounced a bullet at the attacker";
    // 0.1 seconds, well inside the window of 500 ms, so the next hit is blocked without a charge:
    // the stock stays at 2.
    for (int i = 0; i < 5; ++i) Frame(0.02f);
    EXPECT_EQ(Hit(actor, 50, attacker), 0);
    EXPECT_EQ(manager->shieldCharges, 2);
    EXPECT_EQ(Count(62), 1);
    EXPECT_EQ(Hit(actor, 50), 0);
    EXPECT_EQ(Count(62), 1) << "a hit without an attacker bounces nothing";
}

TEST_F(ShieldTest, AShieldWithoutALiveOwnerIsLoggedAndEndsWithoutHarm) {
    const BulletRef orphan(Raise(60, nullptr, [](BulletEntity& b) { b.Charges = 1; }));
    EXPECT_GE(Logged("has no owner"), 1);
    Agent* actor = MakeEnemy(Vector3(0, 0, 0));
    const BulletRef shield(Raise(61, actor, [](BulletEntity& b) { b.Charges = 1; }));
    // Both handles are still valid here, as no frame has run since the shields were raised; the
    // shield without an owner ends in the frames below as well.
    ASSERT_TRUE(orphan);
    ASSERT_TRUE(shield);
    engine::Object::Destroy(actor->gameObject());
    Frame(0.02f);
    Frame(0.02f);
    EXPECT_FALSE(orphan);
    EXPECT_FALSE(shield);
}

TEST_F(ShieldTest, AHandleToAShieldReadsEmptyOnceItsLifeIsOverEvenWhenTheEntityIsReused) {
    Agent* actor = MakeEnemy(Vector3(0, 0, 0));
    BulletEntity* shield = Raise(60, actor, [](BulletEntity& b) { b.Charges = 1; });
    const BulletRef ref(shield);
    ASSERT_EQ(ref.Get(), shield);
    // The two calls together end the life and return the entity to the free list, from which Fire
    // takes it below.
    shield->ForceDespawn();
    shield->OnDestroy();
    EXPECT_EQ(ref.Get(), nullptr);
    BulletEntity* next = Fire(62);
    ASSERT_EQ(next, shield) << "the free list hands the same entity out again";
    // The address is the same as before, so the handle has to tell two lives of one entity apart
    // and not merely compare pointers.
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(BulletRef(next).Get(), next);

    // An entity made outside the free list is found through the registry, and gone once it leaves.
    auto own = std::make_unique<BulletEntity>();
    own->Awake(nullptr, {}, engine::Quaternion::identity, nullptr);
    own->SetEnabled(true);
    const BulletRef ownRef(own.get());
    EXPECT_EQ(ownRef.Get(), own.get());
    // The memory is freed here, so the handle has to find out that the entity is gone without
    // reading it.
    own.reset();
    EXPECT_EQ(ownRef.Get(), nullptr);
}

TEST_F(ShieldTest, ChangedStatsAddOriginsButNeverRemoveThemAndAManagerWithoutOriginsGetsNone) {
    Prototype(61)->shieldChargeOriginPrefab = OriginTemplate();
    struct Case {
        // 1 to 3 adds two origins, 3 to 1 keeps all three, and a manager that started with 0 stays
        // without any.
        int before, after;
        std::size_t origins;
    } cases[] = {{1, 3, 3}, {3, 1, 3}, {0, 2, 0}};
    for (const Case& c : cases) {
        Agent* actor = MakeEnemy(Vector3(0, 0, 0));
        BulletEntity* manager = Raise(61, actor, [&](BulletEntity& b) {
            b.Charges = 1;
            b.Amount = c.before;
        });
        manager->Amount = c.after;
        manager->Charges = 2;
        manager->OnInfoChanged();
        EXPECT_EQ(manager->shieldChargeOrigins.size(), c.origins) << c.before << " -> " << c.after;
        // Old and added origins alike take the new number of charges. In the last case the list is
        // empty and the loop does nothing.
        for (const auto& origin : manager->shieldChargeOrigins) EXPECT_EQ(origin->MaxChargeTimes, 2);
    }
}

}  // namespace
}  // namespace bullettest
