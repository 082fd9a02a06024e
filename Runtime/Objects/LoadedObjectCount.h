#pragma once

#include <cstddef>

// The objects in the instance-ID map now (loaded or made, not yet destroyed). Main thread, as
// Object::IDToPointer. With Object::GetIDMapEraseCount it tells whether a step brought objects in.
size_t GetLoadedObjectCount();
