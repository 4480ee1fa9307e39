/*
 * Keeps a scroll list centred on one of its children and enlarges children near the middle.
 * UpdateChildren works out, for each child, the content position that centres it; MoveTo eases the
 * content to one of these, and Update scales the children from wherever the content stands. Start
 * must find the scroll view before any of this works. The stored positions come from the
 * children's count and sizes, so UpdateChildren has to run again when those change.
 */
#include "game/ui/hub/widgets/CenterOnChild_UGUI.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/FloatTween.h"
#include "engine/ui/LayoutGroup.h"

void CenterOnChild_UGUI::Start() {
    _curCenterChildIndex = 0;
    engine::ui::ScrollRect* view = GetComponent<engine::ui::ScrollRect>();
    if (!view) {
        engine::Debug::LogError("CenterOnChild: 缺少滚动视图组件");
        return;
    }
    _scrollView = engine::Ref<engine::ui::ScrollRect>(view);
    // Centring the first or last child can leave a gap at the view's edge, which the other
    // movement types would pull back or clamp.
    view->movementType = engine::ui::ScrollRect::MovementType::Unrestricted;
    view->horizontal = Dir == ScrollDir_UGUI::Horizontal;
    view->vertical = Dir == ScrollDir_UGUI::Vertical;
    const engine::Ref<CenterOnChild_UGUI> self(this);
    view->onBeginDrag = [self] {
        if (CenterOnChild_UGUI* live = self.Get()) live->OnBeginDrag();
    };
    view->onEndDrag = [self] {
        if (CenterOnChild_UGUI* live = self.Get()) live->OnEndDrag();
    };
    // Has to follow the assignment of _scrollView, through which Content is reached.
    UpdateChildren();
    IsStarted = true;
}

// Null until Start has found the scroll view, which makes the other methods do nothing.
engine::ui::RectTransform* CenterOnChild_UGUI::Content() const {
    const engine::ui::ScrollRect* view = _scrollView.Get();
    return view ? view->content.Get() : nullptr;
}

float CenterOnChild_UGUI::ContentPos() const {
    const engine::ui::RectTransform* content = Content();
    if (!content) return 0;
    return Dir == ScrollDir_UGUI::Horizontal ? content->anchoredPosition().x : content->anchoredPosition().y;
}

void CenterOnChild_UGUI::SetContentPos(float pos) {
    engine::ui::RectTransform* content = Content();
    if (!content) return;
    engine::Vector2 at = content->anchoredPosition();
    (Dir == ScrollDir_UGUI::Horizontal ? at.x : at.y) = pos;
    content->SetAnchoredPosition(at);
}

// Each entry is the content position that puts that child's centre in the middle of this object's
// rectangle, with the first child taken to start at the content's edge. Any early return leaves
// the list empty, and MoveTo and OnEndDrag then do nothing.
void CenterOnChild_UGUI::UpdateChildren() {
    _childrenPos.clear();
    engine::ui::RectTransform* content = Content();
    const engine::ui::RectTransform* own = GetComponent<engine::ui::RectTransform>();
    if (!content || !own || content->transform()->childCount() == 0) return;
    const auto* row = content->gameObject()->GetComponent<engine::ui::HorizontalLayoutGroup>();
    const auto* column = content->gameObject()->GetComponent<engine::ui::VerticalLayoutGroup>();
    const auto* grid = content->gameObject()->GetComponent<engine::ui::GridLayoutGroup>();
    if (!row && !column && !grid) {
        engine::Debug::LogError("CenterOnChild: 内容缺少布局组件");
        return;
    }
    const float W = own->rect().width, H = own->rect().height;
    auto size = [&](int i) {
        const auto* child = content->transform()->GetChild(i)->gameObject()->GetComponent<engine::ui::RectTransform>();
        return child ? child->rect().size() : engine::Vector2{};
    };
    const int n = content->transform()->childCount();
    const bool horizontal = Dir == ScrollDir_UGUI::Horizontal;
    if (!horizontal && column) {
        // Content moves up as y grows, so positions rise down the list. For a height of 600,
        // children of 100 and spacing 10, they are 50 - 300 = -250, then -140, then -30.
        _childrenPos.push_back(size(0).y / 2 - H / 2);
        for (int i = 1; i < n; ++i)
            _childrenPos.push_back(_childrenPos.back() + column->spacing + size(i).y / 2 + size(i - 1).y / 2);
    } else if (!horizontal && grid) {
        _childrenPos.push_back(grid->cellSize.y / 2 - H / 2);
        // Counts one cell per step, so the grid is taken to be a single column here and a single
        // row in the horizontal case.
        for (int i = 1; i < n; ++i) _childrenPos.push_back(_childrenPos.back() + grid->cellSize.y + grid->spacing.y);
    } else if (horizontal && row) {
        // Content moves left for later children, so positions fall. For a width of 600, children
        // of 200 and spacing 20, they are 300 - 100 = 200, then -20, then -240.
        _childrenPos.push_back(W / 2 - size(0).x / 2);
        for (int i = 1; i < n; ++i)
            _childrenPos.push_back(_childrenPos.back() - (row->spacing + size(i).x / 2 + size(i - 1).x / 2));
    } else if (horizontal && grid) {
        _childrenPos.push_back(W / 2 - grid->cellSize.x / 2);
        for (int i = 1; i < n; ++i) _childrenPos.push_back(_childrenPos.back() - (grid->cellSize.x + grid->spacing.x));
    } else {
        engine::Debug::LogError(horizontal ? "CenterOnChild: 水平列表使用了垂直布局" : "CenterOnChild: 垂直列表使用了水平布局");
        return;
    }
    // The distance between the first two children stands for the whole list as the measure of a
    // drag; 220 in the example above.
    if (horizontal && _childrenPos.size() >= 2) itemInterval = std::abs(_childrenPos[1] - _childrenPos[0]);
}

void CenterOnChild_UGUI::Update() {
    const engine::ui::RectTransform* content = Content();
    const engine::ui::RectTransform* own = GetComponent<engine::ui::RectTransform>();
    if (!content || !own) return;
    const engine::ui::ScrollRect* view = _scrollView.Get();
    const engine::ui::RectTransform* port = view && view->viewport ? view->viewport.Get() : own;
    const bool horizontal = Dir == ScrollDir_UGUI::Horizontal;
    const float V = horizontal ? port->rect().width : port->rect().height;
    const float at = ContentPos();
    for (int i = 0; i < content->transform()->childCount(); ++i) {
        engine::Transform* child = content->transform()->GetChild(i);
        const auto* rect = child->gameObject()->GetComponent<engine::ui::RectTransform>();
        if (!rect) continue;
        // Measured from the view's near edge, as the offsets are: the child's centre against the middle.
        const engine::Rect r = rect->rect();
        const engine::Vector2 centre = rect->anchoredPosition() + engine::Vector2{r.x + r.width / 2, r.y + r.height / 2};
        const float extent = horizontal ? r.width : r.height;
        // A child without extent would divide by zero below.
        if (extent <= 0) continue;
        // Zero when the child is centred: with the first 200-wide child's centre at 100, the
        // content at 200 and a view of 600, it is 100 + 200 - 300. The signs turn round vertically
        // because child positions fall below the top edge.
        const float offset = horizontal ? centre.x + at - V / 2 : -centre.y - at - V / 2;
        const float d = std::clamp(std::abs(offset) / extent, 0.0f, 1.0f);
        // Full MaxScale at the centre, down to 1 at a distance of the child's own extent. With
        // MaxScale 1.2, a child half its width away gets 0.5 * 0.2 + 1 = 1.1.
        const float scale = (1 - d) * (MaxScale - 1) + 1;
        child->SetLocalScale({scale, scale, scale});
    }
}

void CenterOnChild_UGUI::OnBeginDrag() {
    if (ActionOnBeginDrag) ActionOnBeginDrag();
}

// A horizontal drag moves at most one child on, however long it was, and a short one springs back
// to the current child. A vertical drag is left where it ended and reports the unchanged index.
void CenterOnChild_UGUI::OnEndDrag() {
    if (_childrenPos.empty()) return;
    const int last = static_cast<int>(_childrenPos.size()) - 1;
    int index = std::clamp(_curCenterChildIndex, 0, last);
    if (Dir == ScrollDir_UGUI::Horizontal) {
        const float e = _childrenPos[static_cast<std::size_t>(index)] - ContentPos();
        // With an interval of 220 the threshold is 44. From child 1 at -20, content left at -80
        // gives e = 60 and goes to child 2; content at 40 gives -60 and goes to child 0.
        if (e < -0.2f * itemInterval) index = std::max(index - 1, 0);
        else if (e > 0.2f * itemInterval) index = std::min(index + 1, last);
        MoveTo(index);
    }
    // One report per drag end, snapped or not.
    if (ActionOnEndDrag) ActionOnEndDrag(index);
}

void CenterOnChild_UGUI::MoveTo(int index) {
    if (_childrenPos.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(_childrenPos.size()) - 1);
    _curCenterChildIndex = index;
    _targetPos = _childrenPos[static_cast<std::size_t>(index)];
    // An unfinished move would go on writing the content position against the new one.
    _move.Kill();
    const engine::Ref<CenterOnChild_UGUI> self(this);
    _move = engine::FloatTween::To(ContentPos(), _targetPos, MoveTime,
                                   [self](float pos) {
                                       if (CenterOnChild_UGUI* live = self.Get()) live->SetContentPos(pos);
                                   },
                                   engine::Ease::InSine);
}

// Reports the index as the move starts, not when it arrives, and after clamping, so the callback
// may get another index than the one asked for.
void CenterOnChild_UGUI::SetCenterChild(int index) {
    MoveTo(index);
    if (ActionOnEndDrag) ActionOnEndDrag(_curCenterChildIndex);
}

// Gives the nearest stored position and its index; with no positions the index is -1 and the
// result 0. On a tie the earlier child stays: from 90, positions 200 and -20 are both 110 away and
// index 0 is kept.
float CenterOnChild_UGUI::FindClosestChildPos(float currentPos, int& index) const {
    index = -1;
    float best = 0;
    for (std::size_t i = 0; i < _childrenPos.size(); ++i) {
        if (index < 0 || std::abs(_childrenPos[i] - currentPos) < std::abs(best - currentPos)) {
            index = static_cast<int>(i);
            best = _childrenPos[i];
        }
    }
    return best;
}

engine::GameObject* CenterOnChild_UGUI::CurCenterChildItem() const {
    engine::ui::RectTransform* content = Content();
    // Checked against the children present now, as some may have been removed since the index was
    // set.
    if (!content || _curCenterChildIndex < 0 || _curCenterChildIndex >= content->transform()->childCount()) return nullptr;
    return content->transform()->GetChild(_curCenterChildIndex)->gameObject();
}
