/*
 * Puts five bullets through a table of leaving, refiling and squeezing, then checks that every
 * view of the pool agrees. Disabling a bullet takes it out of the row, enabling it files it again
 * at the end, and CompactAll closes the gaps. Each case compares the value list, the walk over
 * places and the lookup by id with one expected order, then empties the pool for the next case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BulletFixture.h"
#include "game/core/BatchPool.h"

namespace bullettest {
namespace {

using engine::Vector3;
using Bullets = BatchPool<BulletEntity>;

constexpr const char* kPellet = R"({"Id": 2, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2})";

// Each bullet is told apart by its own flight state: it starts at x = its tag.
int TagOf(const BulletEntity* bullet) { return static_cast<int>(bullet->Position().x); }

// The registry's answers, the row's walk and every record's back link and state must agree, while
// bullets leave, come back and the row is squeezed.
TEST_F(BulletTest, TheRowKeepsFilingOrderAndEveryRecordStaysWithItsBullet) {
    AddRow(kPellet);
    using Shots = std::vector<BulletEntity*>;
    const auto leave = [](BulletEntity* b) { b->SetEnabled(false); };
    const auto file = [](BulletEntity* b) { b->SetEnabled(true); };
    const auto squeeze = [] { BatchPools::CompactAll(); };
    struct Case {
        const char* name;
        std::function<void(const Shots&)> act;
        std::vector<int> order;
    };
    // The last column lists tags. In the squeeze-and-refile case, 0 and 2 leave, the squeeze gives
    // 1, 3, 4, and 2 returns behind them while 0 stays out.
    const Case cases[] = {
        {"filed in order", [](const Shots&) {}, {0, 1, 2, 3, 4}},
        {"leavers' places empty, the rest keep theirs", [&](const Shots& s) { leave(s[1]); leave(s[3]); }, {0, 2, 4}},
        {"squeezed, order kept", [&](const Shots& s) { leave(s[1]); leave(s[3]); squeeze(); }, {0, 2, 4}},
        {"filed again, at the end", [&](const Shots& s) { leave(s[0]); file(s[0]); }, {1, 2, 3, 4, 0}},
        {"filed again after a squeeze", [&](const Shots& s) { leave(s[0]); leave(s[2]); squeeze(); file(s[2]); squeeze(); },
         {1, 3, 4, 2}},
        {"every one gone and back", [&](const Shots& s) {
             for (BulletEntity* b : s) leave(b);
             squeeze();
             for (int i : {4, 2, 0}) file(s[i]);
         }, {4, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shots shots;
        for (int i = 0; i < 5; ++i) shots.push_back(Fire(2, Vector3(static_cast<float>(i), 0, 0)));
        // Speeds run from 0.5 to 4.5, so a record that ended up with another bullet fails the
        // speed check as well as the tag check.
        for (BulletEntity* b : shots) b->SetSpeed(static_cast<float>(TagOf(b)) + 0.5f);
        c.act(shots);

        std::vector<int> listed;
        for (BulletEntity* b : Bullets::Values()) listed.push_back(TagOf(b));
        EXPECT_EQ(listed, c.order);
        std::vector<int> walked;
        // A place can have a null entity once its bullet has left, so the walk must test each one
        // before reading a tag.
        for (std::size_t i = 0; i < Bullets::Places(); ++i) {
            if (const BulletEntity* b = Bullets::At(i).entity) walked.push_back(TagOf(b));
        }
        EXPECT_EQ(walked, c.order);
        EXPECT_EQ(Bullets::Count(), static_cast<int>(c.order.size()));
        for (int i = 0; i < 5; ++i) {
            BulletEntity* b = shots[static_cast<std::size_t>(i)];
            // Filed or not, a bullet reads its own record, which names it.
            EXPECT_EQ(b->Hot().entity, b) << i;
            EXPECT_EQ(TagOf(b), i);
            EXPECT_EQ(b->Speed(), static_cast<float>(i) + 0.5f) << i;
            EXPECT_EQ(Bullets::Get(b->UniqueId), b->enabled() ? b : nullptr) << i;
        }
        // Disabled bullets are out of the registry, so they are torn down by hand before the
        // release.
        for (BulletEntity* b : shots) {
            if (!b->enabled()) b->OnDestroy();
        }
        GameWorld::ReleaseBattleBullets();
        EXPECT_EQ(Bullets::Count(), 0);
    }
}

}  // namespace
}  // namespace bullettest
