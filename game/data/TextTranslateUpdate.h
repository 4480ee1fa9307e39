#pragma once
// Merges the server's translation payloads into the text table and keeps the last one in a local
// file, which the first instance merges again at start-up. Placed in the first scene.

#include <string>

#include "engine/object/MonoBehaviour.h"
#include "game/data/TextTranslate.h"

class TextTranslateUpdate : public engine::MonoBehaviour {
public:
    static constexpr const char* version = "20241115";
    static inline bool IsStarted = false;
    static inline std::string translateFileName = "translate_a20241115";

    // The stem, then "_" and the channel unless the channel is "jrtt", then ".dat".
    static std::string GetTranslateFileName();
    // Reads the saved payload and merges it; a failure is logged and leaves the table as it was.
    static void DoReadTextTranslate();
    // The payload's date becomes the one sent at the next login; its texts replace or add entries.
    // Throws when the text table is not loaded yet.
    static void DoUpdateConfig(const TextTranslate& translate);
    static void DoSaveTextTranslate(const TextTranslate& translate);

protected:
    void Awake() override;
};
