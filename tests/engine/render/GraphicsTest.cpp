/*
 * Checks how Graphics gathers instanced draws into the record of a frame. Draws are issued
 * directly or from pre-cull callbacks, RenderFrame() calls those callbacks for the enabled
 * cameras, and frameDraws() then shows what that frame holds. Further tests cover callbacks that
 * remove others or throw, draws that are refused, and the copying of property blocks. Records and
 * callbacks are static state, so the fixture clears them around the tests.
 */
#include "engine/render/Graphics.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::Camera;
using engine::GameObject;
using engine::Graphics;
using engine::Matrix4x4;

class GraphicsTest : public RuntimeTest {
protected:
    std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>();
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("instanced");
    // One more than the limit, so a draw over the limit has enough matrices and is refused for its
    // count alone.
    std::vector<Matrix4x4> matrices = std::vector<Matrix4x4>(Graphics::kMaxInstances + 1, Matrix4x4::identity);
    std::vector<int> tokens;

    void SetUp() override {
        // Required for an instanced draw; the refusal test uses a second material without it.
        material->enableInstancing = true;
        Graphics::ClearRecords();
    }
    void TearDown() override {
        // The callbacks hold references to locals of the test body, which are gone by now, so none
        // may stay registered. Tokens a test has removed itself are removed here a second time.
        for (int token : tokens) Camera::RemovePreCullCallback(token);
        Graphics::ClearRecords();
    }
    Camera* MakeCamera(const std::string& name) { return GameObject::Create(name)->AddComponent<Camera>(); }
    void OnPreCull(Camera::CameraCallback callback) { tokens.push_back(Camera::AddPreCullCallback(std::move(callback))); }
    // Passes the count on unchecked so tests can send bad ones. Without a camera the draw is meant
    // for all of them.
    void Draw(int count, Camera* camera = nullptr) {
        Graphics::DrawMeshInstanced(mesh, 0, material, matrices, count, nullptr, engine::ShadowCastingMode::Off,
                                    false, 0, camera);
    }
};

TEST_F(GraphicsTest, EachEnabledCameraGetsThePreCullCallsInTurnAndTheirDrawsJoinTheFrame) {
    Camera* first = MakeCamera("first");
    MakeCamera("second");
    MakeCamera("off")->SetEnabled(false);
    std::vector<std::string> calls;
    OnPreCull([&](Camera& camera) {
        calls.push_back("a:" + camera.gameObject()->name);
        Draw(2, &camera);
    });
    OnPreCull([&](Camera& camera) { calls.push_back("b:" + camera.gameObject()->name); });

    Draw(1);  // drawn during the frame, before any camera culls
    Graphics::RenderFrame();

    // Cameras form the outer loop and callbacks the inner one, in the order they were added; the
    // disabled camera gets no call.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:first", "b:first", "a:second", "b:second"}));
    auto draws = Graphics::frameDraws();
    // One draw from before the frame plus one from callback a for each of the two enabled cameras:
    // 1 + 2 = 3, in the order issued.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_TRUE(draws[0].forEveryCamera);
    EXPECT_EQ(draws[1].camera.Get(), first);
    EXPECT_EQ(draws[1].matrices.size(), 2u);
    EXPECT_EQ(draws[1].castShadows, engine::ShadowCastingMode::Off);

    // The next frame starts empty; a removed callback is not called again.
    Camera::RemovePreCullCallback(tokens.front());
    calls.clear();
    Graphics::RenderFrame();
    // Callback a was the one that drew. With it removed, b still runs but adds nothing.
    EXPECT_TRUE(Graphics::frameDraws().empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"b:first", "b:second"}));
}

TEST_F(GraphicsTest, ACallbackThatRemovesTheNextSkipsItAndAThrowIsLogged) {
    MakeCamera("only");
    int laterCalls = 0;
    OnPreCull([&](Camera&) {
        // The token is looked up when the frame runs, by which time the second callback has been
        // added and tokens[1] exists.
        Camera::RemovePreCullCallback(tokens[1]);
        throw std::runtime_error("boom");
    });
    OnPreCull([&](Camera&) { ++laterCalls; });
    Graphics::RenderFrame();
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception, "boom"), 1);
}

TEST_F(GraphicsTest, BadDrawsAreRefusedWithAnError) {
    auto plain = std::make_shared<engine::Material>("plain");
    Graphics::DrawMeshInstanced(mesh, 0, plain, matrices, 1);
    Draw(Graphics::kMaxInstances + 1);
    Draw(-1);
    Graphics::DrawMeshInstanced(nullptr, 0, material, matrices, 1);
    // The span holds 3 matrices for a count of 4, so the draw is refused rather than cut short.
    Graphics::DrawMeshInstanced(mesh, 0, material, std::span(matrices).first(3), 4);
    Draw(0);  // nothing to draw, not an error
    Draw(Graphics::kMaxInstances);
    Graphics::RenderFrame();
    // Refused are the material without instancing, 1024 instances, -1, the missing mesh and the
    // short span. The draw of 0 leaves neither an error nor a record, so the full 1023 is the
    // single draw of the frame.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "DrawMeshInstanced"), 5);
    ASSERT_EQ(Graphics::frameDraws().size(), 1u);
    EXPECT_EQ(Graphics::frameDraws()[0].matrices.size(), 1023u);
}

TEST_F(GraphicsTest, TheRecordedBlockIsACopyOfTheBlockAtTheCall) {
    engine::MaterialPropertyBlock block;
    std::array<engine::Vector4, 2> values{engine::Vector4(1, 2, 3, 4), engine::Vector4(5, 6, 7, 8)};
    block.SetVectorArray("_Data", values);
    Graphics::DrawMeshInstanced(mesh, 0, material, matrices, 2, &block);
    // Shortens the caller's array from two vectors to one after the draw. The record must still
    // have both, with 8 as the last component of the second.
    block.SetVectorArray("_Data", std::span(values).first(1));
    Graphics::RenderFrame();
    ASSERT_EQ(Graphics::frameDraws().size(), 1u);
    auto recorded = Graphics::frameDraws()[0].properties.GetVectorArray("_Data");
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[1].w, 8.0f);
    EXPECT_TRUE(Graphics::frameDraws()[0].properties.GetVectorArray("_Other").empty());

    // Records are reused frame after frame; nothing of an earlier block stays behind.
    engine::MaterialPropertyBlock other;
    other.SetVectorArray("_Other", std::span(values).first(1));
    // Two frames with a block that has no "_Data", so a reused record would show leftovers from
    // the first draw. "_Other" stays at one vector, as nothing adds up across frames.
    for (int frame = 0; frame < 2; ++frame) {
        Graphics::DrawMeshInstanced(mesh, 0, material, matrices, 1, &other);
        Graphics::RenderFrame();
    }
    EXPECT_TRUE(Graphics::frameDraws()[0].properties.GetVectorArray("_Data").empty());
    EXPECT_EQ(Graphics::frameDraws()[0].properties.GetVectorArray("_Other").size(), 1u);
}

}  // namespace
}  // namespace enginetest
