#pragma once
// Plug-in messages as scripts receive them: the argument turned into a managed value and sent to
// every enabled script of the game object that has the method.
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Services/PluginMessageQueue.h"

// An integer or float is boxed, a text becomes a string (the empty string when it is not UTF-8),
// a list an object array of its converted elements; deeper than ten levels, and any other kind,
// null.
ScriptingObjectPtr ConvertMessageArgument(const MessageArgument& argument);

class PluginMessageScripts final : public PluginMessageReceiver
{
  public:
    bool SendToScripts(GameObject& target, const char* methodName, const MessageArgument& argument) override;
};
