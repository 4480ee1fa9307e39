/*
 * Looks up the build settings of an agent type and returns their radius.
 */
#include "game/battle/movement/navigation/NavMeshExtensions.h"

#include "engine/navigation/NavMesh.h"

float NavMeshExtensions::GetAgentTypeRadius(int agentTypeID) {
    return engine::NavMesh::GetSettingsByID(agentTypeID).agentRadius;
}
