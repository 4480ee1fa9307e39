// Parameter writes by precomputed id: the same values as by name, the same refusals, and no id
// cache shared between an animator and its copy; places of parameters and what changes them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "engine/animation/AnimatorParameterId.h"

namespace animtest {
namespace {

using engine::AnimatorControllerParameter;
using engine::AnimatorControllerParameterType;
using engine::AnimatorParameterId;

constexpr AnimatorParameterId kSpeed{"Speed"};
constexpr AnimatorParameterId kArmed{"Armed"};
constexpr AnimatorParameterId kKind{"Kind"};
constexpr AnimatorParameterId kShoot{"Shoot"};
constexpr AnimatorParameterId kFresh{"Fresh"};

class ParameterIds : public AnimationTest {
protected:
    Animator* Make() {
        auto controller = ActorController(clips);
        controller->AddParameter({"Speed", AnimatorControllerParameterType::Float, 0.5f, 0, false});
        controller->AddParameter({"Armed", AnimatorControllerParameterType::Bool, 0, 0, true});
        controller->AddParameter({"Kind", AnimatorControllerParameterType::Int, 0, 3, false});
        controller->AddParameter({"Shoot", AnimatorControllerParameterType::Trigger, 0, 0, false});
        return engine::GameObject::Create("hero")->AddComponent<Animator>(controller);
    }
    ActorClips clips;
};

TEST_F(ParameterIds, ReadAndWriteTheSameValuesAsNames) {
    Animator* animator = Make();
    EXPECT_FLOAT_EQ(animator->GetFloat(kSpeed), 0.5f) << "declared defaults";
    EXPECT_TRUE(animator->GetBool(kArmed));

    animator->SetFloat(kSpeed, 2);
    animator->SetBool(kArmed, false);
    animator->SetInteger(kKind, 7);
    animator->SetTrigger(kShoot);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2);
    EXPECT_FALSE(animator->GetBool("Armed"));
    EXPECT_EQ(animator->GetInteger("Kind"), 7);
    EXPECT_TRUE(animator->GetBool("Shoot"));
    animator->ResetTrigger(kShoot);
    EXPECT_FALSE(animator->GetBool(kShoot));

    // Writes by name after writes by id land on the same value.
    animator->SetFloat("Speed", 4);
    EXPECT_FLOAT_EQ(animator->GetFloat(kSpeed), 4);

    // An undeclared name comes in on its first write, as by name.
    EXPECT_FALSE(animator->HasParameter("Fresh"));
    animator->SetBool(kFresh, true);
    EXPECT_TRUE(animator->GetBool("Fresh"));
}

TEST_F(ParameterIds, DampedWritesByIdMatchTheNamedOnes) {
    Animator* byId = Make();
    Animator* byName = Make();
    for (int frame = 0; frame < 10; ++frame) {
        byId->SetFloat(kSpeed, 3, 0.2f, 1.0f / 60.0f);
        byName->SetFloat("Speed", 3, 0.2f, 1.0f / 60.0f);
        EXPECT_FLOAT_EQ(byId->GetFloat(kSpeed), byName->GetFloat("Speed")) << frame;
    }
    EXPECT_GT(byId->GetFloat(kSpeed), 0.5f);
    EXPECT_LT(byId->GetFloat(kSpeed), 3.0f);
}

TEST_F(ParameterIds, AWriteOfTheWrongKindIsRefusedAndChangesNothing) {
    Animator* animator = Make();
    animator->SetFloat(kSpeed, 1);  // the id now known
    animator->SetBool(kSpeed, true);
    animator->SetInteger(kArmed, 1);
    EXPECT_FLOAT_EQ(animator->GetFloat(kSpeed), 1);
    EXPECT_TRUE(animator->GetBool(kArmed));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "is a Float, not a Bool"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "is a Bool, not a Int"), 1);
}

TEST_F(ParameterIds, ACopiedAnimatorKeepsItsOwnValues) {
    Animator* original = Make();
    original->SetFloat(kSpeed, 1);
    engine::GameObject* copyObject = engine::Object::Instantiate(original->gameObject());
    Animator* copy = copyObject->GetComponent<Animator>();
    ASSERT_NE(copy, original);
    copy->SetFloat(kSpeed, 9);
    EXPECT_FLOAT_EQ(original->GetFloat(kSpeed), 1);
    EXPECT_FLOAT_EQ(copy->GetFloat(kSpeed), 9);
    engine::Object::DestroyImmediate(original->gameObject());
    copy->SetFloat(kSpeed, 8);  // must not reach into the destroyed original
    EXPECT_FLOAT_EQ(copy->GetFloat("Speed"), 8);
}

TEST_F(ParameterIds, APlaceWritesItsParameterUntilTheLayoutChanges) {
    using Kind = AnimatorControllerParameterType;
    Animator* animator = Make();
    const int speed = animator->ParameterSlot(kSpeed, Kind::Float);
    const int armed = animator->ParameterSlot(kArmed, Kind::Bool);
    ASSERT_GE(speed, 0);
    ASSERT_GE(armed, 0);
    EXPECT_EQ(animator->ParameterSlot(kSpeed, Kind::Bool), -1) << "another kind has no place";
    EXPECT_EQ(animator->ParameterSlot(kFresh, Kind::Bool), -1);
    EXPECT_FALSE(animator->HasParameter("Fresh")) << "asking adds nothing";

    // Damped writes at a place ease as the ones by id do.
    Animator* byId = Make();
    for (int frame = 0; frame < 5; ++frame) {
        animator->SetFloatAt(speed, 3, 0.2f, 1.0f / 60.0f);
        byId->SetFloat(kSpeed, 3, 0.2f, 1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(animator->GetFloat(kSpeed), byId->GetFloat(kSpeed));
    animator->SetBoolAt(armed, false);
    EXPECT_FALSE(animator->GetBool("Armed"));

    // A new parameter changes the layout and leaves the places found before where they were.
    const std::uint32_t before = animator->parameterLayout();
    animator->SetBool(kFresh, true);
    EXPECT_NE(animator->parameterLayout(), before);
    EXPECT_EQ(animator->ParameterSlot(kSpeed, Kind::Float), speed);

    // Another controller may give a name another kind: the layout changes and the old place is gone.
    auto other = ActorController(clips);
    other->AddParameter({"Speed", AnimatorControllerParameterType::Bool, 0, 0, true});
    const std::uint32_t swapped = animator->parameterLayout();
    animator->SetRuntimeAnimatorController(other);
    EXPECT_NE(animator->parameterLayout(), swapped);
    EXPECT_EQ(animator->ParameterSlot(kSpeed, Kind::Float), -1);
    EXPECT_EQ(animator->ParameterSlot(kSpeed, Kind::Bool), speed);
}

TEST_F(ParameterIds, NamesOfOneHashAndManyNamesEachKeepTheirOwnValue) {
    // Pairs whose name hashes are equal, then enough names to make the lookup grow more than once.
    std::vector<std::string> names = {"costarring", "liquid", "declinate", "macallums", "altarage", "zinke"};
    ASSERT_EQ(engine::AnimatorNameHash("costarring"), engine::AnimatorNameHash("liquid"));
    for (int i = 0; i < 70; ++i) names.push_back("Param" + std::to_string(i));
    // Room made ahead, before any name or between them, moves the lookup as growing does.
    struct Case {
        const char* name;
        std::size_t reserveAt;  // names written before the reserve; past the end for none
        std::size_t room;
    };
    const Case cases[] = {{"no room made", names.size(), 0},
                          {"room for all first", 0, names.size()},
                          {"room for more midway", 20, 100},
                          {"too little room midway", 20, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animator* animator = Make();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i == c.reserveAt) animator->Reserve(c.room, 2);
            // Every other one by id, the rest by name.
            if (i % 2 == 0) animator->SetFloat(AnimatorParameterId(names[i]), static_cast<float>(i));
            else animator->SetFloat(names[i], static_cast<float>(i));
        }
        engine::GameObject* copyObject = engine::Object::Instantiate(animator->gameObject());
        for (Animator* reader : {animator, copyObject->GetComponent<Animator>()}) {
            for (std::size_t i = 0; i < names.size(); ++i) {
                EXPECT_FLOAT_EQ(reader->GetFloat(AnimatorParameterId(names[i])), static_cast<float>(i)) << names[i];
                EXPECT_FLOAT_EQ(reader->GetFloat(names[i]), static_cast<float>(i)) << names[i];
            }
            EXPECT_FLOAT_EQ(reader->GetFloat(kSpeed), 0.5f) << "declared before them";
            EXPECT_FALSE(reader->HasParameter("Param70"));
        }
    }
    EXPECT_EQ(Warnings(), 0);
}

}  // namespace
}  // namespace animtest
