#pragma once
// The engine component that runs a dispatcher's static queues once a frame. Its object is kept across
// scene loads; destroying it empties the dispatcher.

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Runtime.h"

namespace Game::Utils {

template <class Dispatcher>
class DispatcherHost final : public engine::MonoBehaviour {
public:
    // The live host in `slot`, else a new one on an object of that name; nullptr when no engine runs.
    static DispatcherHost* Get(const engine::Ref<DispatcherHost>& slot, const char* objectName) {
        if (DispatcherHost* host = slot.Get(); engine::IsAlive(host)) return host;
        if (!engine::Runtime::Current()) return nullptr;
        engine::GameObject* object = engine::GameObject::Create(objectName);
        return object ? object->AddComponent<DispatcherHost>() : nullptr;
    }

protected:
    void Awake() override {
        engine::Object::DontDestroyOnLoad(gameObject());
        Dispatcher::OnHostAwake(this);
    }
    void Update() override { Dispatcher::RunFrame(); }
    void OnDestroy() override { Dispatcher::OnHostDestroyed(this); }
};

}  // namespace Game::Utils
