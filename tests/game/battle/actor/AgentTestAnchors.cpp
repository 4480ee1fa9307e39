/*
 * Checks which transforms an actor hands out as anchors, looked up by name and by EffectAnchor, in
 * its first life and after the pool has given it out again. Tests that need another tree change a
 * template, release and initialise the pool, add the template and then spawn, in that order, since
 * a release drops the registered templates. The pooled tests alter the live actor, destroy it and
 * spawn again, expecting the same object with its anchor tables filled anew. Expected transforms
 * are found by path or by a separate search of the tree, independent of those tables.
 */
#include "game/battle/actor/AgentTestFixture.h"

#include <functional>
#include <string_view>

namespace agenttest {
namespace {

class AgentAnchorTest : public AgentTest {
protected:
    engine::Transform* Anchor(Agent* agent, EffectAnchor anchor) const {
        engine::Transform* found = nullptr;
        agent->GetAnchor(anchor, found);
        return found;
    }
    engine::Transform* Named(Agent* agent, const char* name) const {
        engine::Transform* found = nullptr;
        agent->GetAnchor(name, found);
        return found;
    }
    engine::Transform* Find(Agent* agent, const char* path) const { return agent->transform()->Find(path); }
};

TEST_F(AgentAnchorTest, ChildAnchorsWithTheirFallBacks) {
    // The template has "Body/ef_01" only.
    Agent* agent = Spawn(1001);
    engine::Transform* self = agent->transform();
    engine::Transform* body = Find(agent, "Body/ef_01");
    ASSERT_TRUE(body);
    EXPECT_EQ(Named(agent, "ef_00"), self);
    EXPECT_EQ(Named(agent, "ef_01"), body);
    EXPECT_EQ(Named(agent, "ef_02"), self);
    EXPECT_EQ(Named(agent, "ef_03"), body);  // the back falls back to the body anchor
    // Unlike the ef names above, wp_r has no fallback, so a missing one stays null.
    EXPECT_EQ(Named(agent, "wp_r"), nullptr);
    EXPECT_EQ(Anchor(agent, EffectAnchor::Feet), self);
    EXPECT_EQ(Anchor(agent, EffectAnchor::Body), body);
    EXPECT_EQ(Anchor(agent, EffectAnchor::Top), self);
    EXPECT_EQ(Anchor(agent, EffectAnchor::Head), self);
    EXPECT_EQ(Anchor(agent, EffectAnchor::Back), body);
    EXPECT_EQ(Anchor(agent, EffectAnchor::Follow), self);
    EXPECT_EQ(agent->BodyAnchor.Get(), body);
    EXPECT_EQ(agent->TopAnchor.Get(), self);
}

TEST_F(AgentAnchorTest, AnAnchorListReplacesTheChildSearch) {
    engine::GameObject* prefab = MakeTemplate("Actors/Zombie");
    engine::GameObject* head = Child(prefab, "Head");
    // A non-empty list switches off the search by name. The null entry checks that an unset
    // transform does not get into the table.
    prefab->GetComponent<Agent>()->anchorInfos = {{"ef_02", head->transform()}, {"ef_00", nullptr}};
    GamePoolManager::instance.Release();
    GamePoolManager::instance.Initial();
    AddTemplate(prefab);

    Agent* agent = Spawn(1001);
    engine::Transform* copiedHead = Find(agent, "Head");
    ASSERT_TRUE(copiedHead);
    EXPECT_EQ(Named(agent, "ef_02"), copiedHead);  // moved to the copy, not the template's
    EXPECT_EQ(Named(agent, "ef_00"), nullptr);     // an entry without a transform is left out
    EXPECT_EQ(Named(agent, "ef_01"), nullptr);     // "Body/ef_01" is not searched for
    // The two lookups part here: the name ef_00 is unknown, while Feet falls back to the actor
    // itself. Back ends there as well, because the body it falls back to has fallen back too.
    EXPECT_EQ(Anchor(agent, EffectAnchor::Feet), agent->transform());
    EXPECT_EQ(Anchor(agent, EffectAnchor::Body), agent->transform());
    EXPECT_EQ(Anchor(agent, EffectAnchor::Top), copiedHead);
    EXPECT_EQ(Anchor(agent, EffectAnchor::Back), agent->transform());
}

// A pooled actor refills its anchor tables from the last life's entries: what this life's fill
// does not set (a name the list no longer has, an entry added by someone else) is gone.
TEST_F(AgentAnchorTest, ARespawnedActorHasOnlyThisLifesAnchors) {
    engine::GameObject* prefab = MakeTemplate("Actors/Zombie");
    Child(prefab, "Head");
    GamePoolManager::instance.Release();
    GamePoolManager::instance.Initial();
    AddTemplate(prefab);

    Agent* agent = Spawn(1001);
    engine::Transform* head = Find(agent, "Head");
    engine::Transform* body = Find(agent, "Body/ef_01");
    ASSERT_TRUE(head && body);
    struct Life {
        const char* name;
        std::vector<AnchorInfo> anchors;
        const char* present;  // set to the head
        const char* absent;
    };
    // The list of one life must not show in the next: ef_02 is there in the first and gone in the
    // second, whose doubled ef_01 entry does no harm. The empty list of the third brings the child
    // search back, with its fallback to the actor.
    const Life lives[] = {
        {"a list", {{"ef_02", head}}, "ef_02", "ef_01"},
        {"another list", {{"ef_01", head}, {"ef_01", head}}, "ef_01", "ef_02"},
        {"the child search again", {}, "ef_01", "ef_02"},
    };
    for (const Life& life : lives) {
        SCOPED_TRACE(life.name);
        // Foreign entries go straight into both tables while the actor is alive, so the next fill
        // has to clear them. The new list is set before the destroy too, as the spawn that follows
        // reads it.
        agent->EPDic["stale"] = agent->transform();
        agent->EADict[EffectAnchor::FirePoint] = agent->transform();
        agent->anchorInfos = life.anchors;
        agent->ForceDestroy();
        Agent* again = Spawn(1001);
        ASSERT_EQ(again, agent) << "the pool hands the same actor back";
        EXPECT_EQ(Named(agent, "stale"), nullptr);
        EXPECT_EQ(Anchor(agent, EffectAnchor::FirePoint), nullptr);
        if (life.anchors.empty()) {
            EXPECT_EQ(Named(agent, life.present), body);
            EXPECT_EQ(Named(agent, life.absent), agent->transform());
        } else {
            EXPECT_EQ(Named(agent, life.present), head);
            EXPECT_EQ(Named(agent, life.absent), nullptr);
        }
    }
}

// Each anchor is the first object of its name depth first, however the names nest and repeat;
// a pooled actor whose tree changed between lives finds the new objects, not the old ones.
TEST_F(AgentAnchorTest, EachAnchorIsTheFirstOfItsNameDepthFirst) {
    engine::GameObject* prefab = MakeTemplate("Actors/Zombie");
    // Arm is the earlier sibling, so its whole branch (Arm, Hand, wp_r) is walked before the
    // direct child wp_r is reached.
    Child(Child(Child(prefab, "Arm"), "Hand"), "wp_r");  // deep, but before the shallow one
    Child(prefab, "wp_r");
    Child(Child(prefab, "ef_00"), "ef_00");  // the outer one comes first
    Child(Child(prefab, "Tail"), "wp_l");
    GamePoolManager::instance.Release();
    GamePoolManager::instance.Initial();
    AddTemplate(prefab);

    Agent* agent = Spawn(1001);
    engine::Transform* deepHand = Find(agent, "Arm/Hand/wp_r");
    engine::Transform* shallowHand = Find(agent, "wp_r");
    ASSERT_TRUE(deepHand && shallowHand && deepHand != shallowHand);
    EXPECT_EQ(Named(agent, "wp_r"), deepHand);
    EXPECT_EQ(Named(agent, "ef_00"), Find(agent, "ef_00"));
    EXPECT_EQ(Anchor(agent, EffectAnchor::Feet), Find(agent, "ef_00"));
    EXPECT_EQ(Named(agent, "wp_l"), Find(agent, "Tail/wp_l"));
    EXPECT_EQ(Named(agent, "ef_01"), Find(agent, "Body/ef_01"));

    // The changes are made on the actor and not on the template, so they outlast its stay in the
    // pool. With the deep one renamed, the search has to run on to the shallow wp_r; ef_02, until
    // now the actor itself, gets an object of its own.
    deepHand->gameObject()->name = "Finger";
    engine::Transform* top = Child(Find(agent, "Tail")->gameObject(), "ef_02")->transform();
    agent->ForceDestroy();
    ASSERT_EQ(Spawn(1001), agent) << "the pool hands the same actor back";
    EXPECT_EQ(Named(agent, "wp_r"), shallowHand);
    EXPECT_EQ(Named(agent, "ef_02"), top);
    EXPECT_EQ(Anchor(agent, EffectAnchor::Top), top);
    EXPECT_EQ(agent->TopAnchor.Get(), top);
}

// Whatever changed in a pooled actor's tree between lives (names, objects added, moved, reordered
// or gone), each refilled anchor is what a search of the tree as it is now finds.
TEST_F(AgentAnchorTest, ARefillSeesEveryChangeOfTheTreeBetweenLives) {
    engine::GameObject* prefab = MakeTemplate("Actors/Zombie");
    Child(Child(prefab, "Arm"), "wp_r");
    Child(Child(prefab, "Tail"), "ef_02");
    Child(prefab, "wp_l");
    GamePoolManager::instance.Release();
    GamePoolManager::instance.Initial();
    AddTemplate(prefab);

    Agent* agent = Spawn(1001);
    engine::Transform* self = agent->transform();
    const auto part = [&](const char* path) { return Find(agent, path)->gameObject(); };
    struct Change {
        const char* step;
        std::function<void()> apply;
    };
    // The steps build on each other, so their order matters. Tail becomes wp_r in the third and,
    // under that name, moves to the front in the fifth, putting its ef_02 before the one just
    // added under Body. Finger, the former Arm/wp_r, later takes in the new ef_01 and finally the
    // name wp_l, free since the step before.
    const Change changes[] = {
        {"nothing", [] {}},
        {"an anchor is renamed away", [&] { part("Arm/wp_r")->name = "Finger"; }},
        {"another part is renamed to it", [&] { part("Tail")->name = "wp_r"; }},
        {"a part is added before the rest", [&] { Child(part("Body"), "ef_02"); }},
        {"a later tree moves to the front", [&] { part("wp_r")->transform()->SetAsFirstSibling(); }},
        {"an anchor moves out of the body", [&] { part("Body/ef_01")->transform()->SetParent(nullptr); }},
        {"it comes back deep down", [&] { Child(part("Arm/Finger"), "ef_01"); }},
        {"an anchor is destroyed", [&] { engine::Object::DestroyImmediate(part("wp_l")); }},
        {"a new part takes its name", [&] { part("Arm/Finger")->name = "wp_l"; }},
    };
    // Works out the expected anchor afresh from the tree. It starts at the children, so the
    // actor's own name cannot match, and gives null when no child's subtree has the name.
    const auto first = [&](std::string_view name) -> engine::Transform* {
        for (int i = 0; i < self->childCount(); ++i) {
            if (engine::Transform* found = self->GetChild(i)->FindInSubtree(name)) return found;
        }
        return nullptr;
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.step);
        change.apply();
        agent->ForceDestroy();
        ASSERT_EQ(Spawn(1001), agent) << "the pool hands the same actor back";
        // Taken anew in each step, since it can change: once ef_01 has left the tree, body is the
        // actor itself, and ef_03 must follow it there.
        engine::Transform* body = first("ef_01") ? first("ef_01") : self;
        EXPECT_EQ(Named(agent, "ef_00"), first("ef_00") ? first("ef_00") : self);
        EXPECT_EQ(Named(agent, "ef_01"), body);
        EXPECT_EQ(Named(agent, "ef_02"), first("ef_02") ? first("ef_02") : self);
        EXPECT_EQ(Named(agent, "ef_03"), first("ef_03") ? first("ef_03") : body);
        for (const char* name : {"Weapon_L", "Weapon_R", "wp_r", "wp_l", "wp_s"}) {
            EXPECT_EQ(Named(agent, name), first(name)) << name;
        }
        EXPECT_EQ(Anchor(agent, EffectAnchor::Body), body);
        EXPECT_EQ(agent->BodyAnchor.Get(), body);
    }
}

// A flier's foot anchors join the child search's, in the table its last life left, flier or not.
TEST_F(AgentAnchorTest, AFliersFootAnchorsComeAndGoWithItsFlight) {
    // A copy of the record takes its place, so that IsFlying can be switched between lives without
    // writing to the shared one.
    auto troop = std::make_shared<TroopInfo>(*GameDataManager::TroopInfoDic->at(1001));
    (*GameDataManager::TroopInfoDic)[1001] = troop;
    Agent* agent = Spawn(1001);
    engine::Transform* body = Find(agent, "Body/ef_01");
    engine::Transform* foot = Child(agent->gameObject(), "Foot")->transform();
    ASSERT_TRUE(body);
    AgentController* controller = agent->GetComponent<AgentController>();
    controller->FootR = foot;
    controller->FootL = agent->transform();
    // The order covers walking to flying, flying twice in a row and back to walking, so the foot
    // entries must appear, stay and vanish in a table that is reused.
    for (const bool flying : {false, true, true, false, true}) {
        SCOPED_TRACE(flying ? "flying" : "walking");
        troop->IsFlying = flying;
        agent->ForceDestroy();
        ASSERT_EQ(Spawn(1001), agent) << "the pool hands the same actor back";
        EXPECT_EQ(Named(agent, "wp_foot_r"), flying ? foot : nullptr);
        EXPECT_EQ(Named(agent, "wp_foot_l"), flying ? agent->transform() : nullptr);
        EXPECT_EQ(Named(agent, "ef_01"), body);
        EXPECT_EQ(Named(agent, "ef_00"), agent->transform());
        EXPECT_EQ(Anchor(agent, EffectAnchor::Body), body);
    }
}

TEST_F(AgentAnchorTest, DisplayAvatarsFallBackToThemselvesAndGetAShieldSocket) {
    engine::GameObject* prefab = MakeTemplate("Avatars/1_Hero");
    engine::GameObject* hand = Child(Child(prefab, "Arm"), "wp_r");
    // The offset is there to be recognised: the socket wp_s, which this template was not given,
    // must turn up beside the hand under Arm with the same local x of 0.5.
    hand->transform()->SetLocalPosition({0.5f, 1, 0});
    engine::Transform* spawned =
        GamePoolManager::instance.Spawn(prefab, engine::Vector3::zero, engine::Quaternion::identity, true);
    Agent* avatar = spawned->GetComponent<Agent>();
    // A display avatar is taken from the pool directly and set up by SimpleInit instead of Init,
    // so it gets its figures (maxHp 100) but no MoveAgent.
    avatar->SimpleInit(Troop(HeroTroopId), {});

    EXPECT_TRUE(avatar->IsAvatarShow);
    EXPECT_EQ(Named(avatar, "ef_03"), avatar->transform());  // not the body anchor
    EXPECT_EQ(Anchor(avatar, EffectAnchor::Back), avatar->transform());
    engine::Transform* socket = Find(avatar, "Arm/wp_s");
    ASSERT_TRUE(socket);
    EXPECT_EQ(Named(avatar, "wp_s"), socket);
    EXPECT_FLOAT_EQ(socket->localPosition().x, 0.5f);
    EXPECT_EQ(avatar->MoveAgent, nullptr);
    ASSERT_TRUE(avatar->StatsInfo);
    EXPECT_EQ(avatar->StatsInfo->maxHp, 100);
}

}  // namespace
}  // namespace agenttest
