#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/object/Transform.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Transform;

using ChildList = RuntimeTest;

std::vector<std::string> Names(const Transform* parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent->childCount(); ++i) names.push_back(parent->GetChild(i)->gameObject()->name);
    return names;
}

// Every child knows its own place, however the list was changed before.
void ExpectPlacesKnown(const Transform* parent) {
    for (int i = 0; i < parent->childCount(); ++i) {
        EXPECT_EQ(parent->GetChild(i)->GetSiblingIndex(), i) << parent->GetChild(i)->gameObject()->name;
    }
}

TEST_F(ChildList, TakingChildrenOutInAnyOrderKeepsTheOthersInTheirOrder) {
    // Children leave from the front, the back, the middle, or both ends in turn; the ones left keep
    // their order, and new ones join at the end, also once the list has been emptied.
    struct Case {
        const char* name;
        std::vector<int> leaving;  // indices into the list as it stands at each step
    };
    const Case cases[] = {
        {"front first", {0, 0, 0, 0, 0, 0}},
        {"back first", {5, 4, 3, 2, 1, 0}},
        {"middle", {2, 1, 2, 3, 1, 0}},
        {"both ends in turn", {0, 4, 0, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("parent");
        GameObject* elsewhere = GameObject::Create("elsewhere");
        std::vector<std::string> expected;
        for (int i = 0; i < 6; ++i) {
            expected.push_back("c" + std::to_string(i));
            GameObject::Create(expected.back(), parent->transform());
        }
        for (std::size_t step = 0; step < c.leaving.size(); ++step) {
            const int at = c.leaving[step];
            parent->transform()->GetChild(at)->SetParent(elsewhere->transform());
            expected.erase(expected.begin() + at);
            ASSERT_EQ(Names(parent->transform()), expected);
            ExpectPlacesKnown(parent->transform());
            // A newcomer after the third step, while the front is still free.
            if (step == 2) {
                GameObject* joined = GameObject::Create("new", parent->transform());
                expected.push_back("new");
                ASSERT_EQ(Names(parent->transform()), expected);
                EXPECT_EQ(joined->transform()->GetSiblingIndex(), static_cast<int>(expected.size()) - 1);
            }
        }
        // "new" is still there; take it too, then fill again past the old size.
        while (parent->transform()->childCount() > 0) parent->transform()->GetChild(0)->SetParent(elsewhere->transform());
        expected.clear();
        for (int i = 0; i < 8; ++i) {
            expected.push_back("d" + std::to_string(i));
            GameObject::Create(expected.back(), parent->transform());
        }
        EXPECT_EQ(Names(parent->transform()), expected);
        EXPECT_EQ(elsewhere->transform()->childCount(), 7);
        ExpectPlacesKnown(elsewhere->transform());
    }
}

TEST_F(ChildList, ChildrenLeaveFromWhereverTheyWereMovedOrShifted) {
    // Children moved by a sibling index, shifted by others leaving on their side, or packed to the front
    // when the list grows after its front was freed, still leave from their own place.
    GameObject* parent = GameObject::Create("parent");
    GameObject* elsewhere = GameObject::Create("elsewhere");
    std::vector<std::string> expected;
    std::vector<Transform*> made;
    for (int i = 0; i < 12; ++i) {
        expected.push_back("c" + std::to_string(i));
        made.push_back(GameObject::Create(expected.back(), parent->transform())->transform());
    }
    const auto leave = [&](Transform* child) {
        const auto at = std::find(expected.begin(), expected.end(), child->gameObject()->name);
        ASSERT_NE(at, expected.end());
        expected.erase(at);
        child->SetParent(elsewhere->transform());
        ASSERT_EQ(Names(parent->transform()), expected);
        ExpectPlacesKnown(parent->transform());
    };
    made[3]->SetSiblingIndex(9);
    expected.erase(expected.begin() + 3);
    expected.insert(expected.begin() + 9, "c3");
    ExpectPlacesKnown(parent->transform());
    leave(made[3]);   // moved
    leave(made[4]);   // front half: those before it shift back
    leave(made[1]);   // shifted by the one before
    leave(made[10]);  // back half: those after it shift forward
    leave(made[11]);  // shifted by the one before
    // Joiners until the block is full and packed to the front again.
    for (int i = 0; i < 20; ++i) {
        expected.push_back("n" + std::to_string(i));
        GameObject::Create(expected.back(), parent->transform());
    }
    ASSERT_EQ(Names(parent->transform()), expected);
    leave(made[0]);
    leave(made[7]);
    leave(parent->transform()->GetChild(parent->transform()->childCount() - 1));
    leave(parent->transform()->GetChild(parent->transform()->childCount() / 2));
    while (parent->transform()->childCount() > 0) leave(parent->transform()->GetChild(0));
    EXPECT_EQ(elsewhere->transform()->childCount(), 32);
    ExpectPlacesKnown(elsewhere->transform());
}

TEST_F(ChildList, ArrivalsJoinTheBackOfTheirNewListWhoseFrontWasFreed) {
    // The new parent's list had its front taken and then fills up: those that come over from the
    // front, back and middle of another list line up behind its own, in the order they came.
    GameObject* from = GameObject::Create("from");
    GameObject* to = GameObject::Create("to");
    GameObject* away = GameObject::Create("away");
    std::vector<std::string> kept;
    for (int i = 0; i < 8; ++i) {
        kept.push_back("t" + std::to_string(i));
        GameObject::Create(kept.back(), to->transform());
    }
    for (int i = 0; i < 3; ++i) to->transform()->GetChild(0)->SetParent(away->transform());
    kept.erase(kept.begin(), kept.begin() + 3);
    std::vector<std::string> left;
    for (int i = 0; i < 10; ++i) {
        left.push_back("f" + std::to_string(i));
        GameObject::Create(left.back(), from->transform());
    }
    for (const int at : {0, 8, 4, 0, 5, 2, 3, 0, 1, 0}) {
        SCOPED_TRACE(at);
        from->transform()->GetChild(at)->SetParent(to->transform());
        kept.push_back(left[static_cast<std::size_t>(at)]);
        left.erase(left.begin() + at);
        ASSERT_EQ(Names(from->transform()), left);
        ASSERT_EQ(Names(to->transform()), kept);
        ExpectPlacesKnown(to->transform());
        EXPECT_EQ(to->transform()->GetChild(to->transform()->childCount() - 1)->parent(), to->transform());
    }
}

}  // namespace
}  // namespace enginetest
