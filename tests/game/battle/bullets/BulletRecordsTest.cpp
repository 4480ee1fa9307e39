/*
 * Checks how a table row becomes a bullet prototype and how prototypes become the records of live
 * bullets. OnRestoreData fills a BulletEntityData from the row, resolving its prefab, colliders,
 * named children, effects and curve. Clone then makes a copy that a bullet may change, and Recycle
 * hands it back for reuse. Some tests drive the record directly, while others go through Fire and
 * look at the resulting bullet or at the log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BulletFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/bullets/BulletAssetGroup.h"
#include "engine/platform/Resources.h"
#include "game/server/GameHelper.h"

namespace bullettest {
namespace {

using engine::Vector3;

TEST_F(BulletTest, RowDefaultsAndTheCullingMaskFromNames) {
    struct Case {
        const char* row;
        float radius, destroyDistance;
        int cullingLayer, groundLayer;
    } cases[] = {
        {R"({"Id": 1})", 1, 50, -1, -1},
        {R"({"Id": 2, "radius": 0.25, "destroyDistance": 0, "cullingLayer": 5, "groundLayer": 3})", 0.25f, 0, 5, 3},
        {R"({"Id": 3, "cullingLayer": 5, "cullingLayerNames": []})", 1, 50, 5, -1},
        {R"({"Id": 4, "cullingLayer": 5, "cullingLayerNames": ["Actor", "Shield", "NoSuchLayer"]})", 1, 50,
         GameHelper::ActorLayerMask | GameHelper::ShieldLayerMask, -1},
    };
    // An empty name list leaves the numeric cullingLayer of 5 in force. A list with known names
    // replaces that number with their combined masks, and the unknown name adds no bits.
    for (const Case& c : cases) {
        auto row = AddRow(c.row);
        BulletEntityData record;
        record.OnRestoreData(row);
        EXPECT_FLOAT_EQ(record.radius, c.radius) << c.row;
        EXPECT_FLOAT_EQ(record.destroyDistance, c.destroyDistance) << c.row;
        EXPECT_EQ(record.cullingLayer, c.cullingLayer) << c.row;
        EXPECT_EQ(record.groundLayer, c.groundLayer) << c.row;
        EXPECT_TRUE(record.ignoreShield);
        EXPECT_FLOAT_EQ(record.durabilityPerHP, 0.05f);
        EXPECT_EQ(record.areaFactorWeight, Vector3::one);
    }
}

TEST_F(BulletTest, CollidersAreAddedOnlyForUsableSizes) {
    struct Case {
        const char* row;
        bool box, sphere;
    } cases[] = {
        {R"({"Id": 1, "Prefab": "Weapons/Bullets/ShotgunPellet"})", false, false},
        {R"({"Id": 2, "Prefab": "Weapons/Bullets/PistolBullet", "damageColliderSize": {"x": 0, "y": 0, "z": 0},
             "radiusColliderRadius": 0})", false, false},
        // Outside input: a replaced table may carry negative or absurd sizes.
        {R"({"Id": 3, "Prefab": "EnemySkills/Bullets/Venom", "damageColliderSize": {"x": -1, "y": 1, "z": 1},
             "radiusColliderRadius": -2})", false, true},
        {R"({"Id": 4, "Prefab": "Weapons/Bullets/PistolBullet", "damageColliderSize": {"x": 1, "y": 2, "z": 3},
             "damageColliderCenter": {"x": 0, "y": 1, "z": 0}, "radiusColliderRadius": 0.5})", true, true},
    };
    // One bad component is enough to refuse the box: (-1, 1, 1) gives none although y and z are
    // usable. Zero sizes add nothing either, so only the last row gets both colliders from its own
    // numbers.
    for (const Case& c : cases) {
        BulletEntityData record;
        record.OnRestoreData(AddRow(c.row));
        ASSERT_TRUE(record.gameObject) << c.row;
        // The Venom template carries a sphere of its own, which a negative radius leaves alone.
        EXPECT_EQ(record.gameObject->GetComponent<engine::BoxCollider>() != nullptr, c.box) << c.row;
        EXPECT_EQ(record.gameObject->GetComponent<engine::SphereCollider>() != nullptr, c.sphere) << c.row;
        EXPECT_EQ(static_cast<bool>(record.damageCollider), c.box) << c.row;
    }
    BulletEntityData sized;
    sized.OnRestoreData(AddRow(cases[3].row));
    EXPECT_EQ(sized.damageCollider->size(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(sized.radiusCollider->radius(), 0.5f);
}

TEST_F(BulletTest, ChildrenAreFoundByNameBelowTheRootAndMissingOnesAreLogged) {
    BulletEntityData record;
    record.OnRestoreData(AddRow(R"({"Id": 12, "Prefab": "EnemySkills/Bullets/Venom", "trail": "Trail",
        "lineRenderer": "Line", "OnlyScaleLineRenderers": ["Line", "Nope"], "LightLineHitAnchor": "FirePoint",
        "rotationTarget": "Venom", "hitEffect": "Effects/NoSuchHit", "destroySound": "Assets/PS_B_Sounds/none.wav",
        "curve": 1, "speedCurve": {"keys": [{"time": 1, "value": 2}, {"time": 0, "value": 1}]}})"));
    EXPECT_TRUE(record.trail);
    EXPECT_TRUE(record.lineRenderer);
    // A name that matches no child keeps its slot as a null reference, so the list stays as long
    // as the row's and its indices still line up.
    ASSERT_EQ(record.OnlyScaleLineRenderers.size(), 2u);
    EXPECT_EQ(record.OnlyScaleLineRenderers[0], record.lineRenderer);
    EXPECT_FALSE(record.OnlyScaleLineRenderers[1]);
    EXPECT_EQ(record.LightLineHitAnchor->gameObject()->name, "FirePoint");
    EXPECT_FALSE(record.rotationTarget);  // the root itself is never matched
    EXPECT_FALSE(record.hitEffect);
    EXPECT_EQ(Logged("No effect found for Effects/NoSuchHit"), 1);
    EXPECT_FALSE(record.destroySound);
    // The clip is reported by its bare name: the folder and the .wav extension are dropped from
    // the row's path.
    EXPECT_EQ(Logged("No audio clip found for none"), 1);
    // The row gives the key at time 1 before the key at time 0. Reading 1 at time 0 and a last key
    // time of 1 shows that the keys end up ordered by time.
    EXPECT_FLOAT_EQ(record.speedCurve->Evaluate(0), 1);
    EXPECT_FLOAT_EQ(record.speedCurve->LastKeyTime(), 1);
}

TEST_F(BulletTest, APrefabNamingNoResourceGivesNoPrototypeAndNoBullet) {
    AddRow(R"({"Id": 30, "Prefab": "Weapons/Bullets/Missing"})");
    AddRow(R"({"Id": 31, "Prefab": "../Datas/Skills/BulletDatas"})");
    AddRow(R"({"Id": 32, "Prefab": "/etc/passwd"})");
    // Each id is fired twice, yet the log counts below match one attempt per id: one missing
    // resource, two paths outside the root and three ids without a template. The second attempt
    // must fail without logging again.
    for (int id : {30, 31, 32}) {
        EXPECT_EQ(Fire(id), nullptr) << id;
        EXPECT_EQ(Fire(id), nullptr) << id;
    }
    EXPECT_EQ(Logged("No effect found for Weapons/Bullets/Missing"), 1);
    EXPECT_EQ(Logged("outside the resource root"), 2);
    EXPECT_EQ(Logged("has no template"), 3);
    EXPECT_EQ(BatchPool<BulletEntity>::Count(), 0);
}

TEST_F(BulletTest, ACloneOwnsItsTriggersAndARecycledRecordKeepsNoTrace) {
    BulletEntityData prototype;
    prototype.OnRestoreData(AddRow(R"({"Id": 40, "Prefab": "Weapons/Bullets/ShotgunPellet", "radius": 2,
        "eventTriggers": [{"Id": 1, "triggerPlace": "Destroy"}, {"Id": 2, "triggerPlace": 4}]})"));
    // triggerPlace may be given as a name or as a number; the 4 in the second trigger is read as
    // Damage.
    ASSERT_EQ(prototype.eventTriggers.size(), 2u);

    auto copy = prototype.Clone();
    ASSERT_EQ(copy->eventTriggers.size(), 2u);
    EXPECT_NE(copy->eventTriggers[0], prototype.eventTriggers[0]);
    EXPECT_EQ(copy->eventTriggers[1]->triggerPlace, BulletEventPlace::Damage);
    // The count is left at 3 on purpose. It must not show in the prototype now, nor in a trigger
    // cloned after this copy has been recycled.
    copy->eventTriggers[0]->TriggeredCount = 5;
    copy->eventTriggers[0]->Reset(nullptr);
    copy->eventTriggers[0]->TriggeredCount = 3;
    EXPECT_EQ(prototype.eventTriggers[0]->TriggeredCount, 0);
    EXPECT_EQ(copy->speedCurve, prototype.speedCurve);  // shared, never copied
    EXPECT_EQ(copy->gameObject, prototype.gameObject);

    // The copy is changed during its life, then recycled and handed out for another kind.
    copy->radius = 99;
    copy->HitLinesPos = {Vector3(1, 2, 3)};
    copy->bulletPathType = BulletPathType::Around;
    // Ownership moves into the pool here, so copy must not be used after this line.
    BulletEntityData::Recycle(std::move(copy));
    BulletEntityData plain;
    auto reused = plain.Clone();
    // plain never read a row, so its clone must show the defaults: radius 1, neither the 99
    // written to the recycled copy nor the 2 of its prototype.
    EXPECT_FLOAT_EQ(reused->radius, 1);
    EXPECT_TRUE(reused->HitLinesPos.empty());
    EXPECT_EQ(reused->bulletPathType, BulletPathType::Forward);
    EXPECT_TRUE(reused->eventTriggers.empty());
    EXPECT_FALSE(reused->gameObject);
    // Its triggers went back to their pool in the starting state.
    auto trigger = prototype.eventTriggers[1]->Clone();
    EXPECT_EQ(trigger->TriggeredCount, 0);
    EXPECT_EQ(trigger->triggerPlace, BulletEventPlace::Damage);
    BulletEntityData::Recycle(std::move(reused));
}

TEST_F(BulletTest, AnAssetGroupOnTheObjectGivesTheReferencesOfTheCopy) {
    auto row = AddRow(R"({"Id": 50, "Prefab": "EnemySkills/Bullets/Venom", "lineRenderer": "Line"})");
    engine::GameObject* prefab = engine::Resources::LoadTemplate("EnemySkills/Bullets/Venom");
    // The group goes onto the loaded template itself, and before Fire, so that the bullet made
    // from that template carries it.
    auto* group = prefab->AddComponent<BulletAssetGroup>();
    engine::Transform* anchor = prefab->transform()->GetChild(3);
    group->LightLineHitAnchor = anchor;
    BulletEntity* bullet = Fire(50);
    ASSERT_NE(bullet, nullptr);
    ASSERT_TRUE(bullet->Hot().Data->LightLineHitAnchor);
    // The reference must be carried over to the bullet's own child. If it still pointed at the
    // template's anchor, every bullet of this kind would share one transform that doesn't move
    // with it.
    EXPECT_NE(bullet->Hot().Data->LightLineHitAnchor.Get(), anchor);
    EXPECT_EQ(bullet->Hot().Data->LightLineHitAnchor->gameObject()->transform()->parent(), bullet->transform.Get());
    // Only what the group names is taken: the line is not searched for.
    EXPECT_FALSE(bullet->Hot().Data->lineRenderer);
    // Other tests here load the same Venom prefab, and a group left on its template could change
    // where their references come from.
    engine::Object::DestroyImmediate(group);
}

}  // namespace
}  // namespace bullettest
