#pragma once
// Calls of script methods by name: messages sent to the scripts of game objects (with the
// conversion of their one argument), coroutines started by name, and Invoke/InvokeRepeating
// through the delayed-call manager. Main thread only.
#include "Runtime/Mono/ScriptingTypes.h"

class Coroutine;
class GameObject;
class MonoBehaviour;
class Object;
struct ScriptingMethodRecord;

// The script's instance method of exactly that name; null without a managed instance.
ScriptingMethodRecord* FindScriptMethod(MonoBehaviour& behaviour, const char* name);
// Calls the method on the behaviour's instance with no argument or the one argument, converted
// to the parameter's type where it does not fit as it is. Problems and exceptions are logged.
// The coroutine started from an IEnumerator result, or null.
Coroutine* InvokeScriptMethodWithArgument(MonoBehaviour& behaviour, ScriptingMethodRecord& method,
                                          ScriptingObjectPtr argument);

// Each answers whether any script method was called. Nothing happens on an inactive game object;
// on each game object the walk stops once a receiver destroyed it.
bool SendMessageToScripts(GameObject& gameObject, const char* name, ScriptingObjectPtr argument);
bool BroadcastMessageToScripts(GameObject& gameObject, const char* name, ScriptingObjectPtr argument);
bool SendMessageUpwardsToScripts(GameObject& gameObject, const char* name, ScriptingObjectPtr argument);

// Starting coroutines from script calls; null (logged) when the game object is inactive, the
// method is missing or the coroutine ended in its first step.
ScriptingObjectPtr StartCoroutineManaged(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator);
ScriptingObjectPtr StartCoroutineByName(MonoBehaviour& behaviour, const char* name,
                                        ScriptingObjectPtr argument);

// The parameterless method of that name (static or instance, base classes too); false when the
// script has none.
bool CallMethodByName(MonoBehaviour& behaviour, const char* name);
// Schedules calls of the named method after the delay, then every repeatRate seconds (0: once).
// Raises VornaException for a repeat rate that is neither 0 nor above 0.00001.
void InvokeDelayed(MonoBehaviour& behaviour, const char* name, float delay, float repeatRate);
// Removes the behaviour's pending calls of that name.
void CancelInvoke(MonoBehaviour& behaviour, const char* name);
