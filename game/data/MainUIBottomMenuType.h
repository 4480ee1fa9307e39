#pragma once

// The five tab pages of the main menu's bottom bar.
enum class MainUIBottomMenuType { ShopUI = 0, EquipmentUI = 1, MainUI = 2, ChallengeUI = 3, TalentUI = 4 };
