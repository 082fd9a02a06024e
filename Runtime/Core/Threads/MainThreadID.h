#pragma once

#include <pthread.h>

// The main thread's identity: recorded by a static constructor and again at runtime
// initialisation, before any engine thread exists; only read afterwards.
void RecordMainThreadID();
pthread_t GetMainThreadID();
bool CurrentThreadIsMainThread();
