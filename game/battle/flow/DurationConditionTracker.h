#pragma once
// The time window of one counted condition: the values counted for it with the battle time they came
// at, oldest first. Only a newer count drops old records, so the window moves only when counted.
// The window keeps its sum and how many of its records fail the condition's test, so the window
// tests cost the same however many records it holds. The storage is reused: once it has held the
// window's largest backlog, counting allocates nothing.

#include <cstddef>
#include <utility>
#include <vector>

#include "game/data/JsonRecord.h"

struct TimeWindowRecord {
    float Value = 0;
    // The battle clock when counted.
    float Timestamp = 0;
};
SC_JSON_RECORD(TimeWindowRecord, Value, Timestamp)

class DurationConditionTracker {
public:
    // Appends (value, now), then drops the records more than `window` seconds older than now.
    // `passes` is the condition's test of one value; the same test for every record of the window.
    template <class Passes>
    void AddRecord(float value, float now, float window, Passes&& passes) {
        if (count_ == ring_.size()) Grow();
        ring_[(head_ + count_) & (ring_.size() - 1)] = {value, now};
        ++count_;
        sum_ += value;
        if (!passes(value)) ++failing_;
        while (now - ring_[head_].Timestamp > window) {
            sum_ -= ring_[head_].Value;
            if (!passes(ring_[head_].Value)) --failing_;
            head_ = (head_ + 1) & (ring_.size() - 1);
            --count_;
        }
        // Exact again whenever the window holds one record, so rounding cannot build up.
        if (count_ == 1) sum_ = ring_[head_].Value;
    }
    void AddRecord(float value, float now, float window) {
        AddRecord(value, now, window, [](float) { return true; });
    }
    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // The i-th oldest record.
    const TimeWindowRecord& operator[](std::size_t i) const { return ring_[(head_ + i) & (ring_.size() - 1)]; }
    const TimeWindowRecord& Back() const { return (*this)[count_ - 1]; }
    // The sum of the window's values, and whether every one of them passed the test.
    double Sum() const { return sum_; }
    bool AllPass() const { return failing_ == 0; }
    // `test` over the window.
    template <class Test>
    bool CheckCondition(Test&& test) const {
        return test(*this);
    }
    void Clear() {
        head_ = 0;
        count_ = 0;
        sum_ = 0;
        failing_ = 0;
    }

private:
    // A ring of a power-of-two size that only grows, oldest record first after a growth.
    void Grow() {
        std::vector<TimeWindowRecord> bigger(ring_.empty() ? 16 : ring_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) bigger[i] = (*this)[i];
        ring_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<TimeWindowRecord> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    double sum_ = 0;
    std::size_t failing_ = 0;
};
