#pragma once
// Touches and keys from the host (timeline or window) into the engine's touch slots and key
// states, as the platform's views would deliver them.
#include "Platform/Host/HostApplicationDelegate.h"

#include <string>

void DeliverHostTouch(const HostTouch& touch);
// An unknown key name is reported and ignored.
void DeliverHostKey(const std::string& name, bool down);
