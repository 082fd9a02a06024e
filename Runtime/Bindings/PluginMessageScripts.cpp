/*
 * Converts a plug-in message's argument into a managed object and sends it to a game object's
 * scripts. Lists convert recursively, with a shared depth counter limiting the nesting.
 */
#include "Runtime/Bindings/PluginMessageScripts.h"

#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

namespace
{
constexpr int kMaxMessageArgumentDepth = 10;
// Main thread only.
int s_MessageArgumentDepth = 0;
} // namespace

ScriptingObjectPtr ConvertMessageArgument(const MessageArgument& argument)
{
    // Counts this call for as long as it runs, whichever return ends it. The outermost argument is
    // at depth 1, so a list at depth 10 is still converted but its elements, at depth 11, become
    // null.
    struct DepthScope
    {
        DepthScope() { ++s_MessageArgumentDepth; }
        ~DepthScope() { --s_MessageArgumentDepth; }
    } depth;
    if (s_MessageArgumentDepth > kMaxMessageArgumentDepth)
        return nullptr;
    switch (argument.kind)
    {
    case MessageArgument::kInteger:
    {
        int32_t value = argument.integer;
        // Boxing copies the value into a new managed object, so the address of a local is enough.
        return mono_value_box(mono_domain_get(), mono_get_int32_class(), &value);
    }
    case MessageArgument::kFloat:
    {
        float value = argument.floatValue;
        return mono_value_box(mono_domain_get(), mono_get_single_class(), &value);
    }
    case MessageArgument::kText:
        return reinterpret_cast<ScriptingObjectPtr>(
            NewScriptingStringWithLength(argument.text.data(), argument.text.size()));
    case MessageArgument::kList:
    {
        MonoArray* list = NewScriptingArray(mono_get_object_class(), argument.list.size());
        // mono_array_setref tells the garbage collector about the stored reference, which a plain
        // assignment would not.
        for (size_t i = 0; i < argument.list.size(); ++i)
            mono_array_setref(list, i, ConvertMessageArgument(argument.list[i]));
        return reinterpret_cast<ScriptingObjectPtr>(list);
    }
    default:
        return nullptr;
    }
}

bool PluginMessageScripts::SendToScripts(GameObject& target, const char* methodName,
                                         const MessageArgument& argument)
{
    return SendMessageToScripts(target, methodName, ConvertMessageArgument(argument));
}
