#pragma once

// The managed Collision2D a 2D collision message carries, seen from the receiving side of the
// record (its perspective flag).

#include "Runtime/Mono/ScriptingTypes.h"

struct ContactRecord2D;

ScriptingObjectPtr CreateCollision2D(const ContactRecord2D& record);
