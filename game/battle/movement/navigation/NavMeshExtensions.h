#pragma once
// Navigation build settings read by agent type.

class NavMeshExtensions {
public:
    // The agent radius of the build settings of that agent type (the default type's for an unknown one).
    static float GetAgentTypeRadius(int agentTypeID);
};
