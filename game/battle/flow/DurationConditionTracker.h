#pragma once
// The time window of one counted condition: the values counted for it with the battle time they came
// at, oldest first. Only a newer count drops old records, so the window moves only when counted.
// The window keeps its sum and how many of its records fail the condition's test, so the window
// tests cost the same however many records it holds. The storage is reused: once it has held the
// window's largest backlog, counting allocates nothing.

#include <cstddef>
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
        records_.push_back({value, now});
        sum_ += value;
        if (!passes(value)) ++failing_;
        while (now - records_[head_].Timestamp > window) {
            sum_ -= records_[head_].Value;
            if (!passes(records_[head_].Value)) --failing_;
            ++head_;
        }
        if (head_ * 2 > records_.capacity()) Compact();
        // Exact again whenever the window holds one record, so rounding cannot build up.
        if (Count() == 1) sum_ = records_[head_].Value;
    }
    void AddRecord(float value, float now, float window) {
        AddRecord(value, now, window, [](float) { return true; });
    }
    std::size_t Count() const { return records_.size() - head_; }
    bool Empty() const { return Count() == 0; }
    // The i-th oldest record.
    const TimeWindowRecord& operator[](std::size_t i) const { return records_[head_ + i]; }
    const TimeWindowRecord& Back() const { return records_.back(); }
    // The sum of the window's values, and whether every one of them passed the test.
    double Sum() const { return sum_; }
    bool AllPass() const { return failing_ == 0; }
    // `test` over the window.
    template <class Test>
    bool CheckCondition(Test&& test) const {
        return test(*this);
    }
    void Clear() {
        records_.clear();
        head_ = 0;
        sum_ = 0;
        failing_ = 0;
    }

private:
    // Moves the live records to the front, keeping the capacity.
    void Compact() {
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }

    std::vector<TimeWindowRecord> records_;
    std::size_t head_ = 0;
    double sum_ = 0;
    std::size_t failing_ = 0;
};
