#pragma once
// How a coroutine waits for a yielded WWW handle's download: the WWW bindings' answer to the
// scripting host, which the scripting record provides.
#include "Runtime/Mono/IScriptDownloads.h"

IScriptDownloads& GetWWWScriptDownloads();
