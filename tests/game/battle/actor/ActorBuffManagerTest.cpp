// The buff manager on a scripted clock (fixed frames of a quarter second, so times add up exactly)
// and a seeded random source. Actors are inactive objects stepped by hand, so the frame step runs
// exactly once per frame; the buff table is replaced by each test's own definitions.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Random.h"
#include "engine/object/Time.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/actor/EffectHandler.h"

namespace {

// Intervals and durations in these tests mostly fall between two frames, so no check hangs on an
// exact tie: 0.9 s has not passed after three frames (0.75 s) and has after four (1.0 s).
constexpr float kStep = 0.25f;

// Builds actors by hand and keeps lists of them and their objects for teardown. The buff table is
// static, so it is swapped for an empty one in SetUp and put back in TearDown; tests add records
// through Def, raise events through Trigger and move time through Frame.
class ActorBuffManagerTest : public agenttest::AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        savedTable = GameDataManager::BuffDataDic;
        GameDataManager::BuffDataDic.emplace();
        // A fixed seed makes any probability roll repeat from run to run.
        engine::Random::InitState(7);
        actor = MakeActor(1);
    }

    void TearDown() override {
        // The managers go first, while the agents and objects they were initialised with still
        // exist. The table is restored after both, and before the base class tears down its own
        // state.
        for (Agent* made : actors) made->ActorBuffManager.reset();
        for (engine::GameObject* made : objects) engine::Object::Destroy(made);
        GameDataManager::BuffDataDic = savedTable;
        AgentTest::TearDown();
    }

    // An actor outside the batch update, with 100 of 100 health and an effect anchor.
    Agent* MakeActor(int uniqueId) {
        engine::GameObject* object = engine::GameObject::Create("actor");
        object->SetActive(false);
        objects.push_back(object);
        Agent* made = object->AddComponent<Agent>();
        made->UniqueId = uniqueId;
        made->cacheMaxHealth = 100;
        made->Health = 100;
        // Effects() counts the children of this anchor, so a buff effect has to land here to be
        // seen by the tests.
        made->EPDic["ef_01"] = agenttest::Child(object, "ef_01")->transform();
        made->ActorBuffManager = std::make_shared<ActorBuffManager>();
        made->ActorBuffManager->Init(made);
        actors.push_back(made);
        return made;
    }

    // With no argument this is the manager of the main actor; attackers made inside a test have to
    // be passed in.
    ActorBuffManager& Buffs(Agent* who = nullptr) { return *(who ? who : actor)->BuffManager(); }

    // Puts a fresh record in the table and returns a reference to it, so a test can go on filling
    // in fields before the first trigger. A Duration of -1 keeps the buff running until something
    // removes it, and an empty event list leaves TriggerEvents unset, which suits records that are
    // only attached. Defining an id again replaces its record, so take the new reference.
    BuffData& Def(int id, BuffType type = BuffType::None, std::vector<BuffTriggerEvent> events = {}) {
        auto data = std::make_shared<BuffData>();
        data->Id = id;
        data->AffectType = type;
        data->Duration = -1;
        if (!events.empty()) data->TriggerEvents = events;
        (*GameDataManager::BuffDataDic)[id] = data;
        return *data;
    }

    // Raises the event on the main actor with no cached damage and a zero position. The ids are
    // passed as a pointer to this call's own copy, which lives only until the call returns.
    void Trigger(BuffTriggerEvent event, std::vector<int> ids, Agent* attacker = nullptr, bool mustTrigger = false) {
        Buffs().TriggerBuff(event, &ids, attacker, 0, engine::Vector3::zero, mustTrigger);
    }

    // One frame of the clock, then the owner's frame step.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves first, so OnUpdate sees the new time. Only the main actor is
            // stepped; another actor's manager needs its own OnUpdate call.
            runtime.Step(kStep);
            Buffs().OnUpdate();
        }
    }

    int Effects() const { return actor->EPDic.at("ef_01")->childCount(); }

    decltype(GameDataManager::BuffDataDic) savedTable;
    std::vector<engine::GameObject*> objects;
    std::vector<Agent*> actors;
    Agent* actor = nullptr;
};

constexpr auto Hit = BuffTriggerEvent::OnHit;
constexpr auto Other = BuffTriggerEvent::OtherBuffTrigger;

// With a 0.9 s interval on quarter-second frames a tick lands on every fourth frame, which is why
// the gaps below are 1.0 s and not 0.9 s.
TEST_F(ActorBuffManagerTest, DamageOverTimeTicksAtTheNextStepThenEveryIntervalAndReAddResetsTheTick) {
    BuffData& data = Def(5, BuffType::DOT, {Hit});
    data.Interval = 0.9f;
    // With no percentage part, a tick costs exactly the flat 4 health.
    data.AffectPercent = 0;
    data.AffectValue = 4;
    actor->GroupId = AgentUtils::GroupEnemyId;
    Trigger(Hit, {5});
    const DynamicBuffData* dot = Buffs().FindRunningBuff(5);
    ASSERT_NE(dot, nullptr);
    // The start value lies so far in the past that the interval has already run out at the first
    // step.
    EXPECT_EQ(dot->LastTriggerTime, -1000) << "no tick when added";

    std::vector<float> ticks;
    // Nine frames hold three ticks, at frames 1, 5 and 9, which takes health from 100 to 88.
    for (int i = 0; i < 9; ++i) {
        const float before = dot->LastTriggerTime;
        Frame();
        if (dot->LastTriggerTime != before) ticks.push_back(engine::Time::time());
    }
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_NEAR(ticks[1] - ticks[0], 1.0f, 1e-4f);
    EXPECT_NEAR(ticks[2] - ticks[1], 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(actor->Health, 100 - 3 * 4);

    // The last tick was in the frame just run, so without the reset the next would be four frames
    // away. The pointer is still good because adding the id again reuses the running entry.
    Trigger(Hit, {5});
    EXPECT_EQ(dot->LastTriggerTime, -1000);
    Frame();
    EXPECT_FLOAT_EQ(dot->LastTriggerTime, engine::Time::time()) << "ticks again at the next step";
}

TEST_F(ActorBuffManagerTest, StackingStopsAtTheCapButStillRefreshes) {
    struct Case {
        int maxAddTimes;
        int adds;
        int stacks;
    };
    // A cap of 3 holds four adds to three stacks, a cap of 0 means no limit, so five adds give
    // five, and a cap of 1 never stacks.
    for (const Case c : {Case{3, 4, 3}, Case{0, 5, 5}, Case{1, 3, 1}}) {
        SCOPED_TRACE(c.maxAddTimes);
        BuffData& data = Def(10, BuffType::AttackFactor, {Hit});
        data.SameIdAddValue = true;
        data.SameIdMaxAddTimes = c.maxAddTimes;
        data.AffectPercent = 0.1f;
        data.AffectValue = 2;
        const std::vector<int> ids{10};
        float lastAdd = 0;
        for (int i = 0; i < c.adds; ++i) {
            // The loop index goes in as the cached damage, so the value found afterwards tells
            // which add wrote it last.
            Buffs().TriggerBuff(Hit, &ids, nullptr, static_cast<float>(i), engine::Vector3::zero, false);
            // Read before the frame step, because AddTime holds the moment of the trigger and not
            // of the update after it.
            lastAdd = engine::Time::time();
            Frame();
        }
        const DynamicBuffData* buff = Buffs().FindRunningBuff(10);
        ASSERT_NE(buff, nullptr);
        EXPECT_EQ(Buffs().RunningBuffs().size(), 1u);
        EXPECT_EQ(buff->SameIdTotal, c.stacks);
        // One stack is worth 2 + 0.1 = 2.1, so three stacks give 6.3. The total is multiplied in
        // the running entry and not in the shared record, as the check on AffectValue shows.
        EXPECT_FLOAT_EQ(Buffs().GetActorAttackFactor(), c.stacks * 2.1f);
        EXPECT_EQ(buff->CachedDamage, c.adds - 1) << "the last add refreshes the cached damage";
        EXPECT_EQ(buff->AddTime, lastAdd);
        EXPECT_EQ(data.AffectValue, 2) << "the table record never changes";
        // The same id serves the next case, whose stack count has to start from nothing.
        Buffs().RemoveAllRunningBuffs();
    }
}

// For a buff with these settings Interval is a waiting time after its exit, not a tick. At 4.75 s
// the 4.9 s wait still blocks id 7, and one frame later, at 5 s, it starts again.
TEST_F(ActorBuffManagerTest, ReTriggerGuardCountsFromTheLastExit) {
    Def(7, BuffType::None, {Hit}).Interval = 4.9f;
    // Such a long wait would show up at once if an id without an exit were treated as one that had
    // just ended.
    Def(8, BuffType::None, {Hit}).Interval = 1000;
    Trigger(Hit, {7, 8});
    ASSERT_NE(Buffs().FindRunningBuff(8), nullptr) << "an id that never exited is not held back";
    Buffs().RemoveRunningBuff(7);

    Frame(19);  // 4.75 s after the exit
    Trigger(Hit, {7});
    EXPECT_EQ(Buffs().FindRunningBuff(7), nullptr);
    Frame();  // 5 s
    Trigger(Hit, {7});
    EXPECT_NE(Buffs().FindRunningBuff(7), nullptr);
}

TEST_F(ActorBuffManagerTest, AttackerProbabilityFactorAndFailedRollsStillAttach) {
    BuffData& started = Def(40, BuffType::None, {Hit});
    started.Prob = 0.8f;
    started.AttachBuffIds = std::vector<int>{50};
    Def(50);

    struct Case {
        std::vector<float> factorBuffs;
        float factor;
        bool starts;
    };
    const Case cases[] = {{{-1.0f, -0.5f}, 0.0f, false}, {{0.25f, 0.25f}, 1.5f, true}};
    int uniqueId = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        Agent* attacker = MakeActor(uniqueId++);
        std::vector<int> ids;
        for (float percent : c.factorBuffs) {
            // Two separate ids, 30 and 31, so that both percentages run side by side and add up.
            const int id = 30 + static_cast<int>(ids.size());
            Def(id, BuffType::OtherBuffProbFactor, {Other}).AffectPercent = percent;
            ids.push_back(id);
        }
        Buffs(attacker).TriggerBuff(Other, &ids, nullptr, 0, engine::Vector3::zero, false);
        // The factor is read from a cache that is refreshed in the owner's step, and Frame would
        // step only the main actor.
        Buffs(attacker).OnUpdate();
        ASSERT_FLOAT_EQ(Buffs(attacker).GetBuffProbFactor(), c.factor);
        for (int i = 0; i < 20; ++i) {
            Trigger(Hit, {40}, attacker);
            EXPECT_EQ(Buffs().FindRunningBuff(40) != nullptr, c.starts);
            // Clears buff 40 so that the next roll is judged by itself. Attached buffs are kept,
            // so 50 stays in place across the rolls.
            Buffs().RemoveAllRunningBuffs();
        }
        // The first case attaches 50 although none of its rolls succeeded, so attaching does not
        // depend on the probability. Further triggers add no second instance.
        EXPECT_EQ(Buffs().CurrentAttachedBuffIds(), std::vector<int>{50});
        EXPECT_EQ(Buffs().AttachedBuffs().size(), 1u);
    }
}

// The carrier counts events: its additional buff is rolled at multiples of 3 and the carrier
// leaves at the fifth event, raising its exit buff. Over five events that makes one roll, since
// the sixth is never reached.
TEST_F(ActorBuffManagerTest, AttachedCountersRollEveryNthEventAndDetachAtTheExitCount) {
    BuffData& carrier = Def(60);
    carrier.AdditionalBuffIds = std::vector<int>{61};
    carrier.TriggerParam = 3;
    carrier.ExitParam = 5;
    carrier.TriggerOnExitBuffIds = std::vector<int>{62};
    Def(61, BuffType::None, {Hit});
    Def(62, BuffType::None, {Other});
    Buffs().AttachBuffToActor(60, actor);
    ASSERT_EQ(Buffs().AttachedBuffs().size(), 1u);
    const auto attached = Buffs().AttachedBuffs()[0];

    // The id list is empty, so the event reaches only what is already attached.
    Trigger(Hit, {}, nullptr, true);
    EXPECT_EQ(attached->TotalTriggerParam, 0) << "a forced trigger advances no counter";
    // Drops whatever the forced trigger started, so the count below begins with no buff 61
    // running.
    Buffs().RemoveAllRunningBuffs();

    std::vector<int> rolledAt;
    for (int event = 1; event <= 5; ++event) {
        Trigger(Hit, {});
        if (Buffs().FindRunningBuff(61)) rolledAt.push_back(event);
        // Without this, the buff started at event 3 would still be found at events 4 and 5 and be
        // counted as new rolls.
        Buffs().RemoveRunningBuff(61);
    }
    EXPECT_EQ(rolledAt, std::vector<int>{3});
    EXPECT_TRUE(Buffs().AttachedBuffs().empty());
    EXPECT_TRUE(Buffs().CurrentAttachedBuffIds().empty());
    EXPECT_NE(Buffs().FindRunningBuff(62), nullptr) << "exit buffs raised on the exit count";
}

// The ten triggers span 2.25 s from first to last, longer than the 2 s duration, so one instance
// can only carry the last trigger's time if it was refreshed on the way.
TEST_F(ActorBuffManagerTest, RepeatedTriggersRefreshOneAttachedInstance) {
    BuffData& trigger = Def(70, BuffType::None, {Hit});
    trigger.AttachBuffIds = std::vector<int>{71};
    Def(71).Duration = 2;
    float lastTrigger = 0;
    for (int i = 0; i < 10; ++i) {
        Trigger(Hit, {70});
        lastTrigger = engine::Time::time();
        Frame();
    }
    ASSERT_EQ(Buffs().AttachedBuffs().size(), 1u);
    EXPECT_EQ(Buffs().AttachedBuffs()[0]->AddTime, lastTrigger) << "refreshed, so it outlives its 2 s";

    Buffs().AttachBuffToActor(71, actor);
    EXPECT_EQ(Buffs().AttachedBuffs().size(), 2u) << "a direct attach still adds its own instance";
}

TEST_F(ActorBuffManagerTest, TriggerLoopInTheDataStopsAtTheDepthGuardWithAWarning) {
    // 80 attached starts 81, and 81 attaches 80 again: each attach raises the trigger once more.
    BuffData& carrier = Def(80);
    carrier.AdditionalBuffIds = std::vector<int>{81};
    BuffData& echo = Def(81, BuffType::None, {Other});
    echo.AttachBuffIds = std::vector<int>{80};
    Buffs().AttachBuffToActor(80, actor);
    EXPECT_GE(logs.Count(engine::LogLevel::Warning, "Buff trigger chain"), 1);
    // Attaching through AttachBuffIds refreshes an instance that is already there, so even the
    // looping chain leaves a single one.
    EXPECT_EQ(Buffs().AttachedBuffs().size(), 1u);
    EXPECT_NE(Buffs().FindRunningBuff(81), nullptr);

    // If the depth count were not wound back after the loop, this ordinary trigger would be
    // refused or would warn again.
    logs.Clear();
    Def(82, BuffType::None, {Hit});
    Trigger(Hit, {82});
    EXPECT_NE(Buffs().FindRunningBuff(82), nullptr) << "the guard is released after the loop";
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

TEST_F(ActorBuffManagerTest, ExitEventsEndBuffsOnceAndReleaseEachCopyOnce) {
    // 90 and 91 expire in the same step; 90's exit buff ends 91 by its exit event before the
    // expiry pass reaches it.
    BuffData& first = Def(90, BuffType::None, {Hit});
    first.Duration = 0.4f;
    first.TriggerOnExitBuffIds = std::vector<int>{92};
    BuffData& second = Def(91, BuffType::None, {Hit});
    second.Duration = 0.4f;
    // Buff 92, raised by the exit of 90, comes with this event, and that is what ends 91 in the
    // middle of the expiry pass.
    second.ExitEvents = std::vector<BuffTriggerEvent>{Other};
    second.TriggerOnExitBuffIds = std::vector<int>{93};
    Def(92, BuffType::None, {Other});
    Def(93, BuffType::None, {Other});
    Trigger(Hit, {90, 91});
    // Starts the pool from empty, so the count checked below comes only from the copies that 90
    // and 91 give back.
    BuffData::ReleaseAll();

    // The first frame, at 0.25 s, is short of the 0.4 s duration; the second, at 0.5 s, passes it
    // for both buffs.
    Frame(2);
    EXPECT_EQ(Buffs().FindRunningBuff(90), nullptr);
    EXPECT_EQ(Buffs().FindRunningBuff(91), nullptr);
    EXPECT_NE(Buffs().FindRunningBuff(92), nullptr);
    EXPECT_NE(Buffs().FindRunningBuff(93), nullptr) << "91 raised its exit buffs when its event ended it";
    EXPECT_EQ(BuffData::PooledCount(), 0u) << "the two copies released went to 92 and 93";
    Def(94, BuffType::None, {Hit});
    // Had the copy of 91 gone back twice, 94 would now receive the object 93 is using and
    // overwrite its id. The two id checks catch that.
    Trigger(Hit, {94});
    EXPECT_EQ(Buffs().FindRunningBuff(93)->StaticData->Id, 93) << "93's copy was not handed out again";
    EXPECT_EQ(Buffs().FindRunningBuff(94)->StaticData->Id, 94);
}

// The getters return cached values, recomputed in the owner's step and only when the buff lists
// have changed. Here 1.9 and -0.5 revivals come to 1, the negative kill chance reads as 0, and the
// health share is 0.002 * 100 = 0.2.
TEST_F(ActorBuffManagerTest, CacheRefreshesAtTheNextStepWithTruncationAndFloors) {
    BuffData& one = Def(100, BuffType::Revivals, {Hit});
    one.AffectPercent = 1.9f;
    BuffData& minus = Def(101, BuffType::Revivals, {Hit});
    minus.AffectPercent = -0.5f;
    BuffData& kill = Def(102, BuffType::OneHitKillProb, {Hit});
    kill.AffectPercent = -0.3f;
    BuffData& share = Def(103, BuffType::DamageReduction, {Hit});
    share.ReferenceType = BuffType::CurrentHp;
    share.AffectPercent = 0.002f;
    Def(104, BuffType::Invincible, {Hit});

    Trigger(Hit, {100, 101, 102, 103, 104});
    EXPECT_EQ(Buffs().GetRevivals(), 0) << "unchanged until the owner's next step";
    EXPECT_FALSE(Buffs().IsInvincible());
    Frame();
    EXPECT_EQ(Buffs().GetRevivals(), 1);
    EXPECT_EQ(Buffs().GetOneHitKillProb(), 0);
    EXPECT_FLOAT_EQ(Buffs().GetDamageReduction(), 0.2f);
    EXPECT_TRUE(Buffs().IsInvincible());

    // The share depends on current health, yet a change of health alone does not renew the cache.
    actor->Health = 50;
    Frame();
    EXPECT_FLOAT_EQ(Buffs().GetDamageReduction(), 0.2f) << "no change to the lists: no refresh";
    // Removing two unrelated buffs marks the lists as changed, so the next step also recomputes
    // the share from the new health: 0.002 * 50 = 0.1.
    Buffs().RemoveRunningBuffs({100, 101});
    Frame();
    EXPECT_EQ(Buffs().GetRevivals(), 0);
    EXPECT_FLOAT_EQ(Buffs().GetDamageReduction(), 0.1f);
}

TEST_F(ActorBuffManagerTest, AttachedCycleBuffsSurviveRemoveAllRunningBuffs) {
    BuffData& cycle = Def(110);
    cycle.CyclePassiveBuff = true;
    cycle.Interval = 0.9f;
    cycle.AdditionalBuffIds = std::vector<int>{111};
    // At 0.2 s this buff is over before the next quarter-second frame, so a start in one cycle
    // does not hide the next.
    Def(111, BuffType::None, {Other}).Duration = 0.2f;
    Buffs().AttachBuffToActor(110, actor);
    EXPECT_NE(Buffs().FindRunningBuff(111), nullptr) << "started when attached";
    Buffs().RemoveAllRunningBuffs();
    EXPECT_EQ(Buffs().FindRunningBuff(111), nullptr);

    int cycles = 0;
    for (int i = 0; i < 8; ++i) {
        Frame();
        if (const DynamicBuffData* started = Buffs().FindRunningBuff(111)) {
            // Counts only buffs added in this very frame. The 0.9 s interval needs four frames, so
            // eight frames give two cycles.
            cycles += started->AddTime == engine::Time::time();
        }
    }
    EXPECT_EQ(cycles, 2);
    EXPECT_EQ(Buffs().AttachedBuffs().size(), 1u);
}

TEST_F(ActorBuffManagerTest, ConditionsAndADeadOwner) {
    BuffData& low = Def(120, BuffType::None, {Hit, BuffTriggerEvent::OnDead});
    auto below = std::make_shared<Condition>();
    below->ConditionType = ConditionType::HpPercent;
    below->CompareType = CompareType::ELesser;
    // The comparison includes the limit: full health (1.0) fails, while 50 of 100 is exactly 0.5
    // and passes.
    below->CompareCount = 0.5f;
    low.TriggerConditions = std::vector<std::shared_ptr<Condition>>{below};

    Trigger(Hit, {120});
    EXPECT_EQ(Buffs().FindRunningBuff(120), nullptr);
    actor->Health = 50;
    // The health condition holds from here on, so a refusal below can only come from the owner's
    // state.
    actor->SetAgentState(AgentState::Died);
    Trigger(Hit, {120});
    Buffs().AttachBuffToActor(120, actor);
    EXPECT_TRUE(Buffs().RunningBuffs().empty());
    EXPECT_TRUE(Buffs().AttachedBuffs().empty());
    Trigger(BuffTriggerEvent::OnDead, {120});
    EXPECT_NE(Buffs().FindRunningBuff(120), nullptr) << "a dying actor still takes its death buffs";
}

TEST_F(ActorBuffManagerTest, EffectsShowOnEntryAndOnReAddOnlyWhenAsked) {
    engine::GameObject* glow = engine::GameObject::CreateTemplate("Fx/BuffGlow");
    templates.emplace_back(glow);
    AddTemplate(glow);

    // The three counts are totals since the start of the case, taken after the add, after one step
    // and after adding again. A heal shows its effect when it ticks and not when it is added.
    struct Case {
        BuffType type;
        int value;
        bool onSameAdd;
        int afterAdd, afterStep, afterReAdd;
    };
    const Case cases[] = {
        {BuffType::AttackFactor, 0, false, 1, 1, 1},
        {BuffType::AttackFactor, 0, true, 1, 1, 2},
        {BuffType::HOT, -1, false, 0, 0, 0},  // a heal of 0 or less shows nothing
        {BuffType::HOT, 5, false, 0, 1, 1},
    };
    int id = 130;
    for (const Case& c : cases) {
        SCOPED_TRACE(id);
        BuffData& data = Def(id, c.type, {Hit});
        data.AffectPercent = 0;
        data.AffectValue = c.value;
        // Leaves room for a single tick per case, so heals from earlier cases add no effects to
        // later ones.
        data.Interval = 100;
        data.ShowEffectOnSameAddValue = c.onSameAdd;
        data.EffectPaths = std::vector<std::string>{"Fx/BuffGlow"};
        // Buffs and effects of earlier cases stay on the actor, so only the difference is
        // compared.
        const int before = Effects();
        Trigger(Hit, {id});
        EXPECT_EQ(Effects() - before, c.afterAdd);
        Frame();
        EXPECT_EQ(Effects() - before, c.afterStep);
        Trigger(Hit, {id});
        EXPECT_EQ(Effects() - before, c.afterReAdd);
        ++id;
    }
}

TEST_F(ActorBuffManagerTest, KeptEffectHandlesAreReplacedOnReAddAndDespawnedOnExit) {
    engine::GameObject* aura = engine::GameObject::CreateTemplate("Fx/Aura");
    templates.emplace_back(aura);
    aura->AddComponent<EffectHandler>()->Life = 0;
    AddTemplate(aura);
    BuffData& dot = Def(150, BuffType::DOT, {Hit});
    dot.Interval = 100;
    dot.ShowEffectOnDOTAddBuff = true;
    dot.EffectPaths = std::vector<std::string>{"Fx/Aura"};
    // A pooled effect can be despawned while its object lives on, so a valid reference is not
    // enough and the pool is asked too.
    const auto shown = [](const engine::Ref<EffectHandler>& effect) {
        return effect && GamePoolManager::instance.IsSpawned(effect->transform());
    };

    Trigger(Hit, {150});
    Frame();
    DynamicBuffData* buff = Buffs().FindRunningBuff(150);
    EXPECT_TRUE(buff->Effects.empty()) << "neither the first add nor a tick shows them";
    Trigger(Hit, {150});
    ASSERT_EQ(buff->Effects.size(), 1u);
    // The third add would make two entries if handles were appended; a size of 1 shows the old one
    // gave way.
    Trigger(Hit, {150});
    ASSERT_EQ(buff->Effects.size(), 1u);
    // The reference is copied because the buff must not be read after its removal, while the
    // effect still has to be checked.
    const engine::Ref<EffectHandler> replaced = buff->Effects[0];
    EXPECT_TRUE(shown(replaced)) << "the shown effect is replaced, not lost";
    Buffs().RemoveRunningBuff(150);
    EXPECT_FALSE(shown(replaced));
}

TEST_F(ActorBuffManagerTest, SummonWithoutSenderSummonsForTheOwner) {
    BuffData& summon = Def(140, BuffType::Summon, {Other});
    summon.AffectValue = 1001;
    // For a summon this field ends up as the lifetime of the new agent, checked as Life below.
    summon.AffectPercent = 12;
    Trigger(Other, {140});
    ASSERT_EQ(actor->SummonsAgents.size(), 1u);
    Agent* made = actor->SummonsAgents[0].Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->MasterAgent.Get(), actor);
    EXPECT_EQ(made->GroupId, actor->GroupId);
    EXPECT_FLOAT_EQ(made->Life, 12);
}

}  // namespace
