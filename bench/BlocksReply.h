/*
 * Puts together one login reply as JSON text by appending strings: four loops each fill a list,
 * and the closing expression sets the lists into the fixed rest of the reply. Nothing is parsed
 * here, so a misplaced comma or brace shows only when a reader parses the text. No clock or random
 * number is involved, so each call returns the same text and timings stay comparable.
 */
#pragma once
// A reply of about 100 KB that carries every record block: 600 quests, 300 equipment pieces, 200
// purchases and 150 owned items.

#include <string>

namespace bench {

inline std::string LoginReply() {
    std::string quests;
    for (int i = 0; i < 600; ++i) {
        if (!quests.empty()) quests += ',';
        quests += "\"" + std::to_string(1000 + i) + R"(":{"Id":)" + std::to_string(1000 + i) +
                  R"(,"AcceptType":"Daily","QuestsState":1,"Progress":)" + std::to_string(i) + "}";
    }
    std::string equips;
    for (int i = 1; i <= 300; ++i) {
        if (!equips.empty()) equips += ',';
        equips += "\"" + std::to_string(i) + R"(":{"Id":)" + std::to_string(i) + R"(,"EquipId":)" +
                  std::to_string(3000 + i) + R"(,"Quality":2,"Level":7,"IsEquiped":false,"EquipedSlot":0})";
    }
    std::string purchases;
    for (int i = 0; i < 200; ++i) {
        if (!purchases.empty()) purchases += ',';
        // The remainder spreads the 200 purchases over six product ids, 0 to 5, so ids repeat: 0
        // and 1 come up 34 times, the others 33.
        purchases += R"({"productId":"qx_diamond_)" + std::to_string(i % 6) +
                     R"(","amount":600,"currency":"CNY","purchaseTime":"2026-03-01T10:00:00"})";
    }
    std::string props;
    for (int i = 0; i < 150; ++i) {
        if (!props.empty()) props += ',';
        props += "\"" + std::to_string(2000 + i) + R"(":{"PropId":)" + std::to_string(2000 + i) + R"(,"Count":3})";
    }
    return R"({"IsSuccess":true,"Currencies":{"Coin":500,"Diamond":40,"Energy":30},)"
           R"("Stats":{"UserLevel":12,"UserLevelSurplusExp":300,"lastOfflineTime":"2026-03-01T08:00:00"},)"
           R"("ShopData":{"IsBugLowMonthCard":true,"BugLowMonthData":"2026-03-01T00:00:00","PurchaseRecords":[)" +
           purchases + R"(]},"Quests":{"Quests":{"Kill":{)" + quests + R"(}}},"Equips":{"AllEquipDic":{)" + equips +
           R"(},"EquippedDic":{"0":1}},"Activity":{"UserProps":{)" + props +
           R"(}},"Maps":{"OpenBigMapIndex":9,"LevelAliveTimeDic":{"101":300}},"Friends":{"FriendGetEnergyCount":1}})";
}

}  // namespace bench
