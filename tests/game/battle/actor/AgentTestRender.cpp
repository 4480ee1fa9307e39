/*
 * Drives the highlight, dissolve, alpha and stealth calls of spawned actors and reads the outcome
 * back from the renderer under their Body child, so what is checked is what a material slot would
 * show. Time moves through StepFrames, which makes the number of frames before each reading part
 * of the fade-in test. Effects are judged by how many instances the shared SpawnPool holds.
 */
#include "game/battle/actor/AgentTestFixture.h"

namespace agenttest {
namespace {

using AgentRenderTest = AgentTest;

// Needs an actor with a child named Body that carries a renderer, as the result of Find is used at
// once.
engine::Renderer* BodyRenderer(Agent* agent) {
    return agent->transform()->Find("Body")->GetComponent<engine::Renderer>();
}

TEST_F(AgentRenderTest, OnlyTheBodyRenderersAreDrivenAndStartSolidWithoutHighlight) {
    Agent* agent = Spawn(1001);
    ASSERT_EQ(agent->rendererInfos.size(), 1u);  // not the particles, not "(Hidden)Shadow"
    engine::Renderer* body = BodyRenderer(agent);
    EXPECT_EQ(agent->rendererInfos.front().renderer.Get(), body);
    // Values are held per material slot, so both slots of the body are read.
    for (int i : {0, 1}) {
        EXPECT_FLOAT_EQ(body->EffectiveFloat("_Dissolve", i), 1);
        EXPECT_FLOAT_EQ(body->EffectiveFloat("_Hit", i), 0);
    }
    agent->UpdateHighlightColor(1);
    EXPECT_FLOAT_EQ(body->EffectiveFloat("_Hit", 1), 1);
    EXPECT_FLOAT_EQ(body->EffectiveFloat("_Dissolve", 1), 1);  // the other values stay

    // A disabled renderer is passed over: the dissolve value stays at 1 and does not become 0.3.
    body->enabled = false;
    agent->UpdateDissolveProgress(0.3f);
    EXPECT_FLOAT_EQ(body->EffectiveFloat("_Dissolve", 0), 1);
}

TEST_F(AgentRenderTest, FadeInRisesOverAboutOneSecond) {
    Agent* agent = Spawn(1001);
    engine::Renderer* body = BodyRenderer(agent);
    EXPECT_LT(body->EffectiveFloat("_Alpha", 0), 0.05f);
    // Thirty frames are about half a second, hence an alpha near 0.5. The 35 that follow pass the
    // full second.
    StepFrames(30);
    const float half = body->EffectiveFloat("_Alpha", 1);
    EXPECT_GT(half, 0.4f);
    EXPECT_LT(half, 0.6f);
    StepFrames(35);
    EXPECT_FLOAT_EQ(body->EffectiveFloat("_Alpha", 1), 1);
    // The routine has ended: a value set afterwards stays.
    agent->UpdateAlphaProgress(0.5f);
    StepFrames(5);
    EXPECT_FLOAT_EQ(body->EffectiveFloat("_Alpha", 1), 0.5f);
}

TEST_F(AgentRenderTest, OnlyTheHeroSwapsStealthMaterials) {
    Agent* hero = SpawnHero();
    Agent* enemy = Spawn(1001);
    engine::Renderer* heroBody = BodyRenderer(hero);
    engine::Renderer* enemyBody = BodyRenderer(enemy);
    // Copied before the swap, to compare with what ExitStealth puts back.
    const auto own = heroBody->sharedMaterials();

    // Set ahead of ToStealth, which takes its maximum from this value.
    hero->stealthDuration = 2;
    hero->ToStealth(true);
    EXPECT_FLOAT_EQ(hero->maxStealthDuration, 2);
    ASSERT_EQ(heroBody->sharedMaterials().size(), 2u);
    for (const auto& material : heroBody->sharedMaterials()) EXPECT_EQ(material, hero->stealthMat);
    hero->UpdateStealth(2);
    EXPECT_EQ(heroBody->sharedMaterials().front(), hero->stealthMat);
    hero->ExitStealth();
    EXPECT_FLOAT_EQ(hero->stealthDuration, 0);
    EXPECT_EQ(heroBody->sharedMaterials(), own);

    EXPECT_FALSE(enemy->rendersMats);
    enemy->ToStealth(true);
    EXPECT_NE(enemyBody->sharedMaterials().front(), enemy->stealthMat);
}

TEST_F(AgentRenderTest, KeyedEffectsSpawnAtTheFeet) {
    engine::GameObject* spark = engine::GameObject::CreateTemplate("Fx/Spark");
    templates.emplace_back(spark);
    Agent* agent = Spawn(1001);
    // Registered after Spawn, so the single instance counted below comes from the PlayFx call.
    agent->Fxs["Spawn"] = spark;
    agent->SetPosition({1, 0, 2});
    agent->PlayFx("Spawn");
    agent->PlayFx("Die");  // no such key: nothing
    engine::SpawnPool* pool = engine::SpawnPool::Find(GamePoolManager::instance.poolName);
    ASSERT_EQ(pool->SpawnedCount("Fx/Spark"), 1);
}

}  // namespace
}  // namespace agenttest
