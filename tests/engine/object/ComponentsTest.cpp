/*
 * Compares component lookups, object searches, the game clocks and the memoised cast with answers
 * known beforehand or given by dynamic_cast. The fixture tests build small object trees, attach
 * nearly empty component types and check the pointers that lookups return against those kept from
 * AddComponent. Where an interface is a further base, its pointer lies at an offset, so the
 * expected value is itself cast. The last test does without the runtime fixture and drives
 * CachedCast directly, with templates supplying the many types it needs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/object/CastCache.h"
#include "engine/object/Time.h"

namespace enginetest {
namespace {

using engine::GameObject;

struct Shape : engine::MonoBehaviour {};
struct Circle : Shape {};
struct Square : Shape {};

// Interfaces mixed in after the component base, so the interface pointer differs from the component's.
struct Hurtable {
    // Makes the interface polymorphic, without which dynamic_cast could not start from a Hurtable
    // pointer, as the cast back to Component does.
    virtual ~Hurtable() = default;
    // A known value to read through a found pointer: one with the wrong offset would hardly show
    // 7.
    int hurtMark = 7;
};
struct Glowing {
    virtual ~Glowing() = default;
};
struct Crate : engine::MonoBehaviour, Hurtable {};
// Glowing comes before Hurtable here, so Hurtable usually sits at another offset than in Crate,
// and an offset remembered for one type would be wrong for the other.
struct Lamp : engine::MonoBehaviour, Glowing, Hurtable {};
struct Plain : engine::MonoBehaviour {};

using Components = RuntimeTest;

TEST_F(Components, LookupsByTypeSearchTheRightObjects) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* hidden = GameObject::Create("hidden", mid->transform());
    auto* circle = mid->AddComponent<Circle>();
    auto* square = hidden->AddComponent<Square>();
    // From here on the searches that leave out inactive objects miss the Square, and those passed
    // true find it.
    hidden->SetActive(false);

    EXPECT_EQ(mid->GetComponent<Shape>(), circle);
    EXPECT_EQ(root->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Shape>(), circle);
    EXPECT_EQ(root->GetComponentInChildren<Square>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Square>(true), square);
    std::vector<Shape*> all;
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all, (std::vector<Shape*>{circle, square}));
    EXPECT_EQ(square->GetComponentInParent<Circle>(true), circle);
    EXPECT_EQ(circle->GetComponentInParent<Square>(), nullptr);
    Circle* found = nullptr;
    EXPECT_TRUE(circle->TryGetComponent(found));
    EXPECT_EQ(found, circle);
    EXPECT_EQ(mid->GetOrAddComponent<Circle>(), circle);
    // Comes after the searches from root, since a Circle added there would become the first Shape
    // found and a third entry in the list.
    EXPECT_NE(root->GetOrAddComponent<Circle>(), nullptr);
    EXPECT_EQ(mid->GetComponent<engine::Transform>(), mid->transform());
}

// Interface lookups are answered from a memo after the first cast of each type: the repeats must give
// the same subobject as dynamic_cast, keep the component order and skip destroyed components.
TEST_F(Components, InterfaceLookupsGiveTheCastsAnswerEveryTime) {
    enum Kind { kPlain, kCrate, kLamp };
    struct Case {
        const char* name;
        std::vector<Kind> kinds;
        int firstHurtable;  // index into kinds, -1 for none
    };
    const Case cases[] = {
        {"none", {kPlain}, -1},
        {"only", {kCrate}, 0},
        {"after a plain one", {kPlain, kLamp}, 1},
        {"first of two kinds", {kLamp, kCrate}, 0},
        {"first of the same kind", {kCrate, kCrate}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = GameObject::Create(c.name);
        std::vector<engine::Component*> added;
        for (Kind kind : c.kinds) {
            if (kind == kPlain) added.push_back(object->AddComponent<Plain>());
            if (kind == kCrate) added.push_back(object->AddComponent<Crate>());
            if (kind == kLamp) added.push_back(object->AddComponent<Lamp>());
        }
        // The list holds Component pointers, so the interface address has to come from a cast;
        // index -1 must not reach the subscript.
        Hurtable* expected = c.firstHurtable < 0 ? nullptr : dynamic_cast<Hurtable*>(added[c.firstHurtable]);
        for (int repeat = 0; repeat < 3; ++repeat) {
            Hurtable* found = object->GetComponent<Hurtable>();
            // Stops the test on a mismatch, because the pointer is dereferenced next.
            ASSERT_EQ(found, expected);
            if (found) {
                EXPECT_EQ(found->hurtMark, 7);
                EXPECT_EQ(engine::CachedCast<engine::Component>(found), added[c.firstHurtable]);
            }
            std::vector<Hurtable*> all;
            object->GetComponents(all);
            std::size_t hurtables = 0;
            for (engine::Component* component : added) hurtables += dynamic_cast<Hurtable*>(component) ? 1 : 0;
            EXPECT_EQ(all.size(), hurtables);
        }
        // A second interface asked of the same types: Crate is Hurtable but not Glowing, so an
        // answer remembered for one must not serve the other.
        EXPECT_EQ(object->GetComponent<Glowing>() != nullptr,
                  std::find(c.kinds.begin(), c.kinds.end(), kLamp) != c.kinds.end());
        if (expected) {
            // From here the destroyed entry in added dangles, so the scan starts one past it. For
            // Lamp, Crate it finds the Crate at index 1; for Plain, Lamp it starts at 2, past the
            // end, and expects null.
            engine::Object::DestroyImmediate(added[c.firstHurtable]);
            Hurtable* next = nullptr;
            for (std::size_t i = c.firstHurtable + 1; i < added.size() && !next; ++i)
                next = dynamic_cast<Hurtable*>(added[i]);
            EXPECT_EQ(object->GetComponent<Hurtable>(), next);
        }
    }
}

TEST_F(Components, FindByNameAndPathSkipsInactiveObjects) {
    GameObject* ui = GameObject::Create("UI");
    GameObject* panel = GameObject::Create("Panel", ui->transform());
    GameObject* button = GameObject::Create("Button", panel->transform());
    GameObject* off = GameObject::Create("Off", panel->transform());
    // Panel above it stays active, so it is this object's own flag that hides it from
    // GameObject::Find.
    off->SetActive(false);

    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(GameObject::Find("UI/Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("/UI/Panel"), panel);
    EXPECT_EQ(GameObject::Find("/Panel"), nullptr);  // not a root
    EXPECT_EQ(GameObject::Find("Off"), nullptr);
    EXPECT_EQ(ui->transform()->Find("Panel/Off"), off->transform());  // Transform::Find sees inactive ones
    EXPECT_EQ(ui->transform()->Find("Panel/Nope"), nullptr);
    EXPECT_EQ(ui->transform()->Find("Button"), nullptr);  // direct children only
}

TEST_F(Components, TimeFacadeFollowsTheRuntime) {
    runtime->time().fixedDeltaTime = 0.02f;
    engine::Time::SetTimeScale(0.5f);
    // Two frames of 0.1 at half speed: each game delta is 0.05, game time reaches 0.1 and unscaled
    // time 0.2. Fixed time also reaches 0.1, which is five steps of 0.02.
    Frames(2, 0.1f);
    EXPECT_EQ(engine::Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 0.2f);
    EXPECT_FLOAT_EQ(engine::Time::fixedTime(), 0.1f);
    // A negative scale is refused and the earlier 0.5 stays in force.
    engine::Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    Frames(1, 5.0f);  // a long hitch is capped for the game clocks, not for real time
    // The cap applies to the unscaled delta too; real time alone takes the full hitch, 0.2 + 5.0 =
    // 5.2.
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), engine::Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), 5.2f);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// Many dynamic types through one cast pair, more than the memo holds: every answer, first or memoised, is
// dynamic_cast's (even types carry the interface, at an offset; odd ones do not).
struct Marked {
    // Also lets the objects be deleted through unique_ptr<Marked>, whatever their real type.
    virtual ~Marked() = default;
};
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 0;
};
template <int N>
struct Numbered : Marked {};
template <int N>
struct NumberedTagged : Marked, Tagged {
    // Set in the body because tag belongs to the base Tagged and cannot stand in this
    // constructor's initialiser list.
    NumberedTagged() { tag = N; }
};

template <int... N>
std::vector<std::unique_ptr<Marked>> MakeNumbered(std::integer_sequence<int, N...>) {
    // The comma fold runs left to right, so the object at index i has the type numbered i. Both
    // arms are wrapped in the same unique_ptr type, which the conditional operator needs here.
    std::vector<std::unique_ptr<Marked>> made;
    (made.push_back(N % 2 ? std::unique_ptr<Marked>(new Numbered<N>) : std::unique_ptr<Marked>(new NumberedTagged<N>)), ...);
    return made;
}

TEST(CachedCast, ManyTypesInTurnGetDynamicCastsAnswerPastAFullMemo) {
    const auto objects = MakeNumbered(std::make_integer_sequence<int, 90>{});
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // 7 and 90 share no factor, so a round visits each object once; the round number
            // shifts the start. Round 0 goes 0, 7, 14 and so on to 84, then 91 % 90 = 1. As 7 is
            // odd and 90 even, types with and without the interface alternate.
            Marked* object = objects[(i * 7 + static_cast<std::size_t>(round)) % objects.size()].get();
            Tagged* found = engine::CachedCast<Tagged>(object);
            ASSERT_EQ(found, dynamic_cast<Tagged*>(object)) << "round " << round << " object " << i;
            if (found) {
                // The tag is the type's number, and just the even ones carry Tagged.
                EXPECT_EQ(found->tag % 2, 0);
            }
            const Marked* constant = object;
            // Const types make a separate instantiation of the cast, which has to agree as well.
            EXPECT_EQ(engine::CachedCast<const Tagged>(constant), dynamic_cast<const Tagged*>(constant));
        }
    }
}

}  // namespace
}  // namespace enginetest
