#pragma once
// Anything the off-screen indicator can point at: actors and battle props.

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "game/battle/actor/ViewTipType.h"

class IViewTipItem {
public:
    virtual ~IViewTipItem() = default;

    // The implementer's battle identity (an actor's UniqueId); the indicator keys its tips by it.
    virtual int ViewTipId() const = 0;
    // Where the marker points.
    virtual engine::Vector3 TipPos() const = 0;
    // Still worth a marker.
    virtual bool IsViewing() const = 0;
    virtual ViewTipType TipType() const = 0;
    // May be null.
    virtual std::shared_ptr<const engine::Sprite> Icon() const = 0;
    // The marker goes away once the item comes into view.
    virtual bool IsRemoveInView() const = 0;
    // A marker is shown while the item is out of view.
    virtual bool IsShowInOutView() const = 0;
    virtual void OnTipRemoved() = 0;
};
