#pragma once
// What a coroutine asks of the downloads the scripts' WWW handles hold, when it yields one: to be
// resumed once that download is done. The scripting host does not link the web layer; the WWW
// bindings install the working form when they register. The interface is its null form: no
// download is ever found, so a yielded handle resumes nothing.
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Objects/DelayedCallManager.h"

class IScriptDownloads
{
  public:
    virtual ~IScriptDownloads() = default;
    // Whether the managed handle holds a download (a disposed one holds none).
    virtual bool HoldsDownload(ScriptingObjectPtr /*handle*/) { return false; }
    // Runs callback(owner, userData) once the handle's download is done, polled once a frame; the
    // wait keeps the download alive and runs cleanup(userData) once when it ends for any reason.
    virtual void CallWhenDone(ScriptingObjectPtr /*handle*/, DelayedCallFunction /*callback*/,
                              Object* /*owner*/, void* /*userData*/, DelayedCallCleanup /*cleanup*/)
    {
    }
    // The delayed call the waits run as, so that a stopped behaviour's waits can be cancelled;
    // null without downloads.
    virtual DelayedCallFunction GetWaitCall() { return nullptr; }
};

IScriptDownloads& GetScriptDownloads();
// Null puts the null form back; returns the previous one.
IScriptDownloads* SetScriptDownloads(IScriptDownloads* downloads);
