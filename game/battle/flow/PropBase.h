#pragma once
// A scene prop that lives only while a battle plays: once the menu is back to its ready state the
// prop destroys itself.

#include "engine/object/MonoBehaviour.h"

class PropBase : public engine::MonoBehaviour {
public:
    PropBase() = default;
    PropBase(const PropBase& other) = default;

    virtual void OnUpdate();

protected:
    void Update() override { OnUpdate(); }
};
