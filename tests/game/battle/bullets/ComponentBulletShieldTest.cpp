// A component bullet as a charged shield of a real actor: it registers as the actor's shield, blocks,
// its origins charge it through their handle, and it stops shielding when it ends.

#include <gtest/gtest.h>

#include "ComponentBulletFixture.h"
#include "game/battle/bullets/ShieldChargeOrigin.h"

namespace bullettest {
namespace {

using engine::Vector3;

// Puts a component bullet through the work of a charged shield on a live actor and reads the
// result from the damage that actor takes. The manager spends its starting charges, regains some
// from an origin that lights with time, and is then despawned. The hits depend on one another, so
// their order matters.
class ComponentShieldTest : public ComponentBulletTest {
protected:
    static engine::GameObject* OriginTemplate() {
        engine::GameObject* root = engine::GameObject::CreateTemplate("ChargeOrigin");
        auto* origin = root->AddComponent<ShieldChargeOrigin>();
        origin->NormalGo = engine::GameObject::Create("Normal", root->transform());
        origin->LightGo = engine::GameObject::Create("Light", root->transform());
        origin->DarkGo = engine::GameObject::Create("Dark", root->transform());
        return root;
    }
    static int Hit(Agent* who, float damage) { return who->OnHurt(nullptr, damage, who->BodyPosition(), {}, true, true); }
};

TEST_F(ComponentShieldTest, AManagerShieldsItsOwnerIsChargedByItsOriginsAndStopsWhenItEnds) {
    Agent* actor = MakeEnemy(Vector3(0, 0, 0));
    engine::GameObject* origins = OriginTemplate();
    // Copied, not launched: the figures must be set before Init, which creates the origins.
    Bullet* manager = Copy(Template("manager", [&](BulletEntityData& t) {
        t.isChargedShieldManager = true;
        t.chargedShieldAngle = 90;
        t.shieldChargeOriginPrefab = origins;
    }));
    manager->Reset();
    BulletEntity& core = manager->Core();
    core.Hot().Owner = actor;
    core.Holder = actor;
    core.SetArea(1);
    core.Charges = 2;
    core.Amount = 2;
    core.Interval = 1000;
    manager->Init();
    ASSERT_EQ(core.shieldChargeOrigins.size(), 2u);

    EXPECT_EQ(Hit(actor, 50), 0);
    // The step closes the block's window, so the next hit costs a charge of its own.
    Step();
    EXPECT_EQ(Hit(actor, 50), 0);
    Step();
    EXPECT_EQ(Hit(actor, 50), 50) << "no charge left";

    while (GameWorld::GameTime < 1.01f) Step();
    // The interval of 1000 ms has passed once, and one origin brings 2 charges.
    EXPECT_EQ(core.shieldCharges, 2) << "a lit origin charges the component through its handle";
    EXPECT_EQ(Hit(actor, 50), 0);

    manager->ForceDespawn();
    Step();
    EXPECT_EQ(Hit(actor, 50), 50) << "ended: no longer the actor's shield";
}

}  // namespace
}  // namespace bullettest
