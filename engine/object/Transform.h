#pragma once
// Placement of a GameObject (local position, rotation, scale) and its place in the hierarchy.
// World position and rotation are composed through the parent chain when read, and kept until this
// transform or one of its ancestors changes. A change marks only the changed transform: a kept
// value below it is found stale by the change stamps up its chain when next read.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>

#include "engine/base/MainThread.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

enum class Space { World, Self };

// Aligned to a cache line, so that the lines its fields are grouped by are the lines it takes.
class alignas(64) Transform final : public Component {
public:
    // Hierarchy
    Transform* parent() const;
    // Moves under `parent` (nullptr: a root of the object's scene). With worldPositionStays the world
    // placement is kept, else the local one. Refused for a parent inside this object's own subtree.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names ("a/b/c"); inactive children count.
    Transform* Find(std::string_view path) const;
    // This transform, or the first of its descendants (depth first, in sibling order), whose object
    // has that name; inactive ones count.
    Transform* FindInSubtree(std::string_view name) const;
    // True for this transform itself and for any of its descendants.
    bool IsChildOf(const Transform* ancestor) const;

    // Local placement
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        AssertMainThread();
        localPosition_ = position;
        // Its own world rotation does not hang on its own position.
        Touch(kRotationCached);
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) {
        AssertMainThread();
        localRotation_ = rotation.normalized();
        Touch(kPositionCached);
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        AssertMainThread();
        localScale_ = scale;
        Touch(kPositionCached | kRotationCached);
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 euler) { SetLocalRotation(Quaternion::Euler(euler)); }
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // Grows with every change of any transform's placement or parent (main thread); a service that
    // mirrors transforms skips its walk while it stands still.
    static std::uint64_t ChangeCount() { return changeCount_; }
    // Grows only with changes of watched transforms: those a mirroring service marked because it
    // reads them (a collider's transform and its ancestors), so others moving cost it no walk.
    static std::uint64_t WatchedChangeCount() { return watchedChangeCount_; }
    // The watched transform of the change that WatchedChangeCount() stood at before it, for the
    // last kWatchedLog changes; to be compared only, since it may be gone since.
    static constexpr std::uint64_t kWatchedLog = 4096;
    static const Transform* WatchedMoved(std::uint64_t change) { return watchedLog_[change % kWatchedLog]; }
    void Watch() const { watched_ = true; }
    // Change notices, for a listener that would otherwise read transforms only to see whether they
    // changed (an animator's bones). The listener takes a word (never 0); each transform it hooks sets
    // its bit in that word at every change of its placement or parent. A transform serves one word
    // at a time: HookNotice refuses, hooking nothing, while another taken word or another bit of the
    // same word holds it, and a released word's transforms may be hooked anew. Main thread only.
    static std::uint32_t TakeNoticeWord();
    static void ReleaseNoticeWord(std::uint32_t word);
    static std::uint32_t& NoticeBits(std::uint32_t word) { return noticeBits_[word]; }
    bool HookNotice(std::uint32_t word, int bit) const;
    // Drops the hook when it is this word's.
    void UnhookNotice(std::uint32_t word) const;
    // The change count at this transform's last change of placement or parent.
    std::uint64_t changeStamp() const { return changeStamp_; }
    // Set by any change of this transform's placement or parent, or of an ancestor's; only the
    // owner clears it. New transforms start with it set.
    bool hasChanged() const;
    void SetHasChanged(bool changed);

    // World placement
    Vector3 position() const {
        if (!(cached_ & kPositionCached) || !ChainStillSince(positionAt_)) ComposePosition();
        return worldPosition_;
    }
    void SetPosition(Vector3 position);
    // SetPosition, answering what position() reads right after it: the value the setting kept, when
    // it kept one, without the walk up the chain (nothing can have changed since).
    Vector3 SetPositionAndRead(Vector3 position);
    // position() and rotation() as the two reads give them, with one walk up the chain when both are kept.
    void WorldPose(Vector3& position, Quaternion& rotation) const {
        constexpr std::uint8_t both = kPositionCached | kRotationCached;
        if ((cached_ & both) == both && ChainStillSince(positionAt_ < rotationAt_ ? positionAt_ : rotationAt_)) {
            position = worldPosition_;
            rotation = worldRotation_;
            return;
        }
        position = this->position();
        rotation = this->rotation();
    }
    Quaternion rotation() const {
        if (!(cached_ & kRotationCached) || !ChainStillSince(rotationAt_)) ComposeRotation();
        return worldRotation_;
    }
    void SetRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 euler) { SetRotation(Quaternion::Euler(euler)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // The scales multiplied down the chain (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;

    // World axes of this transform
    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }
    void SetRight(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::right, direction)); }
    void SetUp(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::up, direction)); }

    // Local space to world space and back. Points take position, rotation and scale; vectors
    // rotation and scale; directions rotation only.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const {
        return Quaternion::Inverse(rotation()) * direction;
    }

    // Motion
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    // Turns forward towards the point, with up leaning towards worldUp.
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up);

    // From the objects' pool of blocks, cache-line aligned (see ObjectBlocks.h).
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept;

private:
    friend class GameObject;
    friend class Object;

    Transform() = default;
    Transform(const Transform&) = delete;
    void Turn(Quaternion turn, Space relativeTo);
    // SetPosition's body: true when it kept the new world position, which it then leaves in `world`.
    inline bool SetPositionKeeping(Vector3 position, Vector3& world);
    // SetPositionAndRead for any other transform: apart, so that the usual case takes no frame.
    [[gnu::noinline]] Vector3 SetPositionAndReadApart(Vector3 position);
    static const GameObject* FindNamed(const GameObject& at, std::string_view name);
    // `keep`: the kept world values of this transform that the change leaves as they are. The
    // parent link outlives moves; only a reparenting forgets it. `changes`: how many changes in a row
    // this stands for, as many calls would count and log them.
    void Touch(std::uint8_t keep = 0, int changes = 1) {
        changeCount_ += static_cast<std::uint64_t>(changes);
        changeStamp_ = changeCount_;
        if (watched_) {
            for (int i = 0; i < changes; ++i) watchedLog_[watchedChangeCount_++ % kWatchedLog] = this;
        }
        if (notice_) noticeBits_[notice_ >> kNoticeBitWidth] |= std::uint32_t{1} << (notice_ & kNoticeBitMask);
        cached_ &= keep | kParentKnown;
    }
    // No ancestor changed after `stamp` (the change count when a kept value was composed). It goes
    // through the parents the composing found: a link whose parent has changed since is stamped
    // after `stamp`, and the walk stops there.
    bool ChainStillSince(std::uint64_t stamp) const {
        for (const Transform* t = up_; t; t = t->up_) {
            if (t->changeStamp_ > stamp) return false;
        }
        return true;
    }
    // The parent, read without its object once a composing through this transform found it in its
    // scene (a parent changes only by SetParent, which forgets the link, or before the object is in
    // a scene).
    const Transform* KnownParent() const { return (cached_ & kParentKnown) ? up_ : ObjectParent(); }
    Transform* ObjectParent() const;
    // KnownParent, keeping the link when the object is in its scene.
    const Transform* Up() const;
    // Fill the kept world values, stamped with the change count.
    void ComposePosition() const;
    void ComposeRotation() const;
    // World position, rotation and lossy scale as those three reads give them, in one walk when not kept.
    void WorldPlacement(Vector3& position, Quaternion& rotation, Vector3& scale) const;

    static constexpr std::uint8_t kPositionCached = 1;
    static constexpr std::uint8_t kRotationCached = 2;
    static constexpr std::uint8_t kParentKnown = 4;

    static inline std::uint64_t changeCount_ = 0;
    static inline std::uint64_t watchedChangeCount_ = 0;
    static inline const Transform* watchedLog_[kWatchedLog] = {};
    // The notice words by number (0 unused); moves only when a word is taken.
    static inline std::uint32_t* noticeBits_ = nullptr;
    static constexpr std::uint32_t kNoticeBitWidth = 5;
    static constexpr std::uint32_t kNoticeBitMask = 31;
    // A read of a kept world position and a walk up the chain need only the fields from here to
    // worldPosition_: they share one cache line, the transform's second; the kept rotation and the
    // local placement fill the third.
    // Which kept world values this transform's own changes have left current (an ancestor's change
    // after the value's stamp makes it stale too), and whether up_ is the parent.
    mutable std::uint8_t cached_ = 0;
    mutable bool watched_ = false;
    // The hooked notice: word << kNoticeBitWidth | bit, 0 for none. Touch reads it beside the stamp.
    mutable std::uint32_t notice_ = 0;
    // The parent as the last composing through this transform found it; while kParentKnown is set
    // it is still the parent. Without the flag it may be stale, but then a kept value below that
    // walks through here is found stale by this transform's stamp before the link is followed.
    mutable const Transform* up_ = nullptr;
    // The change count at this transform's last change.
    std::uint64_t changeStamp_ = ++changeCount_;
    mutable std::uint64_t positionAt_ = 0;
    mutable std::uint64_t rotationAt_ = 0;
    mutable Vector3 worldPosition_;
    alignas(16) mutable Quaternion worldRotation_ = Quaternion::identity;
    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    // The change count when its flag was last cleared.
    std::uint64_t clearedStamp_ = 0;
};

}  // namespace engine
