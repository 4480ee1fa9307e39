#pragma once
// Keeps one music-carrying object alive across scene loads: a second object tagged "BGMusic" that
// arrives with a later scene removes itself.

#include "engine/object/MonoBehaviour.h"

class BGMusic : public engine::MonoBehaviour {
protected:
    void Start() override;
};
