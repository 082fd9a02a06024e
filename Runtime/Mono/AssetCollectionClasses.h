#pragma once

// Managed classes whose objects the unused-asset collection must take into account (the GUI
// style marks its own class when one is made). Any thread.

#include "Runtime/Mono/ScriptingTypes.h"

void MarkClassForAssetGarbageCollection(ScriptingClassPtr klass);
bool IsClassMarkedForAssetGarbageCollection(ScriptingClassPtr klass);
