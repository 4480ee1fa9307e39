/*
 * Checks how .prefab and .clip files under the resource root turn into template objects and audio
 * clips, and which files and paths are refused. The fixture points Resources at a temporary root
 * and clears the templates before and after a test, so that no template of one test answers a load
 * in another. The tests write small JSON files, load them through Resources and compare the
 * objects, or look for the expected text among the captured log messages. Loaded clips sit in a
 * table that the fixture does not clear, so the tests that load clips empty it at their end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/object/RuntimeFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using engine::Resources;
using engine::Vector3;

class TemplateFiles : public RuntimeTest {
protected:
    fs::path base = fs::temp_directory_path() / ("sc-templates-" + std::to_string(::getpid()));
    fs::path root = base / "resources";

    void SetUp() override {
        fs::create_directories(root / "Bullets");
        Resources::ClearTemplates();
        Resources::SetRoot(root);
    }
    void TearDown() override {
        Resources::ClearTemplates();
        fs::remove_all(base);
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
    // Matches a part of the message, whatever its level, so the tests do not depend on the full
    // wording.
    bool Warned(const std::string& part) {
        for (const auto& entry : logs.Entries()) {
            if (entry.message.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(TemplateFiles, ATemplateIsBuiltOnceWithItsTreeAndComponents) {
    Write("Bullets/Ball.prefab", R"({
      "layer": 3, "scale": [2, 2, 2],
      "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": [1, 2, 3]}],
      "children": [
        {"name": "Mesh", "position": [0, 0, 1],
         "components": [{"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "material": "Red"}]},
        {"name": "Trail", "active": false,
         "components": [{"type": "TrailRenderer", "time": 0.5}, {"type": "SphereCollider", "radius": 0.25}],
         "children": [{"name": "Line", "components": [{"type": "LineRenderer", "startWidth": 0.3}]}]}
      ]})");
    engine::GameObject* ball = Resources::LoadTemplate("Bullets/Ball");
    ASSERT_NE(ball, nullptr);
    // The same pointer shows that the second load did not build the tree again.
    EXPECT_EQ(Resources::LoadTemplate("Bullets/Ball"), ball);
    // The file gives its root no name, so the name is the last part of the path.
    EXPECT_EQ(ball->name, "Ball");
    EXPECT_EQ(ball->layer, 3);
    // A template stands outside the scenes, although its tree and components are complete.
    EXPECT_EQ(ball->scene(), nullptr);
    EXPECT_EQ(ball->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(ball->GetComponent<engine::BoxCollider>()->size(), Vector3(1, 2, 3));
    // Mesh and Trail; Line hangs below Trail and does not count here. The test stops on a mismatch
    // because GetChild below needs both.
    ASSERT_EQ(ball->transform()->childCount(), 2);
    engine::GameObject* mesh = ball->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(mesh->GetComponent<engine::MeshFilter>()->sharedMesh->name, "Sphere");
    EXPECT_EQ(mesh->GetComponent<engine::MeshRenderer>()->sharedMaterial()->name, "Red");
    EXPECT_EQ(mesh->transform()->localPosition(), Vector3(0, 0, 1));
    engine::GameObject* trail = ball->transform()->GetChild(1)->gameObject();
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_FLOAT_EQ(trail->GetComponent<engine::TrailRenderer>()->time, 0.5f);
    EXPECT_FLOAT_EQ(trail->GetComponent<engine::SphereCollider>()->radius(), 0.25f);
    EXPECT_FLOAT_EQ(trail->transform()->GetChild(0)->gameObject()->GetComponent<engine::LineRenderer>()->startWidth, 0.3f);
}

TEST_F(TemplateFiles, BadPathsAndMalformedFilesGiveNoTemplate) {
    Write("Bullets/Bad.prefab", R"({"components": [{"type": "Teleporter"}]})");
    Write("Bullets/Layer.prefab", R"({"layer": 40})");
    Write("Bullets/Broken.prefab", R"({"children": [)");
    // A well-formed file just above the root, so the two paths that lead to it are refused for
    // where they point and not for what they find.
    std::ofstream(base / "Outside.prefab") << "{}";
    struct Case {
        const char* path;
        const char* warning;  // nullptr: quietly none
    } cases[] = {
        {"Bullets/Missing", nullptr},
        {"Bullets/Bad", "unknown component type \"Teleporter\""},
        {"Bullets/Layer", "\"layer\" is not a layer number"},
        {"Bullets/Broken", "Bullets/Broken is malformed"},
        {"../Outside", "outside the resource root"},
        {"Bullets/../../Outside", "outside the resource root"},
        {"/etc/passwd", "outside the resource root"},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        // Several cases expect the same text, so a warning left from an earlier round would
        // satisfy a later one.
        logs.Clear();
        EXPECT_EQ(Resources::LoadTemplate(c.path), nullptr) << c.path;
        if (c.warning) {
            EXPECT_TRUE(Warned(c.warning)) << c.path;
        }
    }
}

TEST_F(TemplateFiles, SoundClipsComeFromTheAudioTableOrAClipFile) {
    Write("Bullets/Pop.clip", R"({"length": 0.75})");
    Write("Bullets/Long.clip", R"({"length": -1})");
    auto pop = Resources::LoadAudioClip("Bullets/Pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_FLOAT_EQ(pop->length, 0.75f);
    EXPECT_EQ(pop->name, "Pop");
    // The clip comes from the table this time, as the same object.
    EXPECT_EQ(Resources::LoadAudioClip("Bullets/Pop"), pop);
    // A negative length makes the file unusable, and the load gives null just as it does for the
    // absent file below.
    EXPECT_EQ(Resources::LoadAudioClip("Bullets/Long"), nullptr);
    EXPECT_EQ(Resources::LoadAudioClip("Bullets/None"), nullptr);
    engine::AudioClip::ClearLoaded();
}

TEST_F(TemplateFiles, UnloadingUnusedAssetsDropsOnlyFileClipsNobodyHolds) {
    Write("Bullets/Held.clip", R"({"length": 1})");
    Write("Bullets/Loose.clip", R"({"length": 2})");
    // Added by code: nothing could make it again, so it stays however unheld.
    engine::AudioClip::Add(engine::AudioClip::Make("Audio/code", 1));
    auto held = Resources::LoadAudioClip("Bullets/Held");
    // The returned handle ends with this statement, which leaves the clip unheld outside the
    // table. The raw pointer is good for the null check before the unload and must not be followed
    // after it.
    const engine::AudioClip* loose = Resources::LoadAudioClip("Bullets/Loose").get();
    ASSERT_NE(loose, nullptr);
    // The result counts the dropped clips: Loose goes, Held is kept by `held`, and the clip added
    // by code stays.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
    EXPECT_EQ(Resources::LoadAudioClip("Bullets/Held"), held);
    EXPECT_NE(engine::AudioClip::Load("Audio/code"), nullptr);
    // Gone from the table, read again on the next load.
    EXPECT_EQ(engine::AudioClip::Load("Bullets/Loose"), nullptr);
    // The length of 2 below can only come from the file, since the table has just been shown to
    // lack the clip.
    auto again = Resources::LoadAudioClip("Bullets/Loose");
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->length, 2.0f);
    held.reset();
    again.reset();
    // With both handles released, Held and Loose are dropped; the clip added by code is again not
    // counted.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2);
    engine::AudioClip::ClearLoaded();
}

}  // namespace
}  // namespace enginetest
