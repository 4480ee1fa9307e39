#pragma once
// Brings the web view popups to life in a scene: takes the manager, hands it a popup template and
// parent, and logs what the manager reports.

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/startup/webview/PopupManagerConfig.h"

namespace UI::WebViewPopup {

class WebViewPopup;
class WebViewPopupManager;

class WebViewPopupInitializer : public engine::MonoBehaviour {
public:
    // ---- Settings ----
    bool autoInitialize = true;
    bool createPlayerInfoProvider = true;
    bool setupEventListeners = true;
    engine::Ref<engine::GameObject> popupTemplate;
    engine::Ref<engine::Transform> popupParent;
    std::shared_ptr<PopupManagerConfig> managerConfig;

    // Runs the set-up again (its listeners are added once more).
    void ManualInitialize() { Initialize(); }
    // The manager it set up; nullptr before.
    WebViewPopupManager* GetPopupManager() const;

    void OnPopupCreated(WebViewPopup* popup);
    void OnPopupClosed(WebViewPopup* popup);
    void OnJSMessageReceived(const std::string& action, const std::string& data);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Initialize();

    engine::Ref<WebViewPopupManager> manager_;
    // What OnDestroy takes off the manager's events.
    std::vector<int> created_, closed_, messages_;
};

}  // namespace UI::WebViewPopup
