#pragma once

// Ends the player process with the given status, once the shutdown has done its work
// (preferences written, engine cleaned up). After the scripting runtime has been started its
// threads live on to the end (the player skips the runtime's own cleanup, which waits seconds
// for a collector thread and saves nothing), so static destructors must not run beside them:
// the standard streams and the system log are flushed and the process leaves at once.
[[noreturn]] void ExitPlayerProcess(int status);
