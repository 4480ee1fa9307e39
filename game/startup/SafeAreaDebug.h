#pragma once
// An empty marker of the screen's safe area for testing on a device; one per process.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

class SafeAreaDebug : public engine::MonoBehaviour {
public:
    bool isTopBar = false;
    // The live marker; a new object "SafeAreaDebug" with one when none is alive (nullptr without an engine).
    static SafeAreaDebug* Instance();

private:
    static inline engine::Ref<SafeAreaDebug> instance_;
};
