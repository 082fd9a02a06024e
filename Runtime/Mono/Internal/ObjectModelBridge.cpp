#include "Runtime/Mono/Internal/ObjectModelBridge.h"

// The object model is not wired in yet: no classes, objects or engine messages are registered,
// and there is no background loading to wait for.
std::vector<int> CollectObjectClassIDs() { return {}; }
const char* GetObjectClassName(int) { return nullptr; }
int GetObjectBaseClassID(int) { return -1; }
int GetObjectClassIDLimit() { return 0; }
bool IsObjectClassDerivedFrom(int, int) { return false; }
int CountLiveObjectsOfClassID(int) { return 0; }
std::vector<ScriptEngineMessage> GetScriptEngineMessages() { return {}; }
void WaitForBackgroundLoadingBeforeReload() {}
void ReleaseManagedObjectsBeforeReload() {}
