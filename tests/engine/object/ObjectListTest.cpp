#include <gtest/gtest.h>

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
    }
}

}  // namespace
}  // namespace enginetest
