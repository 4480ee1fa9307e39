#include "engine/object/Transform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectBlocks.h"
#include "engine/object/Scene.h"

namespace engine {
namespace {

float SafeInverse(float value) { return value == 0.0f ? 0.0f : 1.0f / value; }

Vector3 InverseScale(Vector3 scale) { return {SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z)}; }

// Exactly a scale of one on every axis. One is equal only to its own bits, so they are compared
// instead of the floats.
bool IsOne(const Vector3& scale) {
    // x and y as one word (y high), then z: two integer loads instead of three float ones.
    std::uint64_t xy;
    std::memcpy(&xy, &scale.x, sizeof xy);
    constexpr std::uint32_t kOne = 0x3f800000u;
    constexpr std::uint64_t kOnes = std::uint64_t{kOne} << 32 | kOne;
    return ((xy ^ kOnes) | (std::bit_cast<std::uint32_t>(scale.z) ^ kOne)) == 0;
}

// Exactly no turn: pooled and grouped objects sit under such parents, whose turn can be skipped.
// On the bits, as the float compares answer: a zero of either sign, and a w of exactly one.
bool IsIdentity(const Quaternion& q) {
    // Two words: x and y, then z and w (w high); the sign bits of x, y and z are let through.
    const auto halves = std::bit_cast<std::array<std::uint64_t, 2>>(q);
    return ((halves[0] & 0x7fffffff7fffffffull) | ((halves[1] ^ 0x3f80000000000000ull) & 0xffffffff7fffffffull)) == 0;
}

// The notice words and which are taken; never freed, as listeners may outlive static destruction.
struct NoticeWords {
    std::vector<std::uint32_t> bits{0};
    std::vector<bool> taken{true};
    std::vector<std::uint32_t> released;
};
NoticeWords& Notices() {
    static auto* words = new NoticeWords;
    return *words;
}

// A root at +0 everywhere, unturned and unscaled: taking a point or a scale into it changes no bit.
bool IsPlainRoot(const Transform& t) {
    const Vector3 p = t.localPosition();
    const Vector3 s = t.localScale();
    const auto plusZero = [](float v) { return v == 0.0f && !std::signbit(v); };
    return !t.parent() && plusZero(p.x) && plusZero(p.y) && plusZero(p.z) && IsIdentity(t.localRotation()) &&
           s.x == 1.0f && s.y == 1.0f && s.z == 1.0f;
}

// IsPlainRoot's placement test on the bits alone (+0, no turn with every zero +0, one): a few compares.
bool PlainBits(const Vector3& p, const Quaternion& r, const Vector3& s) {
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    constexpr std::uint32_t kOne = 0x3f800000u;
    return ((bits(p.x) | bits(p.y) | bits(p.z) | bits(r.x) | bits(r.y) | bits(r.z)) |
            (bits(r.w) ^ kOne) | (bits(s.x) ^ kOne) | (bits(s.y) ^ kOne) | (bits(s.z) ^ kOne)) == 0;
}

}  // namespace

void* Transform::operator new(std::size_t size, std::align_val_t alignment) {
    return detail::TakeObjectBlock(size, static_cast<std::size_t>(alignment));
}

void Transform::operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept {
    detail::GiveObjectBlock(memory, size, static_cast<std::size_t>(alignment));
}

std::uint32_t Transform::TakeNoticeWord() {
    AssertMainThread();
    NoticeWords& words = Notices();
    std::uint32_t word = 0;
    if (!words.released.empty()) {
        word = words.released.back();
        words.released.pop_back();
    } else {
        // The word's number must fit beside its bit in a hook; past that, no listener gets one.
        if (words.bits.size() > (std::numeric_limits<std::uint32_t>::max() >> kNoticeBitWidth)) return 0;
        word = static_cast<std::uint32_t>(words.bits.size());
        words.bits.push_back(0);
        words.taken.push_back(false);
        noticeBits_ = words.bits.data();
    }
    words.taken[word] = true;
    words.bits[word] = 0;
    return word;
}

void Transform::ReleaseNoticeWord(std::uint32_t word) {
    AssertMainThread();
    NoticeWords& words = Notices();
    if (word == 0 || word >= words.taken.size() || !words.taken[word]) return;
    words.taken[word] = false;
    words.released.push_back(word);
}

bool Transform::HookNotice(std::uint32_t word, int bit) const {
    if (word == 0 || bit < 0 || bit > static_cast<int>(kNoticeBitMask)) return false;
    const std::uint32_t wanted = word << kNoticeBitWidth | static_cast<std::uint32_t>(bit);
    if (notice_ == wanted) return true;
    if (notice_ != 0 && Notices().taken[notice_ >> kNoticeBitWidth]) return false;
    notice_ = wanted;
    return true;
}

void Transform::UnhookNotice(std::uint32_t word) const {
    if (notice_ != 0 && notice_ >> kNoticeBitWidth == word) notice_ = 0;
}

Transform* Transform::parent() const { return const_cast<Transform*>(KnownParent()); }

Transform* Transform::ObjectParent() const {
    GameObject* parentObject = gameObject()->parent_;
    return parentObject ? parentObject->transform_ : nullptr;
}

const Transform* Transform::Up() const {
    if (cached_ & kParentKnown) return up_;
    up_ = ObjectParent();
    // An object still being copied is not in its place yet (its parent is set without a change).
    if (gameObject()->scene_) cached_ |= kParentKnown;
    return up_;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* up = t->parent()) t = up;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(children.size())) {
        Debug::LogError("Transform child index out of bounds");
        return nullptr;
    }
    return children[static_cast<std::size_t>(index)]->transform_;
}

int Transform::GetSiblingIndex() const {
    GameObject* object = gameObject();
    const auto* list = object->Siblings();
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i] == object) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    AssertMainThread();
    auto* list = gameObject()->Siblings();
    if (!list || list->empty()) return;
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    list->Move(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    if (GameObject* parentObject = gameObject()->parent_) parentObject->TouchSubtree();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    AssertMainThread();
    GameObject* object = gameObject();
    GameObject* parentObject = newParent ? newParent->gameObject() : nullptr;
    if (parentObject == object->parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("Cannot make '" + object->name + "' a child of its own descendant '" + parentObject->name + "'");
        return;
    }
    // Read through the old chain before the move; a kept value is what composing it would give.
    Vector3 worldPosition;
    Quaternion worldRotation;
    Vector3 worldScale;
    // A root at +0, unturned with every zero +0, and of scale one, told by its bits alone.
    const auto plainRootBits = [](const Transform* t) {
        return t && PlainBits(t->localPosition_, t->localRotation_, t->localScale_) && !t->KnownParent();
    };
    if (worldPositionStays) {
        const Transform* oldParent = KnownParent();
        if (!oldParent) {
            // A root's world values are its local ones, kept or composed.
            worldPosition = localPosition_;
            worldRotation = localRotation_;
            worldScale = localScale_;
        } else if (plainRootBits(oldParent)) {
            // Composed under such a root the local values come out as they are, a -0 turned +0.
            worldPosition = localPosition_ + Vector3::zero;
            worldRotation = localRotation_;
            worldScale = localScale_;
        } else {
            WorldPlacement(worldPosition, worldRotation, worldScale);
        }
    }
    // Drops the world values kept here and below for the old chain, and the parent link. With the
    // world placement kept, that change and the two of the placement below are told at once, at the
    // end: nothing in between reads a stamp of this transform or its log.
    if (!worldPositionStays) Touch();
    cached_ = 0;
    Scene* targetScene = parentObject ? parentObject->scene_ : object->scene_;
    // Detach then the push onto the new list, as one move between the two lists.
    ObjectList* from = object->Siblings();
    ObjectList* to = parentObject ? &parentObject->children_ : targetScene ? &targetScene->roots_ : nullptr;
    const bool between = from && to && from != to;
    const std::size_t at = between ? from->Find(object) : 0;
    if (between && at != from->size()) {
        from->MoveTo(at, *to);
        if (GameObject* oldParent = object->parent_) oldParent->TouchSubtree();
        object->parent_ = parentObject;
        if (parentObject) parentObject->TouchSubtree();
    } else {
        std::unique_ptr<GameObject> owned = object->Detach();
        if (parentObject) {
            owned->parent_ = parentObject;
            parentObject->children_.push_back(std::move(owned));
            parentObject->TouchSubtree();
        } else {
            targetScene->roots_.push_back(std::move(owned));
        }
    }
    if (object->scene_ != targetScene) object->SetSceneRecursive(targetScene);
    if (worldPositionStays) {
        // As SetPosition then SetRotation would place it, in the same operations, with their two changes.
        if (newParent && (plainRootBits(newParent) || IsPlainRoot(*newParent))) {
            // A root at the origin, unturned and unscaled (a pool's holder): the steps below, which
            // change nothing there, skipped.
            localPosition_ = worldPosition;
            localRotation_ = worldRotation.normalized();
            localScale_ = worldScale;
        } else if (newParent) {
            localPosition_ = newParent->InverseTransformPoint(worldPosition);
            const Quaternion above = newParent->rotation();
            localRotation_ = (IsIdentity(above) ? worldRotation : Quaternion::Inverse(above) * worldRotation).normalized();
            localScale_ = Vector3::Scale(worldScale, InverseScale(newParent->lossyScale()));
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation.normalized();
            localScale_ = worldScale;
        }
        // The three changes: the reparenting, then SetPosition's and SetRotation's.
        Touch(0, 3);
    }
    // Switched off and not live (a despawned instance going to its holder): the new parent cannot wake it.
    if (object->activeSelf_ || object->activeInHierarchy_) object->RefreshActiveInHierarchy();
}

void Transform::WorldPlacement(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    constexpr std::uint8_t both = kPositionCached | kRotationCached;
    if ((cached_ & both) == both && ChainStillSince(std::min(positionAt_, rotationAt_))) {
        position = worldPosition_;
        rotation = worldRotation_;
        scale = lossyScale();
        return;
    }
    // ComposePosition's, ComposeRotation's and lossyScale's steps, in one walk.
    Vector3 p = localPosition_;
    Quaternion r = localRotation_;
    Vector3 s = localScale_;
    for (const Transform* t = parent(); t; t = t->parent()) {
        if (IsIdentity(t->localRotation_)) {
            p = t->localPosition_ + Vector3::Scale(t->localScale_, p);
        } else {
            p = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, p);
            r = t->localRotation_ * r;
        }
        s = Vector3::Scale(t->localScale_, s);
    }
    position = p;
    rotation = r;
    scale = s;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const GameObject* child : current->gameObject()->children_) {
            if (child->name == part) {
                next = child->transform_;
                break;
            }
        }
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::FindInSubtree(std::string_view name) const {
    const GameObject* found = FindNamed(*gameObject(), name);
    return found ? found->transform_ : nullptr;
}

const GameObject* Transform::FindNamed(const GameObject& at, std::string_view name) {
    if (at.name == name) return &at;
    for (const GameObject* child : at.children_) {
        if (const GameObject* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    for (const Transform* t = this; t; t = t->KnownParent()) {
        if (t == ancestor) return true;
    }
    return false;
}

bool Transform::hasChanged() const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t->changeStamp_ > clearedStamp_) return true;
    }
    return false;
}

void Transform::SetHasChanged(bool changed) {
    if (changed) {
        Touch(kPositionCached | kRotationCached);
    } else {
        clearedStamp_ = changeCount_;
    }
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetLocalPosition(position);
    SetLocalRotation(rotation);
}

void Transform::ComposePosition() const {
    Vector3 p = localPosition_;
    for (const Transform* t = Up(); t; t = t->Up()) {
        if (IsIdentity(t->localRotation_)) {
            p = t->localPosition_ + Vector3::Scale(t->localScale_, p);
        } else {
            p = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, p);
        }
    }
    worldPosition_ = p;
    positionAt_ = changeCount_;
    // Kept only in a scene, as the link is.
    if (cached_ & kParentKnown) cached_ |= kPositionCached;
}

[[gnu::always_inline]] inline bool Transform::SetPositionKeeping(Vector3 position, Vector3& world) {
    AssertMainThread();
    const Transform* up = KnownParent();
    if (up && up->KnownParent()) {
        localPosition_ = up->InverseTransformPoint(position);
        Touch(kRotationCached);
        return false;
    }
    // A root, or a child of a root (a pooled object): the world position is kept at once, worked out
    // as ComposePosition would at the next read, so that the read finds it.
    world = position;
    if (up) {
        // The step down into the parent as InverseTransformPoint takes it, and back up as composing does.
        const bool turned = !IsIdentity(up->localRotation_);
        const Vector3 moved = position - up->localPosition_;
        const Vector3 unturned = turned ? Quaternion::Inverse(up->localRotation_) * moved : moved;
        // Under a parent of scale one (a pool's root) both scalings keep every bit: they are skipped.
        const bool scaled = !IsOne(up->localScale_);
        localPosition_ = scaled ? Vector3::Scale(InverseScale(up->localScale_), unturned) : unturned;
        const Vector3 below = scaled ? Vector3::Scale(up->localScale_, localPosition_) : localPosition_;
        world = up->localPosition_ + (turned ? up->localRotation_ * below : below);
    } else {
        localPosition_ = position;
    }
    Touch(kRotationCached);
    // Kept only in a scene, as the link is.
    if (!(cached_ & kParentKnown)) return false;
    worldPosition_ = world;
    positionAt_ = changeCount_;
    cached_ |= kPositionCached;
    return true;
}

void Transform::SetPosition(Vector3 position) {
    Vector3 world;
    SetPositionKeeping(position, world);
}

Vector3 Transform::SetPositionAndRead(Vector3 position) {
    // A root or a child of a plain root (a pooled object), in a scene, first and without the out
    // value: the bullets' moves take it every frame. The steps are SetPositionKeeping's for that case.
    if (cached_ & kParentKnown) {
        const Transform* up = up_;
        if (!up || ((up->cached_ & kParentKnown) && !up->up_ && IsIdentity(up->localRotation_) &&
                    IsOne(up->localScale_))) {
            AssertMainThread();
            localPosition_ = up ? position - up->localPosition_ : position;
            const Vector3 world = up ? up->localPosition_ + localPosition_ : position;
            Touch(kRotationCached);
            worldPosition_ = world;
            positionAt_ = changeCount_;
            cached_ |= kPositionCached;
            return world;
        }
    }
    return SetPositionAndReadApart(position);
}

Vector3 Transform::SetPositionAndReadApart(Vector3 position) {
    Vector3 world;
    return SetPositionKeeping(position, world) ? world : this->position();
}

void Transform::ComposeRotation() const {
    Quaternion r = localRotation_;
    for (const Transform* t = Up(); t; t = t->Up()) {
        if (!IsIdentity(t->localRotation_)) r = t->localRotation_ * r;
    }
    worldRotation_ = r;
    rotationAt_ = changeCount_;
    if (cached_ & kParentKnown) cached_ |= kRotationCached;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* up = KnownParent();
    if (!up) {
        SetLocalRotation(rotation);
        return;
    }
    const Quaternion above = up->rotation();
    SetLocalRotation(IsIdentity(above) ? rotation : Quaternion::Inverse(above) * rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent(); t; t = t->parent()) s = Vector3::Scale(t->localScale_, s);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    for (const Transform* t = this; t; t = t->parent()) {
        point = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, point);
    }
    return point;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    // Root first, by recursion up the chain: no list of the chain is built (UI code asks this for
    // every tip and bar each frame).
    if (const Transform* up = parent()) point = up->InverseTransformPoint(point);
    const Vector3 moved = point - localPosition_;
    return Vector3::Scale(InverseScale(localScale_), IsIdentity(localRotation_) ? moved : Quaternion::Inverse(localRotation_) * moved);
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    for (const Transform* t = this; t; t = t->parent()) vector = t->localRotation_ * Vector3::Scale(t->localScale_, vector);
    return vector;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    // Root first, by recursion up the chain, as for points.
    if (const Transform* up = parent()) vector = up->InverseTransformVector(vector);
    return Vector3::Scale(InverseScale(localScale_), Quaternion::Inverse(localRotation_) * vector);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) { Turn(Quaternion::Euler(eulers), relativeTo); }

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    Turn(Quaternion::AngleAxis(angle, axis), relativeTo);
}

void Transform::Turn(Quaternion turn, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion turn = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 direction = worldPosition - position();
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

}  // namespace engine
