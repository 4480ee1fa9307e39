/*
 * Checks that RecordingAnalytics keeps its events in memory and writes them to a single file in
 * the folder it is given, one JSON object a line. A stepped Runtime supplies the frame number
 * stored with an event, and the file is then read back and parsed line by line.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/object/Runtime.h"
#include "sdk/analytics/RecordingAnalytics.h"

namespace {

using sdk::analytics::RecordingAnalytics;

TEST(Analytics, EventsGoToMemoryAndAsJsonLinesToTheDataFolderOnly) {
    engine::Runtime runtime;
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "analytics-data";
    // A folder left by an earlier run would upset the counts of files and lines below.
    std::filesystem::remove_all(folder);
    RecordingAnalytics sink(folder);
    sink.LogEvent("login", {});
    runtime.Step(0.1f);
    // "\xff" can't occur in UTF-8, and nlohmann's dump throws on such text by default.
    sink.LogEvent("ad_btn_click", {{"ad_type", "激励视频"}, {"ad_position", "Video\xff"}});

    ASSERT_EQ(sink.events().size(), 2u);
    EXPECT_EQ(sink.Of("ad_btn_click").at(0).frame, 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    std::ifstream in(folder / RecordingAnalytics::kFileName);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "login");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_EQ(lines[1]["params"]["ad_type"], "激励视频");
    // A text that is not UTF-8 still leaves a readable line.
    EXPECT_EQ(lines[1]["params"]["ad_position"].get<std::string>().rfind("Video", 0), 0u);
}

}  // namespace
