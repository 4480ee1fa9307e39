/*
 * Covers the lifetime and the checks of the native array: copies are views of one buffer, so
 * releasing it through one of them ends it for the others. Bad sizes and allocators are refused
 * with exceptions in every build, bad indices only in debug builds.
 */
#include "engine/jobs/NativeArray.h"

#include <array>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Allocator;
using engine::NativeArray;

TEST(NativeArrayTest, CopiesShareOneBufferAndDisposeEndsItForAll) {
    NativeArray<int> values(4, Allocator::Persistent);
    NativeArray<int> view = values;
    view[2] = 7;
    EXPECT_EQ(values[2], 7);
    EXPECT_EQ(values.ToArray(), (std::vector<int>{0, 0, 7, 0}));  // cleared on allocation
    EXPECT_EQ(view.allocator(), Allocator::Persistent);

    values.Dispose();
    EXPECT_FALSE(values.IsCreated());
    // The view was never disposed itself, yet it reports the release and a length of zero.
    EXPECT_FALSE(view.IsCreated());
    EXPECT_EQ(view.Length(), 0);
    view.Dispose();  // a second release is harmless
}

TEST(NativeArrayTest, CopyInAndOutChecksTheLength) {
    const std::array<float, 3> source{1.0f, 2.0f, 3.0f};
    NativeArray<float> values(source, Allocator::TempJob);
    EXPECT_EQ(values.Length(), 3);
    std::array<float, 3> target{};
    values.CopyTo(target);
    EXPECT_EQ(target, source);

    const std::array<float, 2> shorter{1.0f, 2.0f};
    // Two values do not fit an array of three; a copy needs equal lengths, not merely enough room.
    EXPECT_THROW(values.CopyFrom(shorter), std::invalid_argument);
    EXPECT_THROW(NativeArray<int>(-1, Allocator::Temp), std::invalid_argument);
    EXPECT_THROW(NativeArray<int>(1, Allocator::None), std::invalid_argument);
    values.Dispose();
}

TEST(NativeArrayTest, IndexOutsideTheBufferThrowsInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "indexing is unchecked in optimised builds";
#else
    NativeArray<int> values(3, Allocator::Temp);
    EXPECT_THROW(values[3], std::out_of_range);
    EXPECT_THROW(values[-1], std::out_of_range);
    // Taken before the release, so the last check shows that a stale copy is caught as well.
    NativeArray<int> view = values;
    values.Dispose();
    EXPECT_THROW(view[0], std::out_of_range);
#endif
}

}  // namespace
