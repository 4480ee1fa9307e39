#pragma once
// One announcement of the operator's notice service. Times are the service's own texts, passed back
// to it unparsed.

#include <string>

#include "game/data/JsonRecord.h"

struct ServiceNotice {
    std::string Id;
    std::string Title;
    std::string Content;
    std::string ExpireTime;
    std::string CreateTime;
    // The login screen does not open its notice dialog for it.
    bool IsSilent = false;
};
SC_JSON_RECORD(ServiceNotice, Id, Title, Content, ExpireTime, CreateTime, IsSilent)
