// Position tips: on-screen and off-screen targets through an orthographic battle camera (exact viewport
// numbers), the edge hold with the mirrored point behind the camera, the scale by distance, a target
// that goes, and the tip's single removal.

#include "game/battle/hud/PropInViewPosTips.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/object/RuntimeFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiObject.h"
#include "game/battle/hud/EnemyPosTipsManager.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/StaticDatas.h"

namespace {

using engine::Vector3;

// A target that is an engine object, so it can be destroyed under its tip.
class TipTarget : public engine::MonoBehaviour, public IViewTipItem {
public:
    int id = 7;
    Vector3 at;
    bool viewing = true, removeInView = false, showOutView = true;
    int removedTold = 0;

    int ViewTipId() const override { return id; }
    Vector3 TipPos() const override { return at; }
    bool IsViewing() const override { return viewing; }
    ViewTipType TipType() const override { return ViewTipType::Prop; }
    std::shared_ptr<const engine::Sprite> Icon() const override { return nullptr; }
    bool IsRemoveInView() const override { return removeInView; }
    bool IsShowInOutView() const override { return showOutView; }
    void OnTipRemoved() override { ++removedTold; }
};

class PositionTipsTest : public enginetest::RuntimeTest {
protected:
    GameWorld* world = nullptr;
    TipTarget* target = nullptr;
    PropInViewPosTips* tip = nullptr;
    int removals = 0;

    void SetUp() override {
        StaticsRegistry::ResetAll();
        world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
        // Looks along +z from the origin; x -5..5 and y -5..5 fill the 1000 x 1000 screen.
        engine::GameObject* rig = engine::GameObject::Create("CameraBase");
        auto* camera = rig->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->SetTargetSize(1000, 1000);
        world->CameraBase = engine::Ref<engine::GameObject>(rig);
        target = engine::GameObject::Create("Target")->AddComponent<TipTarget>();
        engine::GameObject* panel = engine::ui::CreateUiObject("Panel");
        tip = engine::ui::CreateUiObject("Tip", panel->transform())->AddComponent<PropInViewPosTips>();
        tip->Init(target, panel->GetComponent<engine::ui::RectTransform>(), false, [this](PropInViewPosTips* gone) {
            ++removals;
            gone->OnRemoved();
        });
    }
    void TearDown() override { StaticsRegistry::ResetAll(); }
};

TEST_F(PositionTipsTest, OnScreenOffScreenAndBehindTheCamera) {
    struct Case {
        const char* name;
        Vector3 at;
        bool showOutView;
        bool removeInView;
        float screenX;  // -1: the tip removed itself
    };
    const Case cases[] = {
        {"on the left border counts as on screen", {-5, 0, 10}, true, true, -1},
        {"inside, following the target", {2.5f, 0, 10}, true, false, 750},
        {"off to the right, held at the edge", {9, 0, 10}, true, false, 1000},
        {"off to the right, following the projection", {9, 0, 10}, false, false, 1400},
        // Raw x -0.3 behind the camera reads 1.3 mirrored, so the tip holds at the right edge.
        {"behind the camera, mirrored then held", {-8, 0, -10}, true, true, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->at = c.at;
        target->showOutView = c.showOutView;
        target->removeInView = c.removeInView;
        tip->Init(target, tip->transform()->parent()->GetComponent<engine::ui::RectTransform>(), false,
                  [this](PropInViewPosTips*) { ++removals; });
        removals = 0;
        tip->DoUpdate();
        if (c.screenX < 0) {
            EXPECT_EQ(removals, 1);
            EXPECT_FALSE(tip->IsShowing());
        } else {
            EXPECT_EQ(removals, 0);
            EXPECT_NEAR(tip->ScreenPos().x, c.screenX, 1e-3);
            EXPECT_NEAR(tip->ScreenPos().y, 500, 1e-3);
        }
    }
}

TEST_F(PositionTipsTest, TheScaleShrinksFromTheNearToTheFarDistance) {
    struct Case {
        float distance, scale;
    };
    const Case cases[] = {{0, 1}, {3, 1}, {11.5f, 0.9f}, {20, 0.8f}, {40, 0.8f}};
    for (const Case& c : cases) EXPECT_NEAR(PropInViewPosTips::ScaleAtDistance(c.distance), c.scale, 1e-6) << c.distance;
    // Equal distances divide by nothing: the far scale once reached.
    StaticDatas::EnemyTipDistanceMin = StaticDatas::EnemyTipDistanceMax;
    EXPECT_FLOAT_EQ(PropInViewPosTips::ScaleAtDistance(0), 1.0f);
    EXPECT_FLOAT_EQ(PropInViewPosTips::ScaleAtDistance(20), 0.8f);
}

TEST_F(PositionTipsTest, ATipWhoseTargetGoesReadsMinusOneAndRemovesItselfOnce) {
    target->at = {1, 0, 10};
    EXPECT_EQ(tip->UniqueId(), 7);
    engine::Object::DestroyImmediate(target->gameObject());
    EXPECT_EQ(tip->UniqueId(), -1);
    EXPECT_EQ(tip->TargetId(), 7);
    tip->DoUpdate();
    tip->DoUpdate();
    EXPECT_EQ(removals, 1);
}

TEST_F(PositionTipsTest, EdgeArrowsStandForTheListedPointsAndTheRestHide) {
    engine::GameObject* panel = engine::ui::CreateUiObject("Arrows");
    auto* manager = panel->AddComponent<EnemyPosTipsManager>();
    manager->RectTransform = engine::Ref<engine::ui::RectTransform>(panel->GetComponent<engine::ui::RectTransform>());
    for (int i = 0; i < 3; ++i) manager->Tips.emplace_back(engine::ui::CreateUiObject("Arrow", panel->transform())->transform());
    world->OutOfViewPosList = {{0.9f, 0.95f, 0}, {0.2f, 0.5f, 0}};
    Frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager->Tips[static_cast<std::size_t>(i)]->gameObject()->activeSelf(), i < 2) << i;
    // Held to the right edge at 0.6 of the height, pointing right; the second to the left.
    EXPECT_NEAR(manager->Tips[0]->up().x, 1, 1e-5);
    EXPECT_NEAR(manager->Tips[1]->up().x, -1, 1e-5);
    EXPECT_GT(manager->Tips[0]->localPosition().x, manager->Tips[1]->localPosition().x);
    EXPECT_GT(manager->Tips[0]->localPosition().y, manager->Tips[1]->localPosition().y);
    world->OutOfViewPosList.clear();
    Frames(1);
    EXPECT_FALSE(manager->Tips[0]->gameObject()->activeSelf());
}

}  // namespace
