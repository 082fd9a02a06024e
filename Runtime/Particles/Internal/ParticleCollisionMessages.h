#pragma once

// "OnParticleCollision" pairs gathered while the particle systems or emitters are walked and sent
// once the walk is over: a script that hears one may deactivate or destroy any of them.

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class GameObject;

// The game object told and the one it is told of, by instance ID (either may be gone when the
// message is due; it is then dropped).
struct ParticleCollisionMessage
{
    int32_t receiver;
    int32_t other;
};

// The game object itself, or the one a component of that ID sits on; null for anything else.
GameObject* GameObjectOfInstance(int32_t instanceID);
// Appends the message to each side: first told of second, then second of first.
void AddParticleCollisionMessages(dynamic_array<ParticleCollisionMessage>& messages, int32_t first,
                                  int32_t second);
// Main thread.
void SendParticleCollisionMessages(const dynamic_array<ParticleCollisionMessage>& messages);
