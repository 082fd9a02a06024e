#pragma once

// The object core's start-up work (registered with RegisterInitAndCleanup at order 0): the
// class-registry containers, then the instance-ID map; and the listener pool. Exposed for
// tests and tools that bring the core up by hand.
void CreateClassRegistryAndIDMap();
void DestroyClassRegistryAndIDMap();
void CreateObjectEventListenerPool();
void DestroyObjectEventListenerPool();

// The pieces, each safe to call when already done.
void CreateClassRegistryContainers();
void DestroyClassRegistryContainers();
