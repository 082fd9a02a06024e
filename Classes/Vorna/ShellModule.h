#pragma once
// The shell's record: what the process gives the engine, provided for the run. Web requests over
// libcurl, Game Center over the local store in the home folder (unless the run plays a device
// without it), the master-server client's network over ENet and the preferences file. Not in
// the module table.
#include "Runtime/Modules/EngineModuleRecord.h"

struct ShellModuleSettings
{
    // False: a device without Game Center.
    bool localGameCenter = true;
    // Above 0 on a virtual clock: how long, in real seconds, frames wait at most for a web request
    // to end (see CurlWWWTransportSettings::settleSeconds).
    double webRequestSettleSeconds = 0.0;
};

// Chosen by the program before it installs the record.
void SetShellModuleSettings(const ShellModuleSettings& settings);

extern const EngineModuleRecord kShellModule;
