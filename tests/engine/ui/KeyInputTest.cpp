#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Runtime.h"
#include "engine/ui/Input.h"

namespace {

using engine::ui::Input;
using engine::ui::KeyCode;

// Writes down, each frame, which of two keys its Update saw go down.
class KeyWatcher : public engine::MonoBehaviour {
public:
    std::vector<int> seen;  // per frame: 0 none, 1 the first key, 2 the second, 3 both
    bool pressDuringUpdate = false;

protected:
    void Update() override {
        seen.push_back((Input::GetKeyDown(KeyCode::Alpha1) ? 1 : 0) + (Input::GetKeyDown(KeyCode::Escape) ? 2 : 0));
        if (pressDuringUpdate) {
            pressDuringUpdate = false;
            Input::PressKey(KeyCode::Escape);
        }
    }
};

TEST(KeyInput, AStruckKeyCountsInOneFrameOnly) {
    Input::ClearKeys();
    engine::Runtime runtime;
    auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    runtime.Step(0.02f);
    // Between frames: the next frame sees it, and no later one.
    Input::PressKey(KeyCode::Alpha1);
    Input::PressKey(KeyCode::Escape);
    runtime.StepFrames(2, 0.02f);
    // Struck while a frame runs: the frame after it sees it.
    watcher->pressDuringUpdate = true;
    runtime.StepFrames(3, 0.02f);
    EXPECT_EQ(watcher->seen, (std::vector<int>{0, 3, 0, 0, 2, 0}));
    Input::PressKey(KeyCode::Alpha1);
    Input::ClearKeys();
    runtime.Step(0.02f);
    EXPECT_EQ(watcher->seen.back(), 0);
}

}  // namespace
