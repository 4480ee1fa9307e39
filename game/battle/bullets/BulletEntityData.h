#pragma once
// The working record of one bullet kind, built once per kind from its table row.

#include <memory>

#include "game/battle/bullets/BulletData.h"

struct BulletEntityData {
    std::shared_ptr<const BulletData> Data;
    // 0 when the bullet is not drawn instanced.
    int RenderGroupId = 0;

    void OnRestoreData(const std::shared_ptr<const BulletData>& bulletData) {
        Data = bulletData;
        RenderGroupId = bulletData ? bulletData->RenderGroupId : 0;
    }
};
