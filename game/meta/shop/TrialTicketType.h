#pragma once

#include "game/data/JsonRecord.h"

// The free trial ticket of an activity: not yet claimable, claimable, claimed.
enum class TrialTicketType : int { NoGet = 0, Get = 1, Getted = 2 };
SC_JSON_ENUM(TrialTicketType, NoGet, Get, Getted)
