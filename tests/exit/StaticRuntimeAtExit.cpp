// A runtime held in a static is torn down at exit, after this thread's thread_local objects are gone.
// The teardown walks objects, disables and destroys their components and logs from them, nested; the program
// must still end with 0 (a walk that grew a freed scratch stack aborted with a double free here).

#include <cstdio>
#include <string>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Runtime.h"

namespace {

struct Noisy : engine::MonoBehaviour {
    void OnDisable() override { engine::Debug::Log("disabled " + gameObject()->name); }
    void OnDestroy() override { engine::Debug::Log("destroyed " + gameObject()->name); }
};

engine::Runtime& TheRuntime() {
    static engine::Runtime runtime;
    return runtime;
}

}  // namespace

int main() {
    engine::Debug::SetConsoleEnabled(false);
    static int logged = 0;
    // Answers the teardown's messages with one of its own, so logging nests deeper at exit than before.
    engine::Debug::AddSink([](engine::LogLevel, std::string_view message) {
        ++logged;
        if (message.starts_with("destroyed")) engine::Debug::Log("seen");
    });
    TheRuntime();
    // A small walk while alive gives the per-thread stacks a small capacity...
    engine::GameObject* small = engine::GameObject::Create("small");
    small->AddComponent<Noisy>();
    small->SetActive(false);
    small->SetActive(true);
    // ...that the walks at teardown outgrow.
    engine::GameObject* root = engine::GameObject::Create("root");
    for (int i = 0; i < 64; ++i) {
        engine::GameObject* child = engine::GameObject::Create("child" + std::to_string(i), root->transform());
        for (int j = 0; j < 8; ++j) child->AddComponent<Noisy>();
        root->AddComponent<Noisy>();
    }
    TheRuntime().Step(0.02f);
    std::printf("logged %d before exit\n", logged);
    return 0;
}
