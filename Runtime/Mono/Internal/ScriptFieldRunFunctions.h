#pragma once
// The run function of a command for each pass, chosen by its kind and shape when the command is
// built; null when the pass has nothing to do for it (no command is then added).
#include "Runtime/Mono/ScriptFieldCommand.h"

ScriptFieldRunFunction SelectScriptFieldRun(ScriptFieldPass pass, const ScriptFieldCommand& command);

ScriptFieldRunFunction SelectScriptFieldWriteRun(const ScriptFieldCommand& command);
ScriptFieldRunFunction SelectScriptFieldReadRun(const ScriptFieldCommand& command);
ScriptFieldRunFunction SelectScriptFieldRemapRun(const ScriptFieldCommand& command);
ScriptFieldRunFunction SelectScriptFieldTypeTreeRun(const ScriptFieldCommand& command);
