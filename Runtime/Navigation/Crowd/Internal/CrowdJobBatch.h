#pragma once

// One job of a crowd update: a batch of the active agent list and the query it uses.

#include "Runtime/Navigation/Crowd/Crowd.h"

struct Crowd::CrowdJobBatch
{
    Crowd* crowd;
    int phase;
    int batch;
    int first; // into the active agent list
    int count;
    float dt;
    dtNavMeshQuery* query;
};
