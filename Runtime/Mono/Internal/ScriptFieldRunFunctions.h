#pragma once
// The run function of a command for each pass, chosen by its kind and shape when the command is
// built; null when the pass has nothing to do for it (no command is then added).
#include "Runtime/Mono/ScriptFieldCommand.h"

ScriptFieldRunFunction SelectScriptFieldRun(ScriptFieldPass pass, const ScriptFieldCommand& command);

ScriptFieldRunFunction SelectScriptFieldWriteRun(const ScriptFieldCommand& command);
ScriptFieldRunFunction SelectScriptFieldReadRun(const ScriptFieldCommand& command);
ScriptFieldRunFunction SelectScriptFieldRemapRun(const ScriptFieldCommand& command);
ScriptFieldRunFunction SelectScriptFieldTypeTreeRun(const ScriptFieldCommand& command);

// The run functions of an array command and of an array of a nested class, one for each
// serializer (BinaryWriteSerializer, BinaryReadSerializer, ReferenceRemapSerializer), each
// defined with its pass's other commands.
template <class Serializer>
void TransferScriptingArrayField(const ScriptFieldCommand& command, ScriptFieldTransferState& state);
template <class Serializer>
void TransferScriptingClassArray(const ScriptFieldCommand& command, ScriptFieldTransferState& state);
