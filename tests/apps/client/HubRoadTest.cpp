// The play command's road through the hub against the local server: the start from the hub's own
// buttons, the way back to the rebuilt hub and the chapter chests a won battle earns, claimed once.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "apps/client/PlayRun.h"
#include "tests/support/LocalServerProcess.h"

namespace {

namespace fs = std::filesystem;

fs::path PlayerDir(const std::string& name) {
    return fs::temp_directory_path() / ("hub-road-" + std::to_string(::getpid())) / name;
}

client::PlayOutcome Play(const sc::test::LocalServerProcess& server, std::uint32_t seed, const fs::path& player, bool fresh) {
    client::LaunchOptions options;
    options.seed = seed;
    options.server = server.Url();
    options.dataDir = player;
    options.fresh = fresh;
    return client::PlayBattle(options);
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(HubRoad, AWonBattleOpensTheNextChapterAndItsChestsAreClaimedOnceFromTheHub) {
    sc::test::LocalServerProcess server(PlayerDir("server"));
    ASSERT_TRUE(server.Running()) << server.Log();
    // A seed whose battle is won.
    constexpr int kWinningSeed = 1;
    const fs::path player = PlayerDir("winner");
    const client::PlayOutcome first = Play(server, kWinningSeed, player, true);
    ASSERT_EQ(first.exitCode, 0) << first.error << first.summary.Text(true);
    const client::BattleSummary::Hub& hub = first.summary.hub;
    ASSERT_EQ(first.summary.result, "victory") << first.summary.Text(false);
    // The start paid its energy on the top bar; the first chapter was chosen and the second opened.
    EXPECT_EQ(hub.energyBefore, "30/30");
    EXPECT_EQ(hub.energyAfter, "25/30");
    EXPECT_EQ(hub.chapterBefore, "1.荒芜小镇");
    EXPECT_TRUE(hub.nextChapterOpen);
    EXPECT_TRUE(Has(hub.badgesAfterBattle, "ImgChapterChestRedDot")) << first.summary.Text(false);
    // The pass earned all three chests of chapter 1, claimed one by one.
    EXPECT_EQ(hub.chestsClaimed, 3);
    EXPECT_EQ(first.summary.after.coins - first.summary.afterBattle.coins, 200 + 500);
    EXPECT_EQ(first.summary.after.diamonds - first.summary.afterBattle.diamonds, 20);

    // The next run starts from that record: nothing is left to claim.
    const client::PlayOutcome second = Play(server, kWinningSeed + 2, player, false);
    ASSERT_EQ(second.exitCode, 0) << second.error;
    EXPECT_EQ(second.login.coins, first.summary.after.coins);
    EXPECT_EQ(second.summary.hub.chapterBefore, "1.荒芜小镇");
    EXPECT_EQ(second.summary.hub.chestsClaimed, 0) << second.summary.Text(false);
}

}  // namespace
