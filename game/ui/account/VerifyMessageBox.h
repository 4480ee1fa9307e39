#pragma once
// The verification and agreement dialog, answering Texts::EventShowVerifyMessageBox (show, model):
// the title, the content (short, or scrolling for a long one), the two buttons' texts, or one confirm
// button; a model with a Duration answers by itself after that many real seconds. Its object stays
// live to listen; the part named "ContentShow" is what shows and hides.

#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/core/MessageBoxModel.h"

class VerifyMessageBox : public engine::MonoBehaviour {
public:
    VerifyMessageBox() = default;
    VerifyMessageBox(const VerifyMessageBox& other) = default;

    void Show(bool show, std::shared_ptr<MessageBoxModel> model);
    void OnClickOK();
    void OnClickClose();
    bool IsShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Hides the dialog and runs the callback of the button, once per showing.
    void Answer(bool ok);
    std::shared_ptr<MessageBoxModel> model_;
    int showing_ = 0;
};
