// The small components: the sprite-sheet tile a time shows, the background fit on odd screens, the
// delayed showing, and a layout attaching one with its settings.
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/LayoutBuilder.h"
#include "game/ui/hub/components/DelayActive.h"
#include "game/ui/hub/components/RandomMaterialUV.h"
#include "game/ui/hub/components/SmallComponents.h"
#include "game/ui/hub/components/UIBackgroundAdjustor.h"
#include "tests/game/startup/StartupFixture.h"

namespace startuptest {
namespace {

using Components = StartupTest;

// Checks the tile arithmetic on its own, with no object or clock. At 10 frames a second, 0.5 s is
// frame 5 of a sheet 4 wide and 2 high: 5 % 4 = 1 gives x = 1/4, and 5 / 4 = 1 gives y = 1/2. At
// 0.85 s it is frame 8, and 8 % 8 = 0 starts the sheet again.
TEST(SmallComponents, ARollingSheetShowsTheTileOfItsFrame) {
    struct Case {
        float tileX, tileY, fps, time;
        // Empty when the sheet has less than one whole column or row and so no tile to show.
        std::optional<engine::Vector2> offset;
    };
    const Case cases[] = {
        {4, 2, 10, 0.5f, engine::Vector2(0.25f, 0.5f)},  // frame 5: column 1, row 1
        {4, 2, 10, 0.85f, engine::Vector2(0, 0)},         // frame 8 wraps to the first tile
        {0, 2, 10, 0.5f, std::nullopt},                   // no column: no roll rather than a modulo by zero
        {4, 0.5f, 10, 0.5f, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto tile = RandomMaterialUV::RollingTile(c.time, c.fps, c.tileX, c.tileY);
        ASSERT_EQ(tile.has_value(), c.offset.has_value()) << c.tileX << "x" << c.tileY;
        // Both sides are empty here, as the assertion above has shown, so there is nothing to read
        // and the loop goes on.
        if (!tile) continue;
        EXPECT_NEAR(tile->offset.x, c.offset->x, 1e-6f);
        EXPECT_NEAR(tile->offset.y, c.offset->y, 1e-6f);
        EXPECT_NEAR(tile->size.x, 1 / c.tileX, 1e-6f);
    }
}

TEST_F(Components, TheRollingComponentMovesItsOwnMaterialNotTheShared) {
    auto shared = std::make_shared<engine::Material>("Sheet");
    engine::GameObject* object = engine::GameObject::Create("Fire");
    // The object stays inactive until its settings are in place, so the component first becomes
    // active with a sheet of 4 by 2 and Roll already on.
    object->SetActive(false);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
    auto* uv = object->AddComponent<RandomMaterialUV>();
    uv->tileX = 4;
    uv->tileY = 2;
    uv->Roll = true;
    object->SetActive(true);
    const float start = engine::Time::time();
    Frames(25, 0.02f);
    // The frame rate of 10 is not set above, so this also pins the component's default. The 25
    // frames of 0.02 s make 0.5 s, enough to pass several tiles.
    const auto expected = RandomMaterialUV::RollingTile(engine::Time::time(), 10, 4, 2);
    ASSERT_TRUE(expected);
    EXPECT_GT(engine::Time::time(), start);
    // Exact comparison works because the expected offset comes from the same function at the same
    // time.
    EXPECT_EQ(uv->material->mainTextureOffset(), expected->offset);
    EXPECT_EQ(uv->material->mainTextureScale(), engine::Vector2(0.25f, 0.5f));
    // The shared material must keep its full scale, or other objects drawn with it would show a
    // single tile too.
    EXPECT_EQ(shared->mainTextureScale(), engine::Vector2(1, 1));
    engine::Object::Destroy(object);
}

TEST(SmallComponents, TheBackgroundCoversScreensOfEveryShape) {
    struct Case {
        const char* what;
        engine::Vector2 screen, size;
    };
    const engine::Vector2 background(1000, 500), reference(1920, 1080);
    // The factor comes from the ratios of width to height. Wide: the screen has 2.222 and the
    // picture 2, so both sides grow by 1.111. A little wide: 1.92 lies between the reference's
    // 1.778 and the picture's 2, so nothing changes. Tall: 1.778 / 0.45 = 3.951, which turns 500
    // into 1975.3.
    const Case cases[] = {
        // Wider than the reference and than the picture: stretched to the width.
        {"wide", {2400, 1080}, {1111.1f, 555.6f}},
        // Wider than the reference, not than the picture: as it is.
        {"a little wide", {1920, 1000}, {1000, 500}},
        // Taller than the reference: stretched to the height.
        {"tall", {1080, 2400}, {3950.6f, 1975.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Vector2 fitted = UIBackgroundAdjustor::Fit(background, reference, c.screen);
        // The expected sizes are rounded to one decimal, hence the wide tolerance.
        EXPECT_NEAR(fitted.x, c.size.x, 0.5f);
        EXPECT_NEAR(fitted.y, c.size.y, 0.5f);
    }
}

TEST_F(Components, DelayedObjectsShowAfterTheirDelaysEachTimeItIsEnabled) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    engine::GameObject* first = engine::GameObject::Create("First");
    engine::GameObject* second = engine::GameObject::Create("Second");
    auto* delays = holder->AddComponent<DelayActive>();
    // Objects and delays are paired by index, and both lists are filled while the holder is
    // inactive, before the first enabling reads them.
    delays->Gos = {engine::Ref<engine::GameObject>(first), engine::Ref<engine::GameObject>(second)};
    delays->Delays = {0.5f, 1.0f};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        holder->SetActive(true);
        // Enabling hides the objects at once. In the second round both are still showing from the
        // first, so this fails if the delays ran just one time.
        EXPECT_FALSE(first->activeSelf());
        EXPECT_FALSE(second->activeSelf());
        Frames(30, 0.02f);  // 0.6 s
        EXPECT_TRUE(first->activeSelf());
        EXPECT_FALSE(second->activeSelf());
        Frames(25, 0.02f);  // 1.1 s
        EXPECT_TRUE(second->activeSelf());
        holder->SetActive(false);
    }
    for (engine::GameObject* object : {holder, first, second}) engine::Object::Destroy(object);
}

TEST_F(Components, ALayoutAttachesAComponentWithItsSettingsAndRefusesOthers) {
    // The component types have to be registered before the build, since the layout refers to them
    // by name.
    RegisterHubComponents();
    const auto built = engine::ui::LayoutBuilder::Build(
        "test", R"({"objects": [{"name": "Sheet", "kind": "Empty", "components": [{"type": "RandomMaterialUV", "tileX": 4, "Roll": true}]}]})");
    ASSERT_TRUE(built) << built.error;
    const auto* uv = built.root->GetComponent<RandomMaterialUV>();
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->tileX, 4);
    // The layout leaves tileY out, so it keeps its default of 1.
    EXPECT_EQ(uv->tileY, 1);
    EXPECT_TRUE(uv->Roll);
    engine::Object::Destroy(built.root);
    const auto refused = engine::ui::LayoutBuilder::Build(
        "test", R"({"objects": [{"name": "Sheet", "kind": "Empty", "components": [{"type": "RandomMaterialUV", "speed": 4}]}]})");
    // A setting the component does not know fails the whole build instead of being skipped, and
    // the message names the key so that the layout's author can find it.
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("speed"), std::string::npos) << refused.error;
}

}  // namespace
}  // namespace startuptest
