#pragma once
// The energy that entering a battle costs. The server owns it: the client counts down the time to the
// next recovery the server sent, asks for the new value when it runs out, and has the displays redraw.

class EnergySystem {
public:
    // The player record's energy.
    static int Energy();
    // Seconds until the next recovery, from the statistics block; rewritten by every reply that carries it.
    static float RunningTimer;
    // Copies the statistics block's RunningTimer (at load and after each reply that brings the block).
    static void LoadUserData();
    static void SaveUserData() {}
    // Once a frame after login, on unscaled time: frozen at the cap or at 0; reaching 0 asks the server
    // ("get_user_online_energy") once and redraws the energy displays when it answers. A request that
    // could not start because another was in flight is tried again RetrySeconds later.
    static void OnUpdate();
    static constexpr float RetrySeconds = 3.0f;
    // Energy changed on the server: with `refreshCurrency` and a menu, the energy displays redraw.
    // Nothing is counted here (`method` and `limit` are not used).
    static void PayEnergy(int energy, const char* method, bool limit, bool refreshCurrency);
    // Real seconds until a request that could not start is tried again; 0 when none waits.
    static float retryIn;

private:
    static void RequestOnlineEnergy();
};
