#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Object;
using Journal = std::vector<std::string>;

using Lifecycle = RuntimeTest;

TEST_F(Lifecycle, ObjectMadeBeforeTheFrameRunsInEngineOrder) {
    GameObject* object = GameObject::Create("hero");
    object->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    journal.clear();
    runtime->time().fixedDeltaTime = 0.05f;
    Frames(1, 0.1f);
    EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    journal.clear();
    Frames(1, 0.04f);  // less than a fixed step: no FixedUpdate, and Start only once
    EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate"}));
}

// Made during Update: wakes at once, starts on the next frame.
class Spawner : public engine::MonoBehaviour {
public:
    explicit Spawner(Journal* journal) : journal_(journal) {}

protected:
    void Update() override {
        if (spawned_) return;
        spawned_ = true;
        GameObject::Create("late")->AddComponent<Recorder>(journal_, "late");
    }

private:
    Journal* journal_;
    bool spawned_ = false;
};

TEST_F(Lifecycle, ObjectMadeDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>(&journal);
    runtime->time().fixedDeltaTime = 1.0f;
    Frames(1);
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledScriptWakesButStartsOnlyWhenEnabled) {
    GameObject* object = GameObject::Create("o");
    object->SetActive(false);
    auto* script = object->AddComponent<Recorder>(&journal, "a");
    EXPECT_TRUE(journal.empty());  // inactive object: not even Awake
    script->SetEnabled(false);
    object->SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.Awake"}));
    Frames(2);
    EXPECT_EQ(journal, (Journal{"a.Awake"}));
    script->SetEnabled(true);
    runtime->time().fixedDeltaTime = 1.0f;
    Frames(1);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// Has only an after-frame call; in its Update slot it may switch another script off.
class LateOnly : public engine::MonoBehaviour {
public:
    LateOnly(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    engine::Behaviour* switchOff = nullptr;

protected:
    void LateUpdate() override {
        journal_->push_back(tag_ + ".LateUpdate");
        if (switchOff) std::exchange(switchOff, nullptr)->SetEnabled(false);
    }

private:
    Journal* journal_;
    std::string tag_;
};

// Each per-frame call reaches the scripts that have it in the order they went live, through
// scripts switched off and on, off during a pass, and the squeezes between frames.
TEST_F(Lifecycle, PerFrameCallsKeepGoLiveOrderThroughDisablesAndSqueezes) {
    runtime->time().fixedDeltaTime = 1.0f;
    auto* a = GameObject::Create("a")->AddComponent<Recorder>(&journal, "a");
    auto* b = GameObject::Create("b")->AddComponent<LateOnly>(&journal, "b");
    auto* c = GameObject::Create("c")->AddComponent<Recorder>(&journal, "c");
    auto* d = GameObject::Create("d")->AddComponent<Recorder>(&journal, "d");
    const auto frame = [&] {
        journal.clear();
        Frames(1);
        Journal calls;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(calls),
                     [](const std::string& line) { return line.ends_with("Update"); });
        return calls;
    };
    frame();
    EXPECT_EQ(frame(), (Journal{"a.Update", "c.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
                                "d.LateUpdate"}));
    c->SetEnabled(false);
    EXPECT_EQ(frame(), (Journal{"a.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate"}));
    c->SetEnabled(true);
    EXPECT_EQ(frame(), (Journal{"a.Update", "d.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate",
                                "c.LateUpdate"}));
    // After the squeeze, switching one off must stop that one and no other.
    a->SetEnabled(false);
    EXPECT_EQ(frame(), (Journal{"d.Update", "c.Update", "b.LateUpdate", "d.LateUpdate", "c.LateUpdate"}));
    // Switched off by an earlier script of the same pass: not called in it.
    b->switchOff = d;
    EXPECT_EQ(frame(), (Journal{"d.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}));
    b->SetEnabled(false);
    b->SetEnabled(true);
    d->SetEnabled(true);
    EXPECT_EQ(frame(), (Journal{"c.Update", "d.Update", "c.LateUpdate", "b.LateUpdate", "d.LateUpdate"}));
}

// Sleeps after every Update; whoever holds it may wake it, and it may wake another in its Update.
class Sleeper : public engine::MonoBehaviour {
public:
    Sleeper(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void Wake() { WakeUpdate(); }
    Sleeper* wakes = nullptr;

protected:
    void Update() override {
        journal_->push_back(tag_ + ".Update");
        if (wakes) std::exchange(wakes, nullptr)->Wake();
        SleepUpdate();
    }
    void LateUpdate() override { journal_->push_back(tag_ + ".LateUpdate"); }

private:
    Journal* journal_;
    std::string tag_;
};

// A sleeping script is passed over in Update (its other calls go on) and comes back in its own place
// when woken, when it goes live again or starts again; one woken earlier in a pass is called in it.
TEST_F(Lifecycle, SleepingScriptsArePassedOverUntilWokenAndKeepTheirPlace) {
    runtime->time().fixedDeltaTime = 1.0f;
    auto* a = GameObject::Create("a")->AddComponent<Sleeper>(&journal, "a");
    auto* b = GameObject::Create("b")->AddComponent<Sleeper>(&journal, "b");
    GameObject::Create("c")->AddComponent<Recorder>(&journal, "c");
    const auto updates = [&] {
        journal.clear();
        Frames(1);
        Journal calls;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(calls),
                     [](const std::string& line) { return line.ends_with(".Update"); });
        return calls;
    };
    EXPECT_EQ(updates(), (Journal{"a.Update", "b.Update", "c.Update"}));
    EXPECT_EQ(updates(), (Journal{"c.Update"}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.LateUpdate"), 1);
    b->Wake();
    EXPECT_EQ(updates(), (Journal{"b.Update", "c.Update"}));
    a->Wake();
    a->wakes = b;
    EXPECT_EQ(updates(), (Journal{"a.Update", "b.Update", "c.Update"}));
    // Woken by a later script of the pass: next frame.
    b->Wake();
    b->wakes = a;
    EXPECT_EQ(updates(), (Journal{"b.Update", "c.Update"}));
    EXPECT_EQ(updates(), (Journal{"a.Update", "c.Update"}));
    a->SetEnabled(false);
    a->SetEnabled(true);
    b->StartAgain();
    EXPECT_EQ(updates(), (Journal{"b.Update", "c.Update", "a.Update"}));
    EXPECT_EQ(updates(), (Journal{"c.Update"}));
}

// A pooled script made new again starts again before its next Update, once, whether it was asked
// while parked (inactive) or while live.
TEST_F(Lifecycle, StartAgainRunsStartOnceBeforeTheNextUpdate) {
    runtime->time().fixedDeltaTime = 1.0f;
    for (const bool parked : {true, false}) {
        SCOPED_TRACE(parked ? "parked" : "live");
        GameObject* object = GameObject::Create("pooled");
        auto* script = object->AddComponent<Recorder>(&journal, "a");
        Frames(1);
        journal.clear();
        if (parked) object->SetActive(false);
        script->StartAgain();
        Frames(1);
        if (parked) {
            EXPECT_EQ(journal, (Journal{"a.OnDisable"}));  // nothing runs while parked
            journal.clear();
            object->SetActive(true);
            Frames(1);
            EXPECT_EQ(journal, (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
        } else {
            EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
        }
        journal.clear();
        Frames(1);
        EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate"}));
        Object::DestroyImmediate(object);
        journal.clear();
    }
}

TEST_F(Lifecycle, ActivationTellsParentsFirstAndDeactivationChildrenFirst) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    parent->SetActive(false);
    parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    journal.clear();
    parent->SetActive(false);
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "p.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(Lifecycle, DestroyDisablesThenDestroysAtTheEndOfTheFrame) {
    GameObject* object = GameObject::Create("o");
    object->AddComponent<Recorder>(&journal, "a");
    Frames(1);
    journal.clear();
    engine::Ref<GameObject> ref(object);
    Object::Destroy(object);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(object->IsDestroyed());
    EXPECT_FALSE(engine::IsAlive(object));
    runtime->time().fixedDeltaTime = 1.0f;
    Frames(1);
    EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ApplicationEventsReachLiveScripts) {
    GameObject::Create("on")->AddComponent<Recorder>(&journal, "on");
    GameObject::Create("off")->AddComponent<Recorder>(&journal, "off")->SetEnabled(false);
    journal.clear();
    runtime->SetPaused(true);
    runtime->SetPaused(true);  // no change, no call
    runtime->SetFocused(false);
    runtime->Quit();
    EXPECT_EQ(journal, (Journal{"on.Pause", "on.Blur", "on.Quit"}));
    EXPECT_TRUE(runtime->quitRequested());
}

TEST_F(Lifecycle, RuntimeTeardownDestroysEverythingWithCallbacks) {
    GameObject::Create("o")->AddComponent<Recorder>(&journal, "a");
    journal.clear();
    runtime.reset();
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnDestroy"}));
}

// A throwing callback is logged and the frame goes on.
class Thrower : public engine::MonoBehaviour {
protected:
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST_F(Lifecycle, ThrowingCallbackIsLoggedAndOthersStillRun) {
    // Throwers first, between and last: every other script of the pass still runs, in order.
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>(&journal, "a");
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>(&journal, "b");
    GameObject::Create("bad")->AddComponent<Thrower>();
    runtime->time().fixedDeltaTime = 1.0f;
    Frames(1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception, "update failed"), 4);
    Journal updates;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(updates),
                 [](const std::string& line) { return line.ends_with(".Update"); });
    EXPECT_EQ(updates, (Journal{"a.Update", "b.Update"}));
}

// A final script whose Update and LateUpdate the runtime calls directly (the call notes "direct" first);
// its FixedUpdate stays virtual. It may throw or sleep in its Update.
class Direct final : public engine::MonoBehaviour {
public:
    Direct(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {
        UseDirectCalls<Direct>({.update = &CallUpdate, .lateUpdate = &CallLateUpdate});
    }
    Direct(const Direct& other) = default;
    bool throws = false;
    bool sleeps = false;
    void Wake() { WakeUpdate(); }

protected:
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (sleeps) SleepUpdate();
        if (throws) throw std::runtime_error("direct failed");
    }
    void LateUpdate() override { Note("LateUpdate"); }

private:
    static void CallUpdate(engine::MonoBehaviour& script) {
        static_cast<Direct&>(script).Note("direct");
        static_cast<Direct&>(script).Direct::Update();
    }
    static void CallLateUpdate(engine::MonoBehaviour& script) {
        static_cast<Direct&>(script).Note("direct");
        static_cast<Direct&>(script).Direct::LateUpdate();
    }
    void Note(const char* hook) { journal_->push_back(tag_ + "." + hook); }
    Journal* journal_;
    std::string tag_;
};

// A second kind of direct calls, so that a walk reaching the wrong kind's calls shows.
class OtherDirect final : public engine::MonoBehaviour {
public:
    explicit OtherDirect(Journal* journal) : journal_(journal) { UseDirectCalls<OtherDirect>({.update = &CallUpdate}); }

protected:
    void Update() override { journal_->push_back("o.Update"); }
    void LateUpdate() override { journal_->push_back("o.LateUpdate"); }

private:
    static void CallUpdate(engine::MonoBehaviour& script) {
        static_cast<OtherDirect&>(script).journal_->push_back("o.direct");
        static_cast<OtherDirect&>(script).OtherDirect::Update();
    }
    Journal* journal_;
};

// Direct calls keep every rule of the virtual ones: engine order among other scripts, the calls not
// given going through the virtual ones, a throw logged with the pass going on, sleeping and waking, and
// a copy made by Instantiate calling directly too.
TEST_F(Lifecycle, DirectFrameCallsKeepTheOrderAndRulesOfVirtualOnes) {
    runtime->time().fixedDeltaTime = 0.1f;
    auto* a = GameObject::Create("a")->AddComponent<Direct>(&journal, "a");
    GameObject::Create("b")->AddComponent<Recorder>(&journal, "b");
    GameObject::Create("o")->AddComponent<OtherDirect>(&journal);
    Frames(1);
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "b.FixedUpdate", "a.direct", "a.Update", "b.Update", "o.direct",
                                "o.Update", "a.direct", "a.LateUpdate", "b.LateUpdate", "o.LateUpdate"}));

    // The copy (tagged as its original) throws and sleeps too: it joins the lists last.
    a->throws = true;
    a->sleeps = true;
    Object::Instantiate(a->gameObject());
    const auto frame = [&] {
        journal.clear();
        Frames(1);
        Journal calls;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(calls),
                     [](const std::string& line) { return !line.ends_with("FixedUpdate"); });
        return calls;
    };
    EXPECT_EQ(frame(), (Journal{"a.direct", "a.Update", "b.Update", "o.direct", "o.Update", "a.direct", "a.Update",
                                "a.direct", "a.LateUpdate", "b.LateUpdate", "o.LateUpdate", "a.direct", "a.LateUpdate"}));
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception, "direct failed"), 2);
    EXPECT_EQ(frame(), (Journal{"b.Update", "o.direct", "o.Update", "a.direct", "a.LateUpdate", "b.LateUpdate",
                                "o.LateUpdate", "a.direct", "a.LateUpdate"}));
    // Woken, the original alone comes back.
    a->throws = false;
    a->Wake();
    const Journal woken = frame();
    EXPECT_EQ(std::count(woken.begin(), woken.end(), "a.Update"), 1);
}

// A recorder whose enable or disable hook also changes the object it sits on.
class Meddler : public Recorder {
public:
    Meddler(std::vector<std::string>* journal, std::string tag, std::function<void()> meddle, bool onEnable)
        : Recorder(journal, std::move(tag)), meddle_(std::move(meddle)), onEnable_(onEnable) {}

protected:
    void OnEnable() override {
        Recorder::OnEnable();
        if (onEnable_ && meddle_) std::exchange(meddle_, nullptr)();
    }
    void OnDisable() override {
        Recorder::OnDisable();
        if (!onEnable_ && meddle_) std::exchange(meddle_, nullptr)();
    }

private:
    std::function<void()> meddle_;
    bool onEnable_;
};

TEST_F(Lifecycle, SwitchingReachesEveryoneOnceWhenCallbacksChangeTheLists) {
    // Lists changed under the walk that switches them: what was there and stayed is switched once,
    // in order; what was taken out goes with its own hooks; what came in was switched by its arrival.
    struct Case {
        const char* name;
        bool activate;
        // Builds the object's contents on `object` (inactive when activating, else live) and returns
        // the journal expected once the object is switched.
        std::function<Journal(GameObject* object, Journal* journal)> build;
    };
    const Case cases[] = {
        {"an enabling hook destroys an earlier component and adds one", true,
         [](GameObject* object, Journal* j) {
             auto* a = object->AddComponent<Recorder>(j, "a");
             object->AddComponent<Meddler>(j, "m", [=] {
                 Object::DestroyImmediate(a);
                 object->AddComponent<Recorder>(j, "new");
             }, true);
             object->AddComponent<Recorder>(j, "b");
             return Journal{"a.Awake", "a.OnEnable", "m.Awake", "m.OnEnable", "a.OnDisable", "a.OnDestroy",
                            "new.Awake", "new.OnEnable", "b.Awake", "b.OnEnable"};
         }},
        {"a disabling hook destroys an earlier component", false,
         [](GameObject* object, Journal* j) {
             auto* a = object->AddComponent<Recorder>(j, "a");
             object->AddComponent<Meddler>(j, "m", [=] { Object::DestroyImmediate(a); }, false);
             object->AddComponent<Recorder>(j, "b");
             return Journal{"b.OnDisable", "m.OnDisable", "a.OnDisable", "a.OnDestroy"};
         }},
        {"an enabling child destroys an earlier sibling and makes one", true,
         [](GameObject* object, Journal* j) {
             GameObject* first = GameObject::Create("c1", object->transform());
             first->AddComponent<Recorder>(j, "c1");
             GameObject::Create("c2", object->transform())->AddComponent<Meddler>(j, "c2", [=] {
                 Object::DestroyImmediate(first);
                 GameObject::Create("c4", object->transform())->AddComponent<Recorder>(j, "c4");
             }, true);
             GameObject::Create("c3", object->transform())->AddComponent<Recorder>(j, "c3");
             return Journal{"c1.Awake", "c1.OnEnable", "c2.Awake", "c2.OnEnable", "c1.OnDisable", "c1.OnDestroy",
                            "c4.Awake", "c4.OnEnable", "c3.Awake", "c3.OnEnable"};
         }},
        {"a disabling child moves a sibling away", false,
         [](GameObject* object, Journal* j) {
             GameObject::Create("c1", object->transform())->AddComponent<Recorder>(j, "c1");
             GameObject* second = GameObject::Create("c2", object->transform());
             second->AddComponent<Recorder>(j, "c2");
             GameObject::Create("c3", object->transform())
                 ->AddComponent<Meddler>(j, "c3", [=] { second->transform()->SetParent(nullptr); }, false);
             return Journal{"c3.OnDisable", "c1.OnDisable"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject* object = GameObject::Create("o");
        if (c.activate) object->SetActive(false);
        const Journal expected = c.build(object, &journal);
        if (!c.activate) journal.clear();
        object->SetActive(c.activate);
        EXPECT_EQ(journal, expected);
    }
}

TEST_F(Lifecycle, SwitchingOffGoesOnOrStopsRightWhenAHookDeletesSomething) {
    // A disabling hook on `m` deletes something, here or elsewhere. What is left keeps being switched
    // off and leaves the frame loop; what was deleted is not touched again.
    struct Case {
        const char* name;
        const char* deleted;  // x (unrelated), m (the hook's own script), c (a child already off), o
        Journal switching;
        Journal nextFrame;
    };
    const Case cases[] = {
        {"an unrelated object", "x", {"c.OnDisable", "b.OnDisable", "m.OnDisable", "x.OnDisable", "x.OnDestroy",
                                      "a.OnDisable"}, {}},
        {"the hook's own script", "m", {"c.OnDisable", "b.OnDisable", "m.OnDisable", "m.OnDestroy", "a.OnDisable"},
         {"x.Update", "x.LateUpdate"}},
        {"a child switched off before", "c", {"c.OnDisable", "b.OnDisable", "m.OnDisable", "c.OnDestroy",
                                              "a.OnDisable"}, {"x.Update", "x.LateUpdate"}},
        {"the object being switched off", "o", {"c.OnDisable", "b.OnDisable", "m.OnDisable", "c.OnDestroy",
                                                "b.OnDestroy", "m.OnDestroy", "a.OnDestroy"},
         {"x.Update", "x.LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* other = GameObject::Create("x");
        other->AddComponent<Recorder>(&journal, "x");
        GameObject* object = GameObject::Create("o");
        object->AddComponent<Recorder>(&journal, "a");
        GameObject* child = GameObject::Create("c", object->transform());
        child->AddComponent<Recorder>(&journal, "c");
        engine::Object* victim = nullptr;
        const std::string deleted = c.deleted;
        auto* meddler = object->AddComponent<Meddler>(&journal, "m", [&] { Object::DestroyImmediate(victim); }, false);
        object->AddComponent<Recorder>(&journal, "b");
        victim = deleted == "x" ? static_cast<engine::Object*>(other)
                 : deleted == "m" ? static_cast<engine::Object*>(meddler)
                 : deleted == "c" ? static_cast<engine::Object*>(child)
                                  : static_cast<engine::Object*>(object);
        Frames(1);
        journal.clear();
        engine::Ref<GameObject> kept(object);
        object->SetActive(false);
        EXPECT_EQ(journal, c.switching);
        journal.clear();
        Frames(1);
        Journal calls;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(calls),
                     [](const std::string& line) { return !line.ends_with("FixedUpdate"); });
        EXPECT_EQ(calls, c.nextFrame);
        if (GameObject* left = kept.Get()) Object::DestroyImmediate(left);
        if (deleted != "x") Object::DestroyImmediate(other);
        journal.clear();
    }
}

}  // namespace
}  // namespace enginetest
