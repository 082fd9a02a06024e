#pragma once
// What the scripting manager and the script cache read of the object model and the player.
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Objects/ClassIDs.h"

#include <vector>

// Every registered class ID that derives from Object, ascending.
std::vector<int> CollectObjectClassIDs();
const char* GetObjectClassName(int classID);
// -1 for Object itself or an unknown ID.
int GetObjectBaseClassID(int classID);
// One past the highest registered class ID.
int GetObjectClassIDLimit();
bool IsObjectClassDerivedFrom(int classID, int baseClassID);
int CountLiveObjectsOfClassID(int classID);
// The engine messages that the message dispatch table registers, in message-ID order.
std::vector<ScriptEngineMessage> GetScriptEngineMessages();

// Steps of a script reload that belong to the player and the object model.
void WaitForBackgroundLoadingBeforeReload();
void ReleaseManagedObjectsBeforeReload();
