#pragma once
// The local-store keys of the session and of the server bookkeeping.

class GameConstants {
public:
    // Kept across a restore.
    static constexpr const char* DeviceIdKey = "nakama.deviceId";
    // The session of the last authentication; never in the cloud backup.
    static constexpr const char* AuthTokenKey = "nakama.authToken";
    static constexpr const char* RefreshTokenKey = "nakama.refreshToken";
    // Kept across a restore.
    static constexpr const char* LoginCode = "nakama.loginCode";
    // Milliseconds since the Unix epoch of the last cloud save, as decimal text.
    static constexpr const char* LastSaveTime = "lastSaveTime";
    static constexpr const char* LastMapUpdateTime = "lastMapUpdateTime";
    static constexpr const char* IsNeedUpdateData = "isNeedUpdateData";
    static constexpr const char* ServiceNoticeList = "serviceNoticeList";
    // Date tag of the stored product descriptions.
    static constexpr const char* ProductDate = "productDate";
    static constexpr const char* LoginType = "loginType";
    // The user id of the last login, sent with the next one.
    static constexpr const char* LastUserId = "lastUserId";
};
