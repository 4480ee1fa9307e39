#pragma once

// The online energy's countdown; its refill rules come with the energy screens.
class EnergySystem {
public:
    // Seconds left until the next online energy, from the statistics block's RunningTimer.
    static float Countdown;
    static void LoadUserData();
};
