#pragma once
// Base of the navigation layer's components: the engine's moments forwarded to hooks of their own.
// A class that has its own first-frame or per-frame handler overrides Start or Update instead, and
// the matching hook is then not called for it.

#include "engine/object/MonoBehaviour.h"

class CustomBehaviour : public engine::MonoBehaviour {
protected:
    CustomBehaviour() = default;
    CustomBehaviour(const CustomBehaviour& other) : engine::MonoBehaviour(other) {}

    virtual void OnCustomEnable() {}
    virtual void OnCustomDisable() {}
    virtual void OnCustomDestroy() {}
    virtual void OnCustomAwake() {}
    virtual void OnCustomStart() {}
    virtual void OnCustomUpdate() {}

    void OnEnable() override { OnCustomEnable(); }
    void OnDisable() override { OnCustomDisable(); }
    void OnDestroy() override { OnCustomDestroy(); }
    void Awake() override { OnCustomAwake(); }
    void Start() override { OnCustomStart(); }
    void Update() override { OnCustomUpdate(); }
};
