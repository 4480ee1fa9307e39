/*
 * Follows damage numbers from spawning to drawing: how a number becomes characters with a colour,
 * an offset and a glyph, how a job animates them over their one second of life, and how a frame
 * draws them in instanced batches. The job is tested alone on a table of one character, the
 * component through a fixture with its own runtime, a main camera and inline jobs. The draw
 * records are static, so they are cleared before and after each test.
 */
#include "game/core/DamageNumbers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/jobs/JobSystem.h"
#include "engine/object/Runtime.h"
#include "engine/render/Graphics.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Graphics;
using engine::Vector3;
using engine::Vector4;
using Character = DamageNumbers::CharacterData;

// The job over a table of one character, for a camera looking along +z.
DamageNumbers::UpdateCharacterJob OneCharacterJob() {
    DamageNumbers::UpdateCharacterJob job;
    job.characters = engine::NativeArray<Character>(1, engine::Allocator::TempJob);
    job.matrices = engine::NativeArray<engine::Matrix4x4>(1, engine::Allocator::TempJob);
    job.propertyBlockData = engine::NativeArray<engine::Vector2>(1, engine::Allocator::TempJob);
    job.propertyBlockColor = engine::NativeArray<Vector4>(1, engine::Allocator::TempJob);
    job.cameraForward = Vector3(0, 0, 1);
    job.cameraUp = Vector3(0, 1, 0);
    return job;
}

class DamageNumbersTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    // Declared before the runtime, so it is in force when the runtime is built and until after it
    // is destroyed.
    engine::JobSystem::InlineScope inlineJobs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    DamageNumbers* numbers = nullptr;

    void SetUp() override {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->AddComponent<engine::Camera>();
        numbers = GameObject::Create("DamageNumbers")->AddComponent<DamageNumbers>();
        // The material and the strip are set before the step below, since Start builds the quad
        // from them.
        numbers->materialJobs = std::make_shared<engine::Material>("digits");
        numbers->materialJobs->enableInstancing = true;
        // 15 glyphs of 40 x 40 pixels.
        numbers->digitTexture = engine::Sprite::Make("Fonts/digits", engine::Rect(0, 0, 600, 40));
        runtime->Step(0.25f);  // Start
        Graphics::ClearRecords();
    }
    void TearDown() override { Graphics::ClearRecords(); }

    std::vector<std::size_t> FrameDrawSizes() {
        // Each call also moves the clock on by 0.25 s, which the tests on age and expiry count on.
        runtime->Step(0.25f);
        Graphics::RenderFrame();
        std::vector<std::size_t> sizes;
        for (const auto& draw : Graphics::frameDraws()) sizes.push_back(draw.matrices.size());
        return sizes;
    }
};

TEST_F(DamageNumbersTest, StartBuildsTheQuadFromTheStripAndSaysWhichPathRuns) {
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "DamageNumbers use Jobs useJobs: True supportsComputeShaders: False"), 1);
    EXPECT_EQ(DamageNumbers::Instance(), numbers);
    EXPECT_FLOAT_EQ(numbers->FontWidth(), 0.7f);
    // The space is negative, so neighbours overlap: each glyph starts 0.7 - 0.315 = 0.385 after
    // the one before.
    EXPECT_FLOAT_EQ(numbers->SpaceWidth(), 0.7f * -0.45f);
    EXPECT_EQ(numbers->Quad().vertices[1], Vector3(0.35f, 0.35f, 0));
    EXPECT_FLOAT_EQ(numbers->Quad().uv[2].x, 1.0f / 15);
    EXPECT_EQ(numbers->materialJobs->GetTexture("_MainTex"), "Fonts/digits");
}

TEST_F(DamageNumbersTest, TheStyleColourFollowsTheDamage) {
    // The limits 30 and 80 still belong to the lower colour.
    const struct {
        float damage;
        Color color;
    } cases[] = {{30, Color(1, 1, 1, 1)}, {31, Color(1, 0.965f, 0, 1)}, {80, Color(1, 0.965f, 0, 1)},
                 {81, Color(1, 0.415f, 0.325f, 1)}};
    for (const auto& c : cases) {
        // The count before the spawn is the index of the number's first character.
        const int before = numbers->CharacterCount();
        numbers->SpawnDamageNumber(Vector3(), c.damage);
        const Vector4 color = numbers->Character(before).color;
        EXPECT_EQ(Color(color), c.color) << c.damage;
    }
}

TEST_F(DamageNumbersTest, ANumberIsCentredOnTheHitWithOneGlyphPerCharacter) {
    numbers->SpawnDamageNumber(Vector3(1, 2, 3), 1500);  // "1.5K"
    numbers->SpawnDamageNumber(Vector3(), -7);           // "-7": the sign has no glyph
    ASSERT_EQ(numbers->CharacterCount(), 6);
    const float w = numbers->FontWidth();
    const float sw = numbers->SpaceWidth();
    // Four glyphs have three spaces between them: 2.8 - 0.945 = 1.855 wide, so the first offset is
    // -0.9275.
    const float x0 = -(4 * w + 3 * sw) / 2;
    const float glyphs[] = {0, 10, 4, 11};
    for (int i = 0; i < 4; ++i) {
        const Character& character = numbers->Character(i);
        EXPECT_FLOAT_EQ(character.offset.x, x0 + (w + sw) * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(character.uvOffset, glyphs[i] / 15) << i;
        EXPECT_EQ(character.position, Vector3(1, 2, 3));
        EXPECT_EQ(character.lifetime, 1.0f);
    }
    // The sign still takes up a character, but its glyph index of -1 puts the offset outside the
    // strip.
    EXPECT_FLOAT_EQ(numbers->Character(4).uvOffset, -1.0f / 15);
}

TEST_F(DamageNumbersTest, TheJobPopsSettlesHoldsShrinksAndFades) {
    // In the first quarter second the size grows to 1.3, the character rises by 2 and alpha
    // reaches 1, so 0.125 s is halfway in all three. The size is back to 1 at 0.375 s and holds at
    // 0.5 s; at 0.875 s size and alpha are on their way down.
    const struct {
        float t;
        float scale, rise, alpha;
    } cases[] = {{0.125f, 1.15f, 1, 0.5f}, {0.25f, 1.3f, 2, 1}, {0.375f, 1, 2, 1},
                 {0.5f, 1, 2, 1},          {0.875f, 0.75f, 2 - 0.0125f, 0.5f}};
    for (const auto& c : cases) {
        DamageNumbers::UpdateCharacterJob job = OneCharacterJob();
        // The last value is the spawn time. Starting at 3 instead of 0 shows that the job goes by
        // the time since the spawn.
        job.characters[0] = {Vector3(0, 0, 10), Vector3(1, 0, 0), Vector4(1, 0.5f, 0, 1), 1, 1, 2.0f / 15, 3};
        job.currentTime = 3 + c.t;
        job.Run(1);

        const engine::Matrix4x4 m = job.matrices[0];
        EXPECT_FLOAT_EQ(job.characters[0].scale, c.scale) << c.t;
        EXPECT_FLOAT_EQ(m(0, 0), c.scale) << c.t;  // right, scaled
        EXPECT_FLOAT_EQ(m(2, 2), 1) << c.t;        // forward, never scaled
        EXPECT_FLOAT_EQ(m(0, 3), c.scale) << c.t;  // the offset scales with the character
        EXPECT_FLOAT_EQ(m(1, 3), c.rise) << c.t;
        EXPECT_FLOAT_EQ(job.propertyBlockColor[0].w, c.alpha) << c.t;
        EXPECT_FLOAT_EQ(job.propertyBlockData[0].y, c.scale) << c.t;
        EXPECT_FLOAT_EQ(job.propertyBlockData[0].x, 2.0f / 15) << c.t;
    }
    // The pop peaks at exactly 1.3 and settles at exactly 1.
    DamageNumbers::UpdateCharacterJob job = OneCharacterJob();
    for (float t : {0.25f, 0.375f}) {
        job.characters[0] = {Vector3(), Vector3(), Vector4(), 1, 1, 0, 0};
        job.currentTime = t;
        job.Run(1);
        EXPECT_EQ(job.characters[0].scale, t == 0.25f ? 1.3f : 1.0f);
    }
    // Over: only the lifetime changes.
    job.characters[0] = {Vector3(), Vector3(), Vector4(), 0.5f, 1, 0, 0};
    // The age now equals the lifetime of 1, so the limit itself already counts as over.
    job.currentTime = 1;
    job.Run(1);
    EXPECT_EQ(job.characters[0].lifetime, 0.0f);
    EXPECT_EQ(job.characters[0].scale, 0.5f);
}

TEST_F(DamageNumbersTest, LiveCharactersAreDrawnInBatchesOf1023WithTheirGlyphAndColour) {
    for (int i = 0; i < 500; ++i) numbers->SpawnDamageNumber(Vector3(0, 0, 10), 123);
    // This frame draws nothing but still uses up 0.25 s, which is why the next one finds the
    // characters half a second old.
    EXPECT_TRUE(FrameDrawSizes().empty());  // not started yet
    numbers->StartUpdate();
    // 500 numbers of three characters make 1500, which is 1023 + 477.
    ASSERT_EQ(FrameDrawSizes(), (std::vector<std::size_t>{1023, 477}));

    const engine::InstancedDraw& first = Graphics::frameDraws()[0];
    EXPECT_EQ(first.mesh, numbers->DigitMesh());
    EXPECT_EQ(first.material, numbers->materialJobs);
    const auto data = first.properties.GetVectorArray("_PropertyBlockData");
    const auto colors = first.properties.GetVectorArray("_PropertyBlockColor");
    ASSERT_EQ(data.size(), 1023u);
    ASSERT_EQ(colors.size(), 1023u);
    // Half a second in: settled at size 1, opaque, 2 above the hit.
    EXPECT_FLOAT_EQ(data[1].x, 1.0f / 15);
    EXPECT_FLOAT_EQ(data[1].y, 1.0f);
    EXPECT_FLOAT_EQ(colors[1].w, 1.0f);
    EXPECT_FLOAT_EQ(first.matrices[1](1, 3), 2.0f);
}

TEST_F(DamageNumbersTest, TheTableHolds5000CharactersAndTakesNewOnesOnceOldOnesExpire) {
    for (int i = 0; i < 1667; ++i) numbers->SpawnDamageNumber(Vector3(), 123);  // 5,001 characters
    // The last number does not fit whole: two of its characters get in and the third is dropped.
    EXPECT_EQ(numbers->CharacterCount(), DamageNumbers::MAX_CHARACTERS);
    numbers->SpawnDamageNumber(Vector3(), 9);
    EXPECT_EQ(numbers->CharacterCount(), DamageNumbers::MAX_CHARACTERS);

    numbers->StartUpdate();
    // 5000 characters fill four batches of 1023 and leave 908 for a fifth.
    EXPECT_EQ(FrameDrawSizes().size(), 5u);
    // The frame above took the first 0.25 s, and these three bring the age to the full second.
    for (int i = 0; i < 3; ++i) runtime->Step(0.25f);  // one second after the spawn
    EXPECT_EQ(numbers->CharacterCount(), 0);
    numbers->SpawnDamageNumber(Vector3(), 9);
    EXPECT_EQ(numbers->CharacterCount(), 1);
}

TEST_F(DamageNumbersTest, WithoutACameraNothingExpiresAndTheLastFramesAreDrawnAgain) {
    numbers->SpawnDamageNumber(Vector3(), 45);
    numbers->StartUpdate();
    ASSERT_EQ(FrameDrawSizes(), (std::vector<std::size_t>{2}));
    const engine::Matrix4x4 before = Graphics::frameDraws()[0].matrices[0];
    engine::Object::DestroyImmediate(engine::Camera::main()->gameObject());
    // Six frames make 1.5 s, longer than a character lives, so the count below would be 0 if
    // ageing went on without a camera.
    for (int i = 0; i < 6; ++i) FrameDrawSizes();
    EXPECT_EQ(numbers->CharacterCount(), 2);
    ASSERT_EQ(FrameDrawSizes(), (std::vector<std::size_t>{2}));
    EXPECT_EQ(Graphics::frameDraws()[0].matrices[0], before);
}

}  // namespace
