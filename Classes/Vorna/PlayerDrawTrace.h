#pragma once
// The player's --draw-trace: started before the first GL call, so that the trace knows every
// object's contents, and written as its last frame is presented.

struct PlayerCommandLine;

// Nothing without --draw-trace.
void StartPlayerDrawTrace(const PlayerCommandLine& options);
// The run's exit status once the trace is accounted for: a trace that was asked for but not
// written (the run ended before its last frame, or the file could not be written) fails the run.
int FinishPlayerDrawTrace(const PlayerCommandLine& options, int status);
