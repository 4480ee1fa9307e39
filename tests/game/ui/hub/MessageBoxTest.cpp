// The two-button dialog and the simple message box, driven through their events and buttons.

#include <memory>
#include <string>
#include <vector>

#include "game/core/MessageBoxModel.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/data/Texts.h"
#include "game/ui/hub/MessageBoxUI.h"
#include "game/ui/hub/widgets/MessageBox.h"
#include "tests/game/ui/hub/WidgetFixture.h"

namespace widgettest {
namespace {

// Paths below the canvas. The three buttons are children of ContentShow, so hiding that one object
// hides them too.
constexpr const char* kShown = "MessageBoxUI/ContentShow";
constexpr const char* kOK = "MessageBoxUI/ContentShow/BtnGet";
constexpr const char* kCancel = "MessageBoxUI/ContentShow/BtnCancel";
constexpr const char* kClose = "MessageBoxUI/ContentShow/BtnClose";

// The dialog is reached only as the game reaches it, by raising the event and pressing buttons;
// the journal keeps the order in which the callbacks ran.
class Dialog : public WidgetTest {
protected:
    Dialog() {
        box = MessageBoxUI::CreateLayout(canvas);
        Frames(1);
    }
    // A model whose callbacks write `name.ok` or `name.close` into the journal.
    std::shared_ptr<MessageBoxUIModel> Model(const std::string& name) {
        auto model = std::make_shared<MessageBoxUIModel>();
        model->Content = name;
        // The name is captured by value, because the callback runs long after this call has
        // returned.
        model->OKCallback = [this, name] { journal.push_back(name + ".ok"); };
        model->CloseCallback = [this, name] { journal.push_back(name + ".close"); };
        return model;
    }
    // With show false the model may be null, as it is when a test only wants to hide the dialog.
    void Raise(std::shared_ptr<MessageBoxUIModel> model, bool show = true) {
        EventDispatcher::TriggerEvent(Texts::EventShowMessageBoxUI, show, std::move(model));
    }
    MessageBoxUI* box = nullptr;
    std::vector<std::string> journal;
};

TEST_F(Dialog, ADefaultModelShowsTheTranslatedTextsAndEveryButton) {
    ASSERT_NE(box, nullptr);
    // The dialog is built hidden and waits for the first event.
    EXPECT_FALSE(Driver().IsShown(kShown));
    Raise(std::make_shared<MessageBoxUIModel>());
    EXPECT_TRUE(Driver().IsShown(kShown));
    EXPECT_EQ(Read("MessageBoxUI/ContentShow/TextTitle"), "提示");
    EXPECT_EQ(Read("MessageBoxUI/ContentShow/TextDes"), "");
    EXPECT_EQ(Read("MessageBoxUI/ContentShow/BtnGet/TextGet"), "确定");
    EXPECT_EQ(Read("MessageBoxUI/ContentShow/BtnCancel/TextCancel"), "取消");
    EXPECT_TRUE(Driver().IsShown(kCancel));
    EXPECT_TRUE(Driver().IsShown(kClose));
}

TEST_F(Dialog, EachButtonHidesTheDialogBeforeItsCallbackRuns) {
    struct Case {
        const char* button;
        bool hideOthers;
        // The OK case also hides the other two buttons; the cancel and close cases need them
        // visible. Both of these run CloseCallback.
        const char* ran;
    } cases[] = {{kOK, true, "a.ok"}, {kCancel, false, "a.close"}, {kClose, false, "a.close"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        journal.clear();
        auto model = Model("a");
        model->IsHideClose = model->IsHideCancel = c.hideOthers;
        // What the callback sees of the dialog: hidden already.
        const auto ok = model->OKCallback;
        const auto close = model->CloseCallback;
        // The wrapper calls the copy taken above; calling model->OKCallback here would call the
        // wrapper itself without end. The other captures are references, which holds because the
        // press comes within the same turn of the loop.
        model->OKCallback = [&, ok] { journal.push_back(Driver().IsShown(kShown) ? "shown" : "hidden"); ok(); };
        model->CloseCallback = [&, close] { journal.push_back(Driver().IsShown(kShown) ? "shown" : "hidden"); close(); };
        Raise(model);
        EXPECT_EQ(Driver().IsShown(kCancel), !c.hideOthers);
        EXPECT_EQ(Driver().IsShown(kClose), !c.hideOthers);
        ASSERT_TRUE(Driver().Press(c.button));
        // "hidden" has to come first: the dialog was already gone when the callback looked.
        EXPECT_EQ(journal, (std::vector<std::string>{"hidden", c.ran}));
        EXPECT_TRUE(SoundAsked(Texts::SoundPathBtnNormal));
    }
}

TEST_F(Dialog, ACallbackMayRaiseTheNextDialog) {
    auto first = Model("first");
    // Raised from inside the first dialog's callback. If hiding came after the callback, it would
    // take the second dialog away as well.
    first->OKCallback = [this] { Raise(Model("second")); };
    Raise(first);
    ASSERT_TRUE(Driver().Press(kOK));
    EXPECT_TRUE(Driver().IsShown(kShown));
    EXPECT_EQ(Read("MessageBoxUI/ContentShow/TextDes"), "second");
    ASSERT_TRUE(Driver().Press(kOK));
    // There is no "first.ok", because that callback was replaced by the one that raises the second
    // dialog.
    EXPECT_EQ(journal, std::vector<std::string>{"second.ok"});
    EXPECT_FALSE(Driver().IsShown(kShown));
}

// A dialog raised over another answers first; the covered one comes back and its answer still runs
// (a report's retry that a notice covered is not left waiting for ever).
TEST_F(Dialog, ASecondDialogAnswersFirstAndTheCoveredOneComesBack) {
    Raise(Model("retry"));
    Raise(Model("notice"));
    // The later dialog lies on top while the first waits beneath it, so the answers come in the
    // reverse order of raising.
    EXPECT_EQ(Read("MessageBoxUI/ContentShow/TextDes"), "notice");
    ASSERT_TRUE(Driver().Press(kOK));
    EXPECT_EQ(journal, std::vector<std::string>{"notice.ok"});
    EXPECT_TRUE(Driver().IsShown(kShown));
    EXPECT_EQ(Read("MessageBoxUI/ContentShow/TextDes"), "retry");
    ASSERT_TRUE(Driver().Press(kCancel));
    EXPECT_EQ(journal, (std::vector<std::string>{"notice.ok", "retry.close"}));
    EXPECT_FALSE(Driver().IsShown(kShown));
    // Nothing is left waiting once both have been answered.
    EXPECT_EQ(box->PendingCount(), 0u);
}

TEST_F(Dialog, TheSameModelRaisedAgainIsShownOnce) {
    auto model = Model("a");
    Raise(model);
    // Raising a model that is already showing must not queue it again, or one press would bring it
    // back for a second answer.
    Raise(model);
    ASSERT_TRUE(Driver().Press(kOK));
    EXPECT_EQ(journal, std::vector<std::string>{"a.ok"});
    EXPECT_FALSE(Driver().IsShown(kShown));
}

TEST_F(Dialog, RaisedWithFalseItHidesAndRunsNothing) {
    Raise(Model("a"));
    // Hiding by event isn't an answer, so neither callback may run, not even in the frames after.
    Raise(nullptr, false);
    EXPECT_FALSE(Driver().IsShown(kShown));
    Frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Dialog, OneDestroyedNoLongerHearsTheEvent) {
    engine::Object::Destroy(box->gameObject());
    // A frame passes after Destroy, and only then is the event raised. Nobody must answer it, and
    // no listener may remain under the box's address.
    Frames(1);
    Raise(Model("a"));
    EXPECT_EQ(EventDispatcher::ListenerCount(box), 0u);
}

// The simple box has its own event and model type, so it is driven apart from the dialog above.
class SimpleBox : public WidgetTest {
protected:
    SimpleBox() {
        box = MessageBox::CreateLayout(canvas);
        Frames(1);
    }
    void Raise(bool show, const std::string& content = {}) {
        auto model = std::make_shared<MessageBoxModel>();
        // Differs from the title expected on screen, which shows that the box keeps its own title
        // and takes only the content from the model.
        model->Title = "ignored";
        model->Content = content;
        model->OKCallback = [this] { journal.push_back("ok"); };
        model->CloseCallback = [this] { journal.push_back("close"); };
        EventDispatcher::TriggerEvent(Texts::EventShowMessageBox, show, model);
    }
    MessageBox* box = nullptr;
    std::vector<std::string> journal;
};

TEST_F(SimpleBox, OkRunsAndStaysOpenCloseHidesAndRuns) {
    ASSERT_NE(box, nullptr);
    Raise(true, "text");
    EXPECT_EQ(Read("MessageBox/MessageBoxPanel/TextTitle"), "提示");
    EXPECT_EQ(Read("MessageBox/MessageBoxPanel/TextContent"), "text");
    EXPECT_EQ(Read("MessageBox/MessageBoxPanel/BtnOK/TextOK"), "确定");
    ASSERT_TRUE(Driver().Press("MessageBox/MessageBoxPanel/BtnOK"));
    // Unlike the two-button dialog, this box runs its OK callback and stays open; only the close
    // button or an event with false hides it.
    EXPECT_TRUE(Driver().IsShown("MessageBox/MessageBoxPanel"));
    ASSERT_TRUE(Driver().Press("MessageBox/MessageBoxPanel/BtnClose"));
    EXPECT_FALSE(Driver().IsShown("MessageBox/MessageBoxPanel"));
    EXPECT_EQ(journal, (std::vector<std::string>{"ok", "close"}));
    // Closing asks for the back sound, where the dialog's buttons ask for the normal one.
    EXPECT_TRUE(SoundAsked(Texts::SoundPathBtnBack));
    Raise(true);
    // The same event with false hides the box even though a model comes with it.
    Raise(false);
    EXPECT_FALSE(Driver().IsShown("MessageBox/MessageBoxPanel"));
}

}  // namespace
}  // namespace widgettest
