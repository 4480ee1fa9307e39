#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/math/MathTestUtil.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) { mathtest::ExpectNear(actual, expected, 1e-4f); }

class Transforms : public RuntimeTest {
protected:
    // root at (10,0,0) turned 90 degrees about Y and scaled 2; child at local (0,0,1).
    Transform* root = GameObject::Create("root")->transform();
    Transform* child = GameObject::Create("child", root)->transform();
    void SetUp() override {
        root->SetLocalPosition({10, 0, 0});
        root->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        root->SetLocalScale({2, 2, 2});
        child->SetLocalPosition({0, 0, 1});
    }
};

// Transforms are handed out from shared blocks and freed ones handed out again: no two live objects
// may get the same one, over more than one block and after frees in between.
TEST_F(Transforms, LiveObjectsKeepTransformsOfTheirOwnAcrossFreesAndReuse) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 150; ++i) {
        objects.push_back(GameObject::Create("Made"));
        objects.back()->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
    }
    for (std::size_t i = 0; i < objects.size(); i += 2) {
        engine::Object::DestroyImmediate(objects[i]);
        objects[i] = GameObject::Create("Again");
        objects[i]->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
    }
    std::set<const Transform*> seen;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Transform* transform = objects[i]->transform();
        EXPECT_TRUE(seen.insert(transform).second) << i;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(transform) % alignof(Transform), 0u) << i;
        EXPECT_EQ(transform->localPosition().x, static_cast<float>(i)) << i;
        EXPECT_EQ(transform->gameObject(), objects[i]) << i;
    }
}

TEST_F(Transforms, WorldValuesComposeThroughTheParentChain) {
    // +Z turned 90 degrees about Y is +X (left-handed, Y up), scaled by 2.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->right(), {0, 0, -1});
    ExpectNear(child->up(), {0, 1, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    Transform* grandchild = GameObject::Create("grandchild", child)->transform();
    grandchild->SetLocalPosition({1, 0, 0});
    ExpectNear(grandchild->position(), {12, 0, -2});

    child->SetPosition({10, 4, 0});
    ExpectNear(child->localPosition(), {0, 2, 0});
    child->SetRotation(Quaternion::identity);
    ExpectNear(child->localEulerAngles(), {0, 270, 0});
}

// Setting a world position under a root keeps the world value at once: it must be the very value that
// composing the new local position gives at a later read, whatever the parent's turn and scale.
TEST_F(Transforms, AWorldPositionSetUnderARootIsTheOneComposingGives) {
    struct Case {
        const char* name;
        Quaternion turn;
        Vector3 scale;
    };
    const Case cases[] = {
        {"plain", Quaternion::identity, Vector3::one},
        {"turned", Quaternion::Euler(0, 37, 0), Vector3::one},
        {"scaled", Quaternion::identity, {2, 0.5f, 3}},
        // One off a single axis: the scale-one test must look at each.
        {"scaled in y alone", Quaternion::identity, {1, 0.5f, 1}},
        {"scaled in z alone", Quaternion::identity, {1, 1, 3}},
        {"turned and scaled", Quaternion::Euler(10, 90, 0), {2, 2, 2}},
    };
    for (const Case& c : cases) {
        root->SetLocalPosition({10.3f, -0.7f, 4.1f});
        root->SetLocalRotation(c.turn);
        root->SetLocalScale(c.scale);
        child->SetPosition({1.9f, 0.3f, -7.7f});
        const Vector3 kept = child->position();
        ExpectNear(kept, {1.9f, 0.3f, -7.7f});
        // Forget the kept value: the read composes it again from the local position.
        child->SetLocalPosition(child->localPosition());
        const Vector3 composed = child->position();
        EXPECT_EQ(kept.x, composed.x) << c.name;
        EXPECT_EQ(kept.y, composed.y) << c.name;
        EXPECT_EQ(kept.z, composed.z) << c.name;
    }
}

// The answer of a set-and-read is the read that follows, to the bit, at every depth: a root, a
// child of a root (the value kept at once) and a grandchild (composed); and the local position it
// leaves composes that answer again. A root neither turned nor scaled takes a way of its own.
TEST_F(Transforms, ASetPositionAndReadAnswersWhatTheNextReadGives) {
    Transform* grandchild = GameObject::Create("grandchild", child)->transform();
    grandchild->SetLocalPosition({0.5f, 1, 0});
    const struct {
        const char* name;
        Quaternion turn;
        Vector3 scale;
    } roots[] = {
        {"scaled", Quaternion::identity, {2, 2, 2}},
        {"turned and scaled", Quaternion::Euler(10, 90, 0), {2, 2, 2}},
        {"plain", Quaternion::identity, Vector3::one},
        {"scaled in z alone", Quaternion::identity, {1, 1, 3}},
        {"turned", Quaternion::Euler(0, 37, 0), Vector3::one},
    };
    for (const auto& r : roots) {
        root->SetLocalRotation(r.turn);
        root->SetLocalScale(r.scale);
        for (Transform* t : {root, child, grandchild}) {
            SCOPED_TRACE(t->gameObject()->name + " under a " + r.name + " root");
            const Vector3 answered = t->SetPositionAndRead({1.9f, 0.3f, -7.7f});
            const Vector3 read = t->position();
            EXPECT_TRUE(answered.x == read.x && answered.y == read.y && answered.z == read.z);
            ExpectNear(answered, {1.9f, 0.3f, -7.7f});
            t->SetLocalPosition(t->localPosition());
            const Vector3 composed = t->position();
            EXPECT_TRUE(answered.x == composed.x && answered.y == composed.y && answered.z == composed.z);
        }
    }
}

TEST_F(Transforms, PointsVectorsAndDirectionsConvertBothWays) {
    ExpectNear(root->TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(root->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(root->TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(root->InverseTransformVector({2, 0, 0}), {0, 0, 1});
    ExpectNear(root->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(root->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    Vector3 point{3, -1, 7};
    ExpectNear(child->InverseTransformPoint(child->TransformPoint(point)), point);
}

TEST_F(Transforms, SetParentKeepsWorldOrLocalPlacement) {
    Transform* other = GameObject::Create("other")->transform();
    other->SetLocalPosition({0, 5, 0});

    child->SetParent(other);  // world placement stays
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->localPosition(), {12, -5, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});

    child->SetParent(root, false);  // local placement stays
    ExpectNear(child->localPosition(), {12, -5, 0});
    ExpectNear(child->position(), {10, -10, -24});

    child->SetParent(nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->gameObject()->scene(), root->gameObject()->scene());
    ExpectNear(child->position(), {10, -10, -24});

    root->SetParent(child);
    root->SetParent(root);  // refused: not into its own subtree
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "own descendant"), 1);
    child->SetParent(root);
    EXPECT_EQ(child->root(), child);
}

// A pool's instances go back and forth between roots at the origin, unturned and unscaled: moved with
// the world placement kept, they come out with the very world values they had, a -0 included.
TEST_F(Transforms, AMoveBetweenPlainRootsKeepsTheWorldValuesToTheBit) {
    Transform* pool = GameObject::Create("pool")->transform();
    Transform* parked = GameObject::Create("parked")->transform();
    Transform* item = GameObject::Create("item", pool)->transform();
    item->SetLocalPosition({-0.0f, 1.25f, -3.5f});
    item->SetLocalRotation(Quaternion(0.1f, 0.2f, 0.3f, 0.9f));
    item->SetLocalScale({2, 0.5f, 1});
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    for (Transform* to : {parked, pool, static_cast<Transform*>(nullptr), pool}) {
        const Vector3 position = item->position();
        const Quaternion rotation = item->rotation();
        const Vector3 scale = item->lossyScale();
        item->SetParent(to);
        EXPECT_EQ(item->parent(), to);
        EXPECT_EQ(bits(item->position().x), bits(position.x));
        EXPECT_EQ(bits(item->position().y), bits(position.y));
        EXPECT_EQ(bits(item->position().z), bits(position.z));
        EXPECT_EQ(bits(item->localPosition().x), bits(position.x));
        const Quaternion kept = rotation.normalized();
        EXPECT_EQ(bits(item->localRotation().x), bits(kept.x));
        EXPECT_EQ(bits(item->localRotation().w), bits(kept.w));
        EXPECT_EQ(bits(item->localScale().y), bits(scale.y));
    }
    EXPECT_FALSE(std::signbit(item->localPosition().x));
}

// A parent turned by no turn, its zeros of either sign, is taken as unturned: the position set below
// it goes into the local one as it is, a -0 included, and comes back out to the bit.
TEST_F(Transforms, AnIdentityTurnWithNegativeZerosCountsAsNoTurn) {
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    for (const Quaternion turn : {Quaternion(0, 0, 0, 1), Quaternion(-0.0f, -0.0f, -0.0f, 1)}) {
        Transform* parent = GameObject::Create("parent")->transform();
        parent->SetLocalRotation(turn);
        Transform* item = GameObject::Create("item", parent)->transform();
        item->SetPosition({-0.0f, 1.5f, -2});
        EXPECT_TRUE(std::signbit(item->localPosition().x)) << bits(turn.x);
        EXPECT_EQ(bits(item->position().y), bits(1.5f));
    }
}

// World values read before a change up the chain are never served stale afterwards: each answer
// equals, to the bit, that of a fresh copy of the chain that was never read before.
TEST_F(Transforms, WorldValuesFollowEveryChangeUpTheChain) {
    using Change = void (*)(Transform* top, Transform* middle, Transform* leaf, Transform* other);
    const struct {
        const char* name;
        Change change;
    } cases[] = {
        {"top moves", [](Transform* top, Transform*, Transform*, Transform*) { top->SetLocalPosition({1, 2, 3}); }},
        {"top turns", [](Transform* top, Transform*, Transform*, Transform*) { top->SetLocalRotation(Quaternion::Euler(10, 20, 30)); }},
        {"top grows", [](Transform* top, Transform*, Transform*, Transform*) { top->SetLocalScale({1, 3, 0.5f}); }},
        {"top moves, then the leaf's turn read",
         [](Transform* top, Transform*, Transform* leaf, Transform*) {
             top->SetLocalPosition({1, 2, 3});
             leaf->rotation();
         }},
        {"middle placed in the world",
         [](Transform*, Transform* middle, Transform*, Transform*) {
             middle->SetPositionAndRotation({-4, 1, 7}, Quaternion::Euler(0, 45, 0));
         }},
        {"middle spun about a point", [](Transform*, Transform* middle, Transform*, Transform*) { middle->RotateAround({1, 0, 0}, Vector3::up, 33); }},
        {"leaf to another parent", [](Transform*, Transform*, Transform* leaf, Transform* other) { leaf->SetParent(other, false); }},
        {"leaf moved, then to another parent",
         [](Transform*, Transform*, Transform* leaf, Transform* other) {
             leaf->SetLocalPosition({2, 0, 0});
             leaf->SetParent(other, false);
         }},
        {"middle to no parent", [](Transform*, Transform* middle, Transform*, Transform*) { middle->SetParent(nullptr, false); }},
        {"top under another", [](Transform* top, Transform*, Transform*, Transform* other) { top->SetParent(other, false); }},
        {"middle under another, world kept", [](Transform*, Transform* middle, Transform*, Transform* other) { middle->SetParent(other); }},
    };
    // `t` in a copy of its whole hierarchy (a copy keeps the local values to the bit).
    auto freshCopy = [](Transform* t) {
        std::string path;
        for (const Transform* at = t; at->parent(); at = at->parent()) {
            path = at->gameObject()->name + (path.empty() ? "" : "/") + path;
        }
        Transform* copy = engine::Object::Instantiate(t->root()->gameObject())->transform();
        return path.empty() ? copy : copy->Find(path);
    };
    // With `together`, the first read takes both values in one (WorldPose), as a bullet's update does.
    bool together = false;
    auto expectSame = [&together](Transform* actual, Transform* expected) {
        if (together) {
            Vector3 p;
            Quaternion r;
            actual->WorldPose(p, r);
            const Vector3 q = expected->position();
            const Quaternion s = expected->rotation();
            EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << p.x << "," << p.y << "," << p.z;
            EXPECT_TRUE(r.x == s.x && r.y == s.y && r.z == s.z && r.w == s.w);
        }
        const Vector3 p = actual->position(), q = expected->position();
        EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << p.x << "," << p.y << "," << p.z;
        const Quaternion r = actual->rotation(), s = expected->rotation();
        EXPECT_TRUE(r.x == s.x && r.y == s.y && r.z == s.z && r.w == s.w);
    };
    for (const bool both : {false, true}) for (const bool readMiddle : {false, true}) for (const auto& c : cases) {
        together = both;
        SCOPED_TRACE(std::string(c.name) + (readMiddle ? ", middle read too" : "") + (both ? ", pose read" : ""));
        Transform* top = GameObject::Create("top")->transform();
        Transform* middle = GameObject::Create("middle", top)->transform();
        Transform* leaf = GameObject::Create("leaf", middle)->transform();
        Transform* other = GameObject::Create("other")->transform();
        top->SetLocalPosition({10, 0, 0});
        top->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        top->SetLocalScale({2, 2, 2});
        middle->SetLocalPosition({0, 0, 1});
        middle->SetLocalRotation(Quaternion::Euler(0, 0, 30));
        leaf->SetLocalPosition({1, 0, 0});
        other->SetLocalPosition({0, 5, 0});
        other->SetLocalRotation(Quaternion::Euler(60, 0, 0));
        // Read from the leaf alone, the middle keeps nothing of its own, yet a change above it
        // must still reach the leaf.
        leaf->position();
        leaf->rotation();
        if (readMiddle) middle->position();
        c.change(top, middle, leaf, other);
        expectSame(leaf, freshCopy(leaf));
        expectSame(middle, freshCopy(middle));
    }
}

// A copy made under a parent takes that parent into its chain without a change of its own: its
// world values, read once, still follow the parent and the parent's parent afterwards.
TEST_F(Transforms, ACopyMadeUnderAParentFollowsItsNewChain) {
    Transform* original = GameObject::Create("original")->transform();
    Transform* part = GameObject::Create("part", original)->transform();
    part->SetLocalPosition({0, 0, 1});
    ExpectNear(part->position(), {0, 0, 1});  // kept in the original
    Transform* copy = engine::Object::Instantiate(original->gameObject(), child)->transform()->Find("part");
    ASSERT_NE(copy, nullptr);
    ExpectNear(copy->position(), {14, 0, 0});
    child->SetLocalPosition({0, 0, 2});
    ExpectNear(copy->position(), {16, 0, 0});
    root->SetLocalRotation(Quaternion::identity);
    ExpectNear(copy->position(), {10, 0, 6});
    ExpectNear(copy->forward(), {0, 0, 1});
}

// A listener skips the transforms whose bits stay clear, so a missed change or a hook taken from
// another listener would leave its copy of them stale.
TEST_F(Transforms, ChangeNoticesReachTheHookedWordUntilItIsGivenBack) {
    const std::uint32_t first = Transform::TakeNoticeWord();
    const std::uint32_t second = Transform::TakeNoticeWord();
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    ASSERT_NE(first, second);
    ASSERT_TRUE(child->HookNotice(first, 3));
    EXPECT_FALSE(child->HookNotice(second, 0)) << "held by another taken word";
    EXPECT_FALSE(child->HookNotice(first, 4)) << "one bit a transform";
    Transform* other = GameObject::Create("other")->transform();
    other->SetLocalRotation(Quaternion::Euler(0, 0, 30));
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"local position", [&] { child->SetLocalPosition({1, 2, 3}); }},
        {"local rotation", [&] { child->SetLocalRotation(Quaternion::Euler(10, 0, 0)); }},
        {"local scale", [&] { child->SetLocalScale({3, 3, 3}); }},
        {"world position", [&] { child->SetPosition({0, 5, 0}); }},
        {"world rotation", [&] { child->SetRotation(Quaternion::Euler(0, 20, 0)); }},
        {"turn", [&] { child->Rotate({0, 0, 15}); }},
        {"new parent", [&] { child->SetParent(other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform::NoticeBits(first) = 0;
        c.change();
        EXPECT_EQ(Transform::NoticeBits(first), 1u << 3);
        EXPECT_EQ(Transform::NoticeBits(second), 0u);
    }
    Transform::ReleaseNoticeWord(first);
    EXPECT_TRUE(child->HookNotice(second, 0)) << "a given-back word's transforms are free";
    child->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(Transform::NoticeBits(second), 1u);
    child->UnhookNotice(second);
    Transform::NoticeBits(second) = 0;
    child->SetLocalPosition({1, 0, 0});
    EXPECT_EQ(Transform::NoticeBits(second), 0u);
    Transform::ReleaseNoticeWord(second);
}

TEST_F(Transforms, SiblingOrderCanBeChanged) {
    Transform* b = GameObject::Create("b", root)->transform();
    Transform* c = GameObject::Create("c", root)->transform();
    EXPECT_EQ(root->childCount(), 3);
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->GetChild(1), child);
    child->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), child);
    b->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    EXPECT_EQ(root->GetChild(5), nullptr);
    EXPECT_TRUE(child->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(child));
}

// Children leaving from the front, the middle or the back of a list, and moves either way, keep the
// others in their order.
TEST_F(Transforms, SiblingsKeepTheirOrderWhenOneLeavesOrMoves) {
    struct Case {
        const char* step;
        const char* name;  // the child that leaves (to `elsewhere`) or moves
        int moveTo;        // -1: it leaves
        const char* order;
    };
    const Case cases[] = {
        {"the first leaves", "a", -1, "bcdef"},  {"the last leaves", "f", -1, "bcde"},
        {"a middle one leaves", "c", -1, "bde"}, {"one moves towards the back", "b", 1, "dbe"},
        {"one moves to the front", "e", 0, "edb"}, {"a middle one moves back", "d", 2, "ebd"},
    };
    Transform* list = GameObject::Create("list")->transform();
    Transform* elsewhere = GameObject::Create("elsewhere")->transform();
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) GameObject::Create(name, list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Transform* moved = list->Find(c.name);
        ASSERT_NE(moved, nullptr);
        if (c.moveTo < 0) {
            moved->SetParent(elsewhere);
        } else {
            moved->SetSiblingIndex(c.moveTo);
        }
        std::string order;
        for (int i = 0; i < list->childCount(); ++i) order += list->GetChild(i)->gameObject()->name;
        EXPECT_EQ(order, c.order);
    }
    EXPECT_EQ(elsewhere->childCount(), 3);
}

// A subtree stamp changes with every change of the objects below, up the whole chain, and with
// nothing else; a rename is told by the rename count, a same-name assignment is not one.
TEST_F(Transforms, SubtreeStampsFollowChangesBelowAndRenamesAreCounted) {
    Transform* mid = GameObject::Create("mid", child)->transform();
    Transform* leaf = GameObject::Create("leaf", mid)->transform();
    Transform* other = GameObject::Create("other")->transform();
    GameObject* templateObject = GameObject::CreateTemplate("part");
    struct Case {
        const char* step;
        std::function<void()> change;
        bool belowRoot;   // root, child and mid change
        bool belowOther;  // other changes
    };
    const Case cases[] = {
        {"a child is made deep down", [&] { GameObject::Create("deep", leaf); }, true, false},
        {"a copy is made under the middle", [&] { engine::Object::Instantiate(templateObject, mid); }, true, false},
        {"siblings are reordered", [&] { mid->GetChild(1)->SetAsFirstSibling(); }, true, false},
        {"one moves to another tree", [&] { leaf->GetChild(0)->SetParent(other); }, true, true},
        {"one is destroyed", [&] { engine::Object::DestroyImmediate(mid->GetChild(0)->gameObject()); }, true, false},
        {"it comes back", [&] { other->GetChild(0)->SetParent(mid); }, true, true},
        {"a leaf moves", [&] { leaf->SetLocalPosition({1, 2, 3}); }, false, false},
        {"a parent is set again", [&] { leaf->SetParent(mid); }, false, false},
        {"a root is renamed", [&] { other->gameObject()->name = "renamed"; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const std::uint64_t rootAt = root->gameObject()->subtreeStamp();
        const std::uint64_t midAt = mid->gameObject()->subtreeStamp();
        const std::uint64_t otherAt = other->gameObject()->subtreeStamp();
        const std::uint64_t leafAt = leaf->gameObject()->subtreeStamp();
        c.change();
        EXPECT_EQ(root->gameObject()->subtreeStamp() != rootAt, c.belowRoot);
        EXPECT_EQ(mid->gameObject()->subtreeStamp() != midAt, c.belowRoot);
        EXPECT_EQ(other->gameObject()->subtreeStamp() != otherAt, c.belowOther);
        if (!c.belowRoot) {
            EXPECT_EQ(leaf->gameObject()->subtreeStamp(), leafAt);
        }
    }
    EXPECT_NE(root->gameObject()->subtreeStamp(), other->gameObject()->subtreeStamp());

    struct Rename {
        std::function<void()> change;
        bool counted;
    };
    engine::ObjectName& name = leaf->gameObject()->name;
    const std::string same = "leaf";
    const Rename renames[] = {
        {[&] { name = "leaf"; }, false},      {[&] { name = same; }, false},
        {[&] { name = "wp_r"; }, true},       {[&] { name = std::string("wp_l"); }, true},
        {[&] { name += "_x"; }, true},        {[&] { name = mid->gameObject()->name; }, true},
        {[&] { name += ""; }, false},
    };
    for (std::size_t i = 0; i < std::size(renames); ++i) {
        SCOPED_TRACE(i);
        const std::uint64_t before = engine::ObjectName::ChangeCount();
        renames[i].change();
        EXPECT_EQ(engine::ObjectName::ChangeCount() != before, renames[i].counted);
    }
    EXPECT_EQ(name, "mid");
}

TEST_F(Transforms, MotionHelpers) {
    Transform* t = GameObject::Create("mover")->transform();
    t->Rotate({0, 90, 0});
    t->Translate({0, 0, 1});  // along its own forward, now +X
    ExpectNear(t->position(), {1, 0, 0});
    t->Translate({0, 0, 1}, engine::Space::World);
    ExpectNear(t->position(), {1, 0, 1});
    t->LookAt(Vector3{1, 0, 5});
    ExpectNear(t->forward(), {0, 0, 1});
    t->RotateAround({0, 0, 1}, Vector3::up, 90);
    ExpectNear(t->position(), {0, 0, 0});
    ExpectNear(t->forward(), {1, 0, 0});
}

}  // namespace
}  // namespace enginetest
