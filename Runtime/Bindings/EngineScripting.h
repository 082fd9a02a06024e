#pragma once
// The scripting host as this program provides it: the runtime over the bundle's assemblies, its
// garbage collection, the build's debug flag for the scripts, and the managed calls of the
// frame (shell events, mouse events, the display list) through the common-method table, and the
// frame's plug-in messages and Game Center callbacks to the scripts.
#include "Runtime/Bindings/PluginMessageScripts.h"
#include "Runtime/Modules/IScripting.h"

class EngineScripting final : public IScripting
{
  public:
    // The runtime on the bundle's "Managed" folder, which is also its configuration folder.
    bool StartRuntime(const std::string& managedFolder) override;
    // Lets go of the runtime for the process's end (PlayerProcessExit.h).
    void ShutdownRuntime() override;
    void CollectGarbage() override;
    void SetDebugBuild(bool debugBuild) override;
    void SendMouseEvents(int mouseUsed, int second) override;
    void InvokeStaticMethod(const char* className, const char* methodName) override;
    void RecreateDisplayList(const std::vector<intptr_t>& screens) override;
    void DeliverPluginMessages() override;
    void DeliverGameCenterCallback() override;

  private:
    PluginMessageScripts m_PluginMessageScripts;
};
