#pragma once
// The work of a job, held in place: a callable of up to kInlineSize bytes lives inside the job's
// own record, so scheduling a job allocates nothing once the records are warm; a larger one goes
// to the heap. Move-only; called as body(begin, end).

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class JobBody {
public:
    static constexpr std::size_t kInlineSize = 256;

    JobBody() = default;
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, JobBody> && std::is_invocable_v<std::decay_t<F>&, int, int>)
    JobBody(F&& body) {  // NOLINT: converts like std::function
        Emplace(std::forward<F>(body));
    }
    JobBody(JobBody&& other) noexcept { TakeFrom(other); }
    JobBody& operator=(JobBody&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    JobBody(const JobBody&) = delete;
    JobBody& operator=(const JobBody&) = delete;
    ~JobBody() { Reset(); }

    explicit operator bool() const { return object_ != nullptr; }
    void operator()(int begin, int end) const { ops_->invoke(object_, begin, end); }

    // Destroys the callable (and what it captured).
    void Reset() {
        if (!object_) return;
        if (inline_) {
            ops_->destroy(object_);
        } else {
            ops_->destroyHeap(object_);
        }
        object_ = nullptr;
        ops_ = nullptr;
    }

private:
    struct Ops {
        void (*invoke)(void* object, int begin, int end);
        void (*destroy)(void* object);      // in place
        void (*destroyHeap)(void* object);  // and free
        void* (*moveInto)(void* from, void* to);
    };

    template <class T>
    static constexpr bool kFitsInline = sizeof(T) <= kInlineSize && alignof(T) <= alignof(std::max_align_t) &&
                                        std::is_nothrow_move_constructible_v<T>;

    template <class T>
    static const Ops* OpsFor() {
        static constexpr Ops ops{
            [](void* object, int begin, int end) { (*static_cast<T*>(object))(begin, end); },
            [](void* object) { static_cast<T*>(object)->~T(); },
            [](void* object) { delete static_cast<T*>(object); },
            [](void* from, void* to) -> void* {
                T* moved = new (to) T(std::move(*static_cast<T*>(from)));
                static_cast<T*>(from)->~T();
                return moved;
            },
        };
        return &ops;
    }

    template <class F>
    void Emplace(F&& body) {
        using T = std::decay_t<F>;
        ops_ = OpsFor<T>();
        if constexpr (kFitsInline<T>) {
            object_ = new (storage_) T(std::forward<F>(body));
            inline_ = true;
        } else {
            object_ = new T(std::forward<F>(body));
            inline_ = false;
        }
    }

    void TakeFrom(JobBody& other) noexcept {
        if (!other.object_) return;
        ops_ = other.ops_;
        inline_ = other.inline_;
        object_ = inline_ ? ops_->moveInto(other.object_, storage_) : other.object_;
        other.object_ = nullptr;
        other.ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage_[kInlineSize];
    void* object_ = nullptr;
    const Ops* ops_ = nullptr;
    bool inline_ = false;
};

}  // namespace engine
