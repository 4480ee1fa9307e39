#pragma once
// The hooks of an analytics and consent SDK that this game does not carry: only Init and LogBuy do
// anything of their own, and what they hand on goes nowhere.

#include <map>
#include <string>

class SDKHelper {
public:
    static bool inited;

    static void Init();
    static void LogBuy(const std::string& itemName);
    static bool IsPersonalizedAdAgree() { return true; }
    static void LogByBranch(const std::string&) {}
    static void LogByBranch(const std::string&, const std::map<std::string, std::string>&) {}
    static void OnInterstitialRequest(const std::string&, bool) {}
    static void OnRewardRequest(const std::string&, bool) {}
    static void OnInterstitialShow(const std::string&) {}
    static void OnInterstitialClick(const std::string&) {}
    static void OnInterstitialClose(const std::string&) {}
    static void OnRewardOpen(const std::string&) {}
    static void OnRewardShow(const std::string&) {}
    static void OnRewardClick(const std::string&) {}
    static void OnRewardFinish(const std::string&) {}
    static void OnRewardClose(const std::string&) {}
    static void LogCustomEvent(const std::string&, const std::string&) {}
    static void SetPersonalizedAdAgree(bool) {}
    static void LogGdprPageShow() {}
    static void LogGdprAgree() {}
    static void PlayVideo() {}
    static void StopPlayVideo() {}
};
