#pragma once

enum class RelationType : int { Enemy = 0, Friend = 1 };
