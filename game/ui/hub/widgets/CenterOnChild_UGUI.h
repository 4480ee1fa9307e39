#pragma once
// Turns a scroll view with a horizontal, vertical or grid layout into a carousel: the content offset that
// centres each child, a snap of a horizontal list to the neighbouring child when a drag ends, and the
// child nearest the centre drawn larger. Sits on the scroll view's object.

#include <functional>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

enum class ScrollDir_UGUI { Horizontal = 0, Vertical = 1 };

class CenterOnChild_UGUI : public engine::MonoBehaviour {
public:
    CenterOnChild_UGUI() = default;
    CenterOnChild_UGUI(const CenterOnChild_UGUI& other) = default;

    ScrollDir_UGUI Dir = ScrollDir_UGUI::Horizontal;
    // Seconds of a snap.
    float MoveTime = 0.2f;
    // The scale of the child exactly at the centre.
    float MaxScale = 3;
    std::function<void()> ActionOnBeginDrag;
    // Told the centred index.
    std::function<void(int)> ActionOnEndDrag;
    // The distance between the first two offsets of a horizontal list.
    float itemInterval = 0;
    bool IsStarted = false;
    bool IsSceneView = true;

    // The centred child, or none when the index is out of range or there is no content.
    engine::GameObject* CurCenterChildItem() const;
    int CurrentChildIndex() const { return _curCenterChildIndex; }
    const std::vector<float>& ChildrenPositions() const { return _childrenPos; }
    // Recomputes the offsets from the children as they are now.
    void UpdateChildren();
    void SetCenterChild(int index);
    // The offset nearest to currentPos (the first of equals) and its index; -1 and 0 for none.
    float FindClosestChildPos(float currentPos, int& index) const;

    void OnBeginDrag();
    void OnDrag() {}
    void OnEndDrag();

protected:
    void Start() override;
    void Update() override;

private:
    engine::ui::RectTransform* Content() const;
    float ContentPos() const;
    void SetContentPos(float pos);
    // Centres `index` without telling anyone: the snap and the drag end tell once between them.
    void MoveTo(int index);

    engine::Ref<engine::ui::ScrollRect> _scrollView;
    std::vector<float> _childrenPos;
    float _targetPos = 0;
    int _curCenterChildIndex = 0;
    engine::TweenHandle _move;
};
