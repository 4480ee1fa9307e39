#pragma once
// A fresh runtime per test, with the console quiet and every log captured.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Runtime.h"

namespace enginetest {

class RuntimeTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    std::vector<std::string> journal;  // outlives the runtime, whose teardown still writes to it
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();

    void Frames(int count, float dt = 0.1f) { runtime->StepFrames(count, dt); }
};

// Writes "<tag>.<Hook>" into a shared journal for every lifecycle call.
class Recorder : public engine::MonoBehaviour {
public:
    Recorder(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) { journal_->push_back(tag_ + "." + hook); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

}  // namespace enginetest
