#pragma once
// Pointer input as UI components receive it: a component that implements one of these interfaces
// gets the matching call for a pointer on its object. Positions are screen points in pixels
// (origin bottom-left); `pressEventCamera` is the camera of the canvas the press landed on, none for
// a screen-overlay canvas, and is what a screen point is turned into a rectangle's local point with.

#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace engine::ui {

struct PointerEventData {
    Vector2 position;
    // Where the pointer went down.
    Vector2 pressPosition;
    // The move since the last event of this pointer.
    Vector2 delta;
    Ref<Camera> pressEventCamera;
    // The pointer has moved since it went down.
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
