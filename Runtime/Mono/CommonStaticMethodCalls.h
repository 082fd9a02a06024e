#pragma once
// The managed static methods the player calls by itself, through the scripting manager's table
// of common classes and methods: the shell's events, the frame's mouse events and the display
// list. A method the engine assembly lacks (its class is not built) is skipped without a
// message: the table's loading reported it once. Main thread.
#include <cstdint>
#include <vector>

// The method of the common table with that class and method name, without arguments, such as
// ("Display", "FireDisplaysUpdated"). False when the table has no such method.
bool InvokeCommonStaticMethod(const char* className, const char* methodName);
// SendMouseEvents.DoSendMouseEvents(mouseUsed, skipRenderTextureCameras).
bool InvokeSendMouseEvents(int mouseUsed, int skipRenderTextureCameras);
// Display.RecreateDisplayList with the native handles of the available screens.
bool InvokeRecreateDisplayList(const std::vector<intptr_t>& screens);
