#include "game/meta/ActivitySystem.h"

#include "game/core/StaticsRegistry.h"

SC_STATIC(ActivitySystem, MonthCardActive, false);
SC_STATIC(ActivitySystem, SpeedUpTicketActive, false);
SC_STATIC(ActivitySystem, SpeedUpTicketCount, 0);
