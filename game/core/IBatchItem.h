#pragma once
// What a typed pool asks of the items it files.

class IBatchItem {
public:
    virtual ~IBatchItem() = default;

    // Sends the item back to wherever it came from, at once.
    virtual void ForceDespawn() = 0;
    // The key under which a pool files the item.
    virtual int BatchId() const = 0;
};
