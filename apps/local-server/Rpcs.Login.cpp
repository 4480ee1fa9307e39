// Login and resume, the block refresh, cloud save, error reports, the profile and the small handlers.
#include "apps/local-server/GameService.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include <openssl/evp.h>

namespace local_server {

// An empty body counts as an empty object, while malformed text throws RpcError 3: parsing runs
// with exceptions off, so a bad document comes back as a discarded value. The result may still be
// an array or a number, so a handler that needs an object checks for one, as Login does.
nlohmann::json ParsePayload(const std::string& payload) {
    if (payload.empty()) return nlohmann::json::object();
    auto j = nlohmann::json::parse(payload, nullptr, false);
    if (j.is_discarded()) throw RpcError{3, "payload is not JSON"};
    return j;
}

namespace {

// Hex SHA-256 of a file, so the client can refuse an archive that is not the one announced.
std::string FileSha256(const std::string& path) {
    // The archive is read into memory whole before it is hashed. Binary mode matters, since
    // newline translation on some platforms would change the bytes and so the digest.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half of the byte first, so 0xAF becomes "af".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

// Blocks copied into the login reply. GetUserDatas spells out the same eight names itself, so a
// new block has to be added in both places.
const char* kAllBlocks[] = {"Currencies", "ShopData", "Maps", "Stats", "Equips", "Quests", "Activity", "Friends"};

std::string Login(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    if (!request.is_object()) throw RpcError{3, "login request must be an object"};
    // Energy is brought up to date before the blocks are read, because the reply holds copies: a
    // later change to the blocks would not reach the client in this answer.
    call.RegenerateEnergy();
    auto& blocks = call.Blocks();
    nlohmann::json reply = nlohmann::json::object();
    auto cloudTime = call.db().Text("SELECT cloud_time FROM records WHERE user_id=?", {call.userId()});
    if (cloudTime) reply["LastSaveTime"] = *cloudTime;
    for (const char* b : kAllBlocks)
        if (blocks.contains(b)) reply[b] = blocks[b];
    // Products only when the client's list is not the server's.
    const std::string productDate = "20250101";
    // A request without ProductDate compares as an empty string and gets the full list. A client
    // that already sends this stamp gets neither key, so a changed product list reaches it only
    // when productDate changes too.
    if (request.value("ProductDate", "") != productDate) {
        nlohmann::json descs = nlohmann::json::array();
        for (auto& p : call.tables().Products())
            descs.push_back({{"Id", p.id}, {"Name", p.name}, {"Desc", p.desc}, {"Price", p.price}});
        reply["ProductDescs"] = descs;
        reply["ProductDate"] = productDate;
    }
    // RestoreData is the backup's text as a JSON string, not a nested object, so the client has to
    // parse it a second time.
    if (request.value("IsRestoreData", false)) {
        auto cloud = call.db().Text("SELECT cloud FROM records WHERE user_id=?", {call.userId()});
        if (cloud) reply["RestoreData"] = *cloud;
    }
    // A newer table set an operator put into the data folder's update/ with its version in update_data.crc.
    std::string update = call.settings().dataDir + "/update/";
    // The archive alone decides whether an update is announced; a version file without it has no
    // effect.
    if (std::filesystem::exists(update + "update_data.zip")) {
        std::ifstream crc(update + "update_data.crc");
        std::string version;
        // Reads the first whitespace-separated word, so a trailing newline does no harm. A missing
        // or empty file leaves version empty, which is sent as "0".
        crc >> version;
        reply["UpdateDataUrl"] = call.publicUrl() + "/update/update_data.zip";
        reply["UpdateDataCrc"] = version.empty() ? "0" : version;
        reply["UpdateDataTimeout"] = 60;
        // Hashed again at each login, so a replaced archive is announced with its own digest and
        // no restart is needed.
        reply["UpdateDataSha256"] = FileSha256(update + "update_data.zip");
    }
    reply["WorldBossRewards"] = WorldBossRewardsBlock();
    reply["ServerTime"] = Rfc3339(call.now());
    return reply.dump();
}

std::string GetUserDatas(Call& call, const std::string&) {
    call.RegenerateEnergy();
    return call.Reply(true, "", {"Currencies", "ShopData", "Maps", "Stats", "Equips", "Quests", "Activity", "Friends"});
}

std::string WriteToCloud(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    // Two levels of JSON: the request is an object whose Payload is a string that itself holds
    // JSON. A bad outer request throws, while a bad backup gets an ordinary failed reply. A backup
    // that does not parse is not an object either, so one check covers both.
    if (!request.is_object() || !request.contains("Payload") || !request["Payload"].is_string())
        throw RpcError{3, "Payload is required"};
    auto backup = nlohmann::json::parse(request["Payload"].get<std::string>(), nullptr, false);
    if (!backup.is_object()) return call.Reply(false, "backup is not a JSON object", {});
    std::string stamp = request.value("Timestamp", "");
    call.Blocks();  // makes sure the record row exists
    // The text is stored exactly as sent, not dumped again from the parsed value, so ReadFromCloud
    // hands back the same string. The time is the client's own Timestamp, which Login later
    // returns as LastSaveTime.
    call.db().Exec("UPDATE records SET cloud=?, cloud_time=? WHERE user_id=?",
                   {request["Payload"].get<std::string>(), stamp, call.userId()});
    return call.Reply(true, "", {});
}

std::string ReadFromCloud(Call& call, const std::string&) {
    call.Blocks();
    auto cloud = call.db().Text("SELECT cloud FROM records WHERE user_id=?", {call.userId()});
    // Without a backup the reply is a failure with an empty text, so the client can tell it from a
    // stored one.
    return call.Reply(cloud.has_value(), cloud.value_or(""), {});
}

std::string DeleteAllData(Call& call, const std::string&) {
    call.Blocks() = DefaultBlocks(call.tables());
    // Meta is replaced as a whole, so EnergyTime, set to now, is its only key afterwards.
    call.Meta() = {{"EnergyTime", call.now()}};
    // SQL cannot bind a table name as a parameter, so it is concatenated, from this fixed list
    // only; the user id stays bound.
    for (const char* t : {"battles", "orders", "mail", "friend_messages", "notifications"})
        call.db().Exec(std::string("DELETE FROM ") + t + " WHERE user_id=?", {call.userId()});
    // The records row itself stays, and just its cloud columns are cleared.
    call.db().Exec("UPDATE records SET cloud=NULL, cloud_time=NULL WHERE user_id=?", {call.userId()});
    return call.Reply(true, "deleted", {});
}

std::string ReportError(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    // The report is parsed and dumped again, so the table holds valid JSON; an empty payload is
    // stored as {}.
    call.db().Exec("INSERT INTO error_reports(user_id, body, time) VALUES (?,?,?)",
                   {call.userId(), request.dump(), call.now()});
    return call.Reply(true, "", {});
}

// The profile block others read, as the client's profile writer sends it: an object of known fields,
// its lists bounded, so that no account can store an arbitrary document for others to download.
std::optional<nlohmann::json> BoundedProfile(const nlohmann::json& info) {
    // The number is the most entries a list field may have, and 0 marks a field that must be a
    // number. A new profile field has to be added here or it is dropped.
    static const std::map<std::string, std::size_t> kFields = {
        {"HeadIconId", 0}, {"AvatarId", 0}, {"SkinSlots", 32}, {"Attack", 0}, {"Hp", 0}, {"Equips", 16},
        {"Chapter", 0}, {"Score", 0}, {"TroopStar", 0}, {"TroopLevel", 0}, {"UserLevel", 0}, {"WeaponSkinId", 0},
        {"SkinTriggerIds", 64}, {"WeaponId", 0}};
    if (!info.is_object()) return std::nullopt;
    nlohmann::json kept = nlohmann::json::object();
    for (const auto& [key, value] : info.items()) {
        const auto field = kFields.find(key);
        // An unknown key is skipped and the rest kept, whereas a known key with a wrong value
        // rejects the whole profile.
        if (field == kFields.end()) continue;
        const bool list = field->second > 0;
        // The conditional binds last: a list field fails on a wrong type or on too many entries,
        // any other field when it is not a number. Equips passes with 16 entries and fails with
        // 17; null counts as size 0 and passes. Only top-level entries are counted, and the
        // 8192-byte limit in UpdateUserInfo bounds what is nested inside them.
        if (list ? !(value.is_array() || value.is_object() || value.is_null()) || value.size() > field->second
                 : !value.is_number())
            return std::nullopt;
        kept[key] = value;
    }
    return kept;
}

std::string UpdateUserInfo(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    std::string handler = request.value("handlerName", "");
    const std::string text = request.value("payload", "");
    // Checked before the inner text is parsed, so an oversized document costs no parsing.
    if (text.size() > 8192) return call.Reply(false, "资料无效", {});
    auto info = ParsePayload(text);
    if (handler == "SetMetadata") {
        const auto profile = BoundedProfile(info);
        if (!profile) return call.Reply(false, "资料无效", {});
        // The profile others read: the metadata of the account.
        call.db().Exec("UPDATE accounts SET metadata=? WHERE id=?", {profile->dump(), call.userId()});
    } else if (handler == "Rename" || info.contains("NickName")) {
        std::string name = info.value("NickName", "");
        // The limit is in bytes, not characters: at three UTF-8 bytes each, 21 Chinese characters
        // fit and 22 do not. A Rename without NickName ends here too, as an empty name.
        if (name.empty() || name.size() > 64) return call.Reply(false, "昵称无效", {});
        call.db().Exec("UPDATE accounts SET display_name=?, update_time=? WHERE id=?", {name, call.now(), call.userId()});
    }
    return call.Reply(true, "", {"Currencies", "Stats"});
}

// Handlers whose rules the client does not depend on: they answer success with the blocks they name.
RpcFunction Simple(std::initializer_list<const char*> blocks) {
    // The names are copied into a vector because the array behind an initializer_list does not
    // outlive the call, while the returned lambda does. The pointers themselves stay valid as long
    // as callers pass string literals.
    std::vector<const char*> names(blocks);
    return [names](Call& call, const std::string& payload) {
        // The result is dropped; the call is here so that malformed JSON is still refused.
        ParsePayload(payload);
        nlohmann::json r = {{"IsSuccess", true}, {"Payload", ""}};
        for (const char* b : names)
            if (call.Blocks().contains(b)) r[b] = call.Blocks()[b];
        return r.dump();
    };
}

std::string RedeemCode(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    std::string code = request.value("Code", "");
    // The one code of the local server; each account can redeem it once.
    if (code != "WELCOME")
        return call.Reply(false, nlohmann::json{{"IsSuccess", false}, {"Message", "兑换码无效"}}.dump(), {});
    // A reference, so the flag set below lands in the account's stored Meta and not in a copy.
    auto& meta = call.Meta();
    if (meta.value("Redeemed_" + code, false))
        return call.Reply(false, nlohmann::json{{"IsSuccess", false}, {"Message", "兑换码已使用"}}.dump(), {});
    meta["Redeemed_" + code] = true;
    nlohmann::json rewards = {call.Grant(Reward("Diamond", 100))};
    return call.Reply(
        true, nlohmann::json{{"IsSuccess", true}, {"Message", "兑换成功"}, {"Rewards", rewards}}.dump(), {"Currencies"});
}

// In-game transactions without real money; the ones with a rule of their own, the rest succeed empty.
std::string Purchase(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    std::string product = request.value("productName", "");
    // Each helper returns an empty optional for a product that is not its own, and the first one
    // that answers ends the call. A refusal is an answer too, so it does not fall through to the
    // later rules.
    if (std::optional<std::string> energy = EnergyPurchase(call, product)) return *energy;
    if (auto chest = ChapterChestPurchase(call, product, request.value("payload", nlohmann::json()))) return *chest;
    if (std::optional<std::string> mission = MissionPurchase(call, product, request)) return *mission;
    if (auto boss = BossPurchase(call, product, request.value("payload", nlohmann::json()))) return *boss;
    if (std::optional<std::string> popup = PopupsPurchase(call, product, request.value("payload", nlohmann::json()))) return *popup;
    nlohmann::json rewards = nlohmann::json::array();
    if (product == "PayReliveCoin") {
        if (!call.Spend("ReliveCoin", 1)) return call.Reply(false, "[]", {"Currencies"});
    } else if (product == "PayDiamondRelive") {
        if (!call.Spend("Diamond", 30)) return call.Reply(false, "[]", {"Currencies"});
    } else if (product == "BuyCoin") {
        // Paid before the grant, so a player with 19 diamonds gets a refusal and no coins.
        if (!call.Spend("Diamond", 20)) return call.Reply(false, "[]", {"Currencies"});
        rewards.push_back(call.Grant(Reward("Coin", 1000)));
    } else if (bool ok = true; TalentPurchase(call, product, request.value("payload", nlohmann::json()), ok) && !ok) {
        // Reached only when TalentPurchase returns true and has set ok to false. Product names
        // that no rule above knows skip this branch and succeed with an empty reward list.
        return call.Reply(false, "[]", {"Currencies", "Stats"});
    }
    return call.Reply(true, rewards.dump(), {"Currencies", "Stats"});
}

}  // namespace

void RegisterLoginRpcs(std::map<std::string, RpcFunction>& rpcs) {
    // Resume shares the login handler, so it returns the full set of blocks as well.
    rpcs["user_login"] = Login;
    rpcs["user_resume"] = Login;
    rpcs["get_user_datas"] = GetUserDatas;
    rpcs["write_to_cloud"] = WriteToCloud;
    rpcs["read_from_cloud"] = ReadFromCloud;
    rpcs["delete_user_all_data"] = DeleteAllData;
    rpcs["report_error"] = ReportError;
    rpcs["update_user_info"] = UpdateUserInfo;
    rpcs["redeem_code"] = RedeemCode;
    rpcs["purchase"] = Purchase;
    rpcs["defense_handler"] = Simple({"Activity", "Currencies"});
    rpcs["blessing_buff"] = Simple({"Activity"});
}

}  // namespace local_server
