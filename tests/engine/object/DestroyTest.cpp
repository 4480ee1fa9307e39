#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;
using Destroying = RuntimeTest;

TEST_F(Destroying, EveryHolderSeesNullAfterTheFrameAndChildrenGoToo) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    auto* script = child->AddComponent<Recorder>(&journal, "c");
    Ref<GameObject> a(parent), b(parent);
    Ref<Recorder> held(script);
    Ref<engine::Component> asBase = held;
    EXPECT_TRUE(asBase == held);
    EXPECT_FALSE(a == held);
    Object::Destroy(parent);
    EXPECT_TRUE(a && held);  // pending: not gone yet
    EXPECT_TRUE(child->IsDestroyed() && script->IsDestroyed());
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(held);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(a.id(), b.id());  // the id stays readable for map clean-up
}

TEST_F(Destroying, ReusedSlotDoesNotResolveAnOldRef) {
    GameObject* first = GameObject::Create("first");
    Ref<GameObject> old(first);
    Object::DestroyImmediate(first);
    // Freed slots are handed out newest first, and the GameObject's own slot is freed last.
    GameObject* second = GameObject::Create("second");
    Ref<GameObject> fresh(second);
    ASSERT_EQ(fresh.handle().slot, old.handle().slot);
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
    EXPECT_NE(old.id(), fresh.id());
}

TEST_F(Destroying, DestroyImmediateRunsHooksAtOnce) {
    GameObject* object = GameObject::Create("o");
    object->AddComponent<Recorder>(&journal, "a");
    journal.clear();
    Ref<GameObject> ref(object);
    Object::DestroyImmediate(object);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Destroying, DelayCountsScaledTime) {
    GameObject* object = GameObject::Create("o");
    Ref<GameObject> ref(object);
    Object::Destroy(object, 0.5f);
    EXPECT_FALSE(object->IsDestroyed());
    Frames(4, 0.1f);
    EXPECT_TRUE(ref);
    runtime->time().timeScale = 0.0f;
    Frames(10, 0.1f);
    EXPECT_TRUE(ref);  // stalled with the clock
    runtime->time().timeScale = 1.0f;
    Frames(1, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Destroying, ComponentGoesAloneAndTransformStays) {
    GameObject* object = GameObject::Create("o");
    auto* script = object->AddComponent<Recorder>(&journal, "a");
    Object::Destroy(object->transform());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Transform"), 1);
    Object::DestroyImmediate(script);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(object->transform(), nullptr);
    EXPECT_FALSE(object->IsDestroyed());
}

// Destroys its own object from Update, then another from OnDestroy.
class SelfDestroyer : public engine::MonoBehaviour {
public:
    Ref<GameObject> other;

protected:
    void Update() override { Object::DestroyImmediate(gameObject()); }
    void OnDestroy() override { Object::Destroy(other.Get()); }
};

TEST_F(Destroying, CallbacksMayDestroyThemselvesAndOthers) {
    GameObject* victim = GameObject::Create("victim");
    GameObject* object = GameObject::Create("self");
    object->AddComponent<SelfDestroyer>()->other = victim;
    GameObject::Create("after")->AddComponent<Recorder>(&journal, "after");
    Ref<GameObject> self(object), other(victim);
    Frames(1);
    EXPECT_FALSE(self);
    EXPECT_FALSE(other);  // queued from OnDestroy, flushed in the same frame
    EXPECT_NE(std::find(journal.begin(), journal.end(), "after.Update"), journal.end());
}

// Destroys another tree at once from its OnDestroy.
class TreeFeller : public engine::MonoBehaviour {
public:
    Ref<GameObject> other;

protected:
    void OnDestroy() override {
        if (GameObject* tree = other.Get()) Object::DestroyImmediate(tree);
    }
};

// Trees destroyed one after another, in one flush and in later ones, one of them at once from
// another's OnDestroy, and trees made again in the room of those gone: each goes whole in its turn,
// every OnDestroy running once, and none is left marked by an earlier one.
TEST_F(Destroying, TreesDestroyedOneAfterAnotherEachGoWholeInTheirTurn) {
    auto tree = [&](const std::string& name) {
        GameObject* root = GameObject::Create(name);
        for (int i = 0; i < 3; ++i) {
            GameObject* child = GameObject::Create(name + std::to_string(i), root->transform());
            GameObject::Create(name + std::to_string(i) + "x", child->transform())->AddComponent<Recorder>(&journal, name);
        }
        return root;
    };
    auto destroyedBy = [&](const std::string& name) {
        return std::count(journal.begin(), journal.end(), name + ".OnDestroy");
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        journal.clear();
        GameObject* a = tree("a");
        GameObject* b = tree("b");
        GameObject* c = tree("c");
        a->AddComponent<TreeFeller>()->other = c;
        const Ref<GameObject> refs[] = {a, b, c};
        Object::Destroy(a);
        Object::Destroy(b);
        Frames(1);
        for (const Ref<GameObject>& ref : refs) EXPECT_FALSE(ref);
        EXPECT_EQ(destroyedBy("a"), 3);
        EXPECT_EQ(destroyedBy("b"), 3);
        EXPECT_EQ(destroyedBy("c"), 3);

        GameObject* d = tree("d");
        const Ref<GameObject> kept(d);
        Frames(1);
        EXPECT_TRUE(kept);
        Object::Destroy(d);
        Frames(1);
        EXPECT_FALSE(kept);
        EXPECT_EQ(destroyedBy("d"), 3);
    }
}

}  // namespace
}  // namespace enginetest
