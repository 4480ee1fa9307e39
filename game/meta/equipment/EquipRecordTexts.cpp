// The translated texts of the equipment records, read at each call, and the preset's text form.
#include <string>

#include "game/data/Localisation.h"
#include "game/meta/equipment/EquipBuffDataInfo.h"
#include "game/meta/equipment/EquipLevelUpItem.h"
#include "game/meta/equipment/EquipStaticData.h"
#include "game/meta/equipment/EquipTemplate.h"
#include "game/meta/equipment/MergeMaterialInfo.h"
#include "game/meta/equipment/WeaponSkinInfo.h"

// The record's own field is passed to the lookup as it stands and is never overwritten, so the
// JSON form keeps the raw value. The getters below work the same way, each on the field it is
// named after.
std::string EquipBuffDataInfo::RealDesc() const { return Localisation::GetText(Desc); }
std::string EquipStaticData::RealName() const { return Localisation::GetText(Name); }
std::string EquipStaticData::RealDesc() const { return Localisation::GetText(Desc); }
std::string EquipLevelUpItem::RealName() const { return Localisation::GetText(Name); }
std::string EquipLevelUpItem::RealDesc() const { return Localisation::GetText(Desc); }
std::string MergeMaterialInfo::RealName() const { return Localisation::GetText(Name); }
std::string MergeMaterialInfo::RealDesc() const { return Localisation::GetText(Desc); }
std::string WeaponSkinInfo::RealName() const { return Localisation::GetText(Name); }
std::string WeaponSkinInfo::RealSkillDesc() const { return Localisation::GetText(SkillDesc); }
std::string WeaponSkinInfo::RealDesc() const { return Localisation::GetText(Desc); }
std::string WeaponSkinInfo::RealUnlockDesc() const { return Localisation::GetText(UnlockDesc); }

// Builds one line for logs, such as "EquipTemplate: Tank, Level: 10, Quality: Blue, EquipCount:
// 6". Name goes in raw, without the translation the getters above apply, and the quality appears
// as its enumerator name instead of its number.
std::string EquipTemplate::ToString() const {
    return "EquipTemplate: " + Name + ", Level: " + std::to_string(Level) +
           ", Quality: " + std::string(json_record::EnumName(Quality)) + ", EquipCount: " + std::to_string(GetEquipCount());
}
