#pragma once
// A lazily made single instance of a plain class, safe to ask for from any thread. The instance lives
// until the process ends.

#include <atomic>
#include <mutex>

template <class T>
class Singleton {
public:
    static T& getInstance() {
        T* instance = _instance.load(std::memory_order_acquire);
        if (!instance) {
            std::lock_guard<std::mutex> guard(syslock);
            instance = _instance.load(std::memory_order_relaxed);
            if (!instance) {
                instance = new T();
                _instance.store(instance, std::memory_order_release);
            }
        }
        return *instance;
    }

private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex syslock;
};
