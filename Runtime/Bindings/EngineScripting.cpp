#include "Runtime/Bindings/EngineScripting.h"

#include "Runtime/Bindings/GameCenterScriptBridge.h"
#include "Runtime/Bindings/VornaEngineDebug.h"
#include "Runtime/Mono/CommonStaticMethodCalls.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Services/PluginMessageQueue.h"

bool EngineScripting::StartRuntime(const std::string& managedFolder)
{
    return ::StartScriptingRuntime({managedFolder}, managedFolder);
}

void EngineScripting::ShutdownRuntime()
{
    // The runtime's own cleanup would wait about two seconds for one of its collector's threads
    // and leaves nothing on disk, so the player lets go of the runtime and ends the process
    // without it (ExitPlayerProcess).
    ::LeaveScriptingRuntimeForExit();
}

void EngineScripting::CollectGarbage()
{
    ::CollectScriptingGarbage();
}

void EngineScripting::SetDebugBuild(bool debugBuild)
{
    SetScriptingDebugBuildFlag(debugBuild);
}

void EngineScripting::SendMouseEvents(int mouseUsed, int second)
{
    ::InvokeSendMouseEvents(mouseUsed, second);
}

void EngineScripting::InvokeStaticMethod(const char* className, const char* methodName)
{
    ::InvokeCommonStaticMethod(className, methodName);
}

void EngineScripting::RecreateDisplayList(const std::vector<intptr_t>& screens)
{
    ::InvokeRecreateDisplayList(screens);
}

void EngineScripting::DeliverPluginMessages()
{
    SendMessage(GetPluginMessageQueue(), m_PluginMessageScripts);
}

void EngineScripting::DeliverGameCenterCallback()
{
    DeliverGameCenterCallbackToScripts();
}
