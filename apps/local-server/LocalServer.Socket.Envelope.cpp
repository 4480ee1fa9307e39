#include "apps/local-server/LocalServer.Socket.h"

#include <exception>

#include <nlohmann/json.hpp>

namespace local_server {

namespace {

void Error(nlohmann::json& out, int code, const std::string& message) {
    nlohmann::json e = {{"message", message}};
    if (code) e["code"] = code;
    out["error"] = e;
}

}  // namespace

bool SocketSession::Handle(const std::string& text) {
    auto env = nlohmann::json::parse(text, nullptr, false);
    if (!env.is_object()) return false;
    nlohmann::json out = nlohmann::json::object();
    if (env.contains("cid")) {
        if (!env["cid"].is_string()) return false;
        out["cid"] = env["cid"];
    }
    std::string message;
    for (auto& [k, v] : env.items())
        if (k != "cid") {
            if (!message.empty()) return false;
            message = k;
        }
    if (message.empty()) {
        Error(out, 2, "Missing message");
        Send(out.dump());
        return true;
    }
    if (message == "ping") {
        out["pong"] = nlohmann::json::object();
        Send(out.dump());
        return true;
    }
    if (message == "pong") return true;
    if (message != "rpc") {
        Error(out, 1, "Unrecognized message");
        Send(out.dump());
        return false;
    }
    auto& rpc = env["rpc"];
    if (!rpc.is_object()) return false;
    for (auto& [k, v] : rpc.items())
        if ((k != "id" && k != "payload" && k != "http_key") || !v.is_string()) return false;
    std::string id = rpc.value("id", "");
    if (id.empty()) {
        Error(out, 3, "RPC ID must be set");
        Send(out.dump());
        return true;
    }
    try {
        std::string result = service_.SocketRpc(user_, id, rpc.value("payload", ""));
        nlohmann::json reply = {{"id", id}};
        if (!result.empty()) reply["payload"] = result;
        out["rpc"] = reply;
    } catch (const RpcError& e) {
        Error(out, e.code == 5 && e.message == "RPC function not found" ? 6 : 7, e.message);
    } catch (const std::exception& e) {
        Error(out, 0, "internal error");
    }
    Send(out.dump());
    return true;
}

}  // namespace local_server
