#pragma once

// The node of an object's listener list (Object::AddEventListener and friends). Nodes come from
// one shared fixed-block pool, created at start-up and destroyed at shutdown; the pool and the
// lists are used on the main thread only.

#include "Runtime/Objects/Object.h"

struct ObjectEventListenerNode
{
    void* userData;                // passed back as the callback's first argument
    ObjectEventListenerNode* next; // null at the end
    ObjectEventCallback callback;
};

class FixedBlockPool;

// Bubbles of this many bytes; a pool grows by one whenever it runs out.
constexpr size_t kObjectEventListenerBubbleSize = 4096;

// Null before start-up initialisation and after cleanup.
FixedBlockPool* GetObjectEventListenerPool();
