/*
 * Places the active children of a UI object in a row, a column or a grid. SetLayout takes the
 * padding off the object's own rect and hands the remaining area to Place, which measures the
 * block of children, shifts it by the alignment's share of the spare room and sets each child
 * through PlaceChild. Offsets are counted from the upper left corner with y growing downwards
 * until PlaceChild turns them round.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::SetLayout() {
    const auto* own = GetComponent<RectTransform>();
    if (!own) return;
    const Rect rect = own->rect();
    Place({rect.width - static_cast<float>(padding.horizontal()), rect.height - static_cast<float>(padding.vertical())});
}

int LayoutGroup::ActiveChildCount() const {
    int count = 0;
    ForEachActiveChild([&](RectTransform&) { ++count; });
    return count;
}


// Both anchors go to the parent's upper left corner, so sizeDelta is the child's full size and
// must be final before this call. A 100 by 40 child with a centred pivot and topLeft (10, 20) gets
// the position (60, -40).
void LayoutGroup::PlaceChild(RectTransform& child, Vector2 topLeft) {
    child.anchorMin = {0.0f, 1.0f};
    child.anchorMax = {0.0f, 1.0f};
    const Vector2 size = child.sizeDelta;
    child.SetAnchoredPosition({topLeft.x + child.pivot.x * size.x, -topLeft.y - (1.0f - child.pivot.y) * size.y});
}

// The share of spare room left before the content: 0, 0.5 or 1 on each axis. Value 5 gives column
// 2 and row 1, so (1, 0.5). Reordering TextAnchor would break this.
Vector2 LayoutGroup::AlignmentFraction() const {
    const int a = static_cast<int>(childAlignment);  // three rows of three: upper, middle, lower
    return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    float along = 0.0f;
    float across = 0.0f;
    int count = 0;
    ForEachActiveChild([&](RectTransform& child) {
        along += vertical_ ? child.sizeDelta.y : child.sizeDelta.x;
        across = std::max(across, vertical_ ? child.sizeDelta.x : child.sizeDelta.y);
        ++count;
    });
    // Gaps lie between children only: three 100 wide with spacing 10 take 320.
    if (count > 1) along += spacing * static_cast<float>(count - 1);
    const Vector2 inner = vertical_ ? Vector2(across, along) : Vector2(along, across);
    return {inner.x + static_cast<float>(padding.horizontal()), inner.y + static_cast<float>(padding.vertical())};
}

void HorizontalOrVerticalLayoutGroup::Place(Vector2 area) {
    const Vector2 used = PreferredSize() - Vector2(static_cast<float>(padding.horizontal()), static_cast<float>(padding.vertical()));
    const Vector2 align = AlignmentFraction();
    // Along the line the children move as one block: 320 used of 400, centred, starts 40 past the
    // padding. Across it, each child is aligned by its own size.
    float cursor = vertical_ ? static_cast<float>(padding.top) + (area.y - used.y) * align.y
                             : static_cast<float>(padding.left) + (area.x - used.x) * align.x;
    ForEachActiveChild([&](RectTransform& child) {
        const Vector2 size = child.sizeDelta;
        if (vertical_) {
            PlaceChild(child, {static_cast<float>(padding.left) + (area.x - size.x) * align.x, cursor});
            cursor += size.y + spacing;
        } else {
            PlaceChild(child, {cursor, static_cast<float>(padding.top) + (area.y - size.y) * align.y});
            cursor += size.x + spacing;
        }
    });
}

int GridLayoutGroup::ColumnCount(int children, float width) const {
    const int count = std::max(children, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount: return std::max(constraintCount, 1);
        // Rounds up: 7 children in 3 rows need 3 columns.
        case Constraint::FixedRowCount: {
            const int rows = std::max(constraintCount, 1);
            return (count + rows - 1) / rows;
        }
        case Constraint::Flexible: break;
    }
    const float step = cellSize.x + spacing.x;
    // The last column has no gap after it, so one spacing is added to the width: 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. A step of zero or less puts all in one row.
    const int fits = step > 0.0f ? static_cast<int>(std::floor((width + spacing.x) / step)) : count;
    return std::clamp(fits, 1, count);
}

namespace {

Vector2 GridBlock(const GridLayoutGroup& grid, int children, int columns) {
    // Without this, no children would measure as minus one spacing.
    if (children == 0) return {0.0f, 0.0f};
    const int used = std::min(children, columns);
    const int rows = (children + columns - 1) / columns;
    return {static_cast<float>(used) * grid.cellSize.x + static_cast<float>(used - 1) * grid.spacing.x,
            static_cast<float>(rows) * grid.cellSize.y + static_cast<float>(rows - 1) * grid.spacing.y};
}

}  // namespace

Vector2 GridLayoutGroup::PreferredSize() const {
    const auto* own = GetComponent<RectTransform>();
    const float width = own ? own->rect().width - static_cast<float>(padding.horizontal()) : 0.0f;
    const int children = ActiveChildCount();
    const Vector2 block = GridBlock(*this, children, ColumnCount(children, width));
    return {block.x + static_cast<float>(padding.horizontal()), block.y + static_cast<float>(padding.vertical())};
}

void GridLayoutGroup::Place(Vector2 area) {
    const int children = ActiveChildCount();
    const int columns = ColumnCount(children, area.x);
    const Vector2 block = GridBlock(*this, children, columns);
    const Vector2 align = AlignmentFraction();
    const float left = static_cast<float>(padding.left) + (area.x - block.x) * align.x;
    const float top = static_cast<float>(padding.top) + (area.y - block.y) * align.y;
    int i = 0;
    ForEachActiveChild([&](RectTransform& child) {
        // The grid overrides the child's own size, and does so before PlaceChild reads it.
        child.sizeDelta = cellSize;
        PlaceChild(child, {left + static_cast<float>(i % columns) * (cellSize.x + spacing.x),
                           top + static_cast<float>(i / columns) * (cellSize.y + spacing.y)});
        ++i;
    });
}

}  // namespace engine::ui
