#pragma once
// What the engine asks of the managed scripting host, which it does not link: starting and
// stopping the runtime, collecting its garbage, a few managed calls and the frame's deliveries
// to scripts (plug-in messages, Game Center callbacks). Script components take
// part in the frame through the native behaviour managers. The interface is its null form: no
// runtime, so start-up "succeeds" and the player runs without scripts (tests, tools).
#include <cstdint>
#include <string>
#include <vector>

class IScripting
{
  public:
    virtual ~IScripting() = default;

    // Starts the runtime on the assemblies of the folder, which is also its configuration
    // folder; false when it cannot.
    virtual bool StartRuntime(const std::string& /*managedFolder*/) { return true; }
    virtual void ShutdownRuntime() {}
    // A full garbage collection (after a level load).
    virtual void CollectGarbage() {}
    // The build settings' debug flag, once they are loaded.
    virtual void SetDebugBuild(bool /*debugBuild*/) {}

    // SendMouseEvents.DoSendMouseEvents(mouseUsed, second), when the build uses mouse events.
    virtual void SendMouseEvents(int /*mouseUsed*/, int /*second*/) {}
    // A cached managed static method without arguments, such as ("Display", "FireDisplaysUpdated").
    virtual void InvokeStaticMethod(const char* /*className*/, const char* /*methodName*/) {}
    // Display.RecreateDisplayList with the native handles of the available screens.
    virtual void RecreateDisplayList(const std::vector<intptr_t>& /*screens*/) {}
    // Every queued plug-in message to its game object's scripts, after LateUpdate.
    virtual void DeliverPluginMessages() {}
    // At most one queued Game Center callback per frame, at the frame's end.
    virtual void DeliverGameCenterCallback() {}
};

// The installed scripting host, or the null form while there is none.
IScripting& GetScripting();
// Installs the scripting host (null: the null form again); returns the previous one (null for the
// null form). It must outlive its installation.
IScripting* SetScripting(IScripting* scripting);
