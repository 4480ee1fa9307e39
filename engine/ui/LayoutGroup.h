#pragma once
// Layout groups place the active children of their object in a row, a column or a grid, inside the
// object's rectangle less its padding. Each child is pinned to the top-left corner and moved there; a
// row or column keeps its children's sizes, a grid gives each child the cell size. The layout runs when
// the group is enabled and after every frame's updates (so children added or resized during a frame
// stand in place before it is drawn), and at once on SetLayout.

#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Inner margins, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public MonoBehaviour {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other) = default;

    RectOffset padding;
    // Where the children sit when they take less room than the rectangle has.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    void SetLayout();
    // The size the children and the padding take.
    virtual Vector2 PreferredSize() const = 0;

protected:
    void OnEnable() override { SetLayout(); }
    void LateUpdate() override { SetLayout(); }
    virtual void Place(Vector2 area) = 0;

    int ActiveChildCount() const;
    // The rectangles of the active children in order (children without one are skipped).
    template <class F>
    void ForEachActiveChild(F&& visit) const;
    // Puts a child's top-left corner at `topLeft` (right and down from the rectangle's top-left).
    static void PlaceChild(RectTransform& child, Vector2 topLeft);
    // 0, 0.5 or 1 along each axis for the alignment: left to right, top to bottom.
    Vector2 AlignmentFraction() const;
};

// A row (horizontal) or a column (vertical), `spacing` apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other) = default;

    float spacing = 0.0f;

    Vector2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void Place(Vector2 area) override;

private:
    bool vertical_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup& other) = default;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup& other) = default;
};

// Cells filled left to right, then top to bottom. Flexible fits as many columns as the width holds (at
// least one); a fixed count of columns or rows holds that count (at least one).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup& other) = default;

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns for `children` cells in a rectangle `width` wide.
    int ColumnCount(int children, float width) const;
    Vector2 PreferredSize() const override;

protected:
    void Place(Vector2 area) override;
};

template <class F>
void LayoutGroup::ForEachActiveChild(F&& visit) const {
    const Transform* parent = transform();
    for (int i = 0; i < parent->childCount(); ++i) {
        const GameObject* child = parent->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) visit(*rect);
    }
}

}  // namespace engine::ui
