#pragma once
// Batched test objects that write their calls into a journal, and the one runtime the batch tests
// share: the manager lives for the whole process, as it does in the game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/core/BatchBehaviourManager.h"

namespace batchtest {

inline engine::Runtime& ProcessRuntime() {
    static engine::Runtime* runtime = new engine::Runtime();
    return *runtime;
}

// Registrations made by probes in this process.
inline int& RegistrationsSoFar() {
    static int count = 0;
    return count;
}

// Registers under its own class while enabled, as the battle objects do.
template <class Self>
class Probe : public BatchBehaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::string tag;

    void OnUpdate() override { journal->push_back(tag + ".U"); }
    void OnLateUpdate() override { journal->push_back(tag + ".L"); }

protected:
    void OnEnable() override {
        ++RegistrationsSoFar();
        Register<Self>();
    }
    void OnDisable() override { UnRegister<Self>(); }
};

class Soldier : public Probe<Soldier> {};
class Crate : public Probe<Crate> {};
class Banner : public Probe<Banner> {};

class BatchTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    std::vector<std::string> journal;
    engine::Runtime& runtime = ProcessRuntime();
    BatchBehaviourManager* manager = nullptr;

    void SetUp() override {
        manager = BatchBehaviourManager::Instance();
        ASSERT_TRUE(manager);
        manager->Reset();
    }
    void TearDown() override {
        for (auto& object : made) {
            if (object) engine::Object::Destroy(object.Get());
        }
        runtime.Step(0.1f);
        manager->Reset();
    }

    template <class T>
    T* Make(std::string tag) {
        engine::GameObject* object = engine::GameObject::Create(tag);
        made.emplace_back(object);
        T* probe = object->AddComponent<T>();
        probe->journal = &journal;
        probe->tag = std::move(tag);
        return probe;
    }
    void Frame() { runtime.Step(0.1f); }
    // The journal since the last call.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<engine::Ref<engine::GameObject>> made;
};

}  // namespace batchtest
