#pragma once
// The legacy animation player: clips by name, one playing at a time, each with a time that game
// code can set. The engine advances it by scaled frame time; a clip that does not loop stops at its
// end and rewinds. Sample applies the pose of the playing states' current times, for code that
// drives the time itself (real-time effects over a paused game).

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {

class Animation : public MonoBehaviour {
public:
    // The clip Play() plays, and the one played when the player is enabled with playAutomatically.
    AnimationClipPtr clip;
    bool playAutomatically = true;

    // Adds a state for the clip under `stateName` (the clip's own name when empty), replacing a
    // state of that name. State pointers stay valid until the next AddClip or RemoveClip.
    void AddClip(AnimationClipPtr added, std::string stateName = {});
    void RemoveClip(std::string_view stateName);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    AnimationState* GetState(std::string_view stateName);
    AnimationState* GetState(int index);

    // Plays the default clip (added under its name when missing); false without one.
    bool Play();
    // Stops every other state (rewinding it); a state that already plays goes on where it is.
    // False, with a warning, for a name it does not have.
    bool Play(std::string_view stateName);
    void Stop();
    void Stop(std::string_view stateName);
    bool isPlaying() const;
    bool IsPlaying(std::string_view stateName) const;

    void Sample();
    // Advances the playing states by `deltaTime` seconds.
    void Update(float deltaTime);

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<AnimationState> states_;
};

}  // namespace engine
