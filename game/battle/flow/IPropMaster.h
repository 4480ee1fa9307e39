#pragma once
// Something a battle prop can be dropped for and lie on (a destroyable unit, a carrier). The prop
// names its master; the master only keeps a flag or a handle.

class PropInfo;
class SurvivalPropBase;

class IPropMaster {
public:
    virtual ~IPropMaster() = default;
    // A prop was dropped on the master, which becomes the prop's master.
    virtual void OnPropAdded(SurvivalPropBase& prop) = 0;
    // A prop of that row is on its way (no object yet).
    virtual void OnPropAdded(const PropInfo& info) = 0;
    // The prop leaves for `newMaster` (may be null); returns the prop.
    virtual SurvivalPropBase* OnPropRemoved(SurvivalPropBase& prop, IPropMaster* newMaster) = 0;
    virtual void OnPropDestroyed(SurvivalPropBase& prop) = 0;
};
