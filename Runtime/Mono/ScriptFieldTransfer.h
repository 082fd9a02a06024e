#pragma once
// The serializers' entry to a script instance's fields: each runs its pass's command list (from
// the script class's command table, built on first use) over the instance. Callers hand over the
// instance of a script component, its class and the class's script cache.
#include "Runtime/Mono/ScriptFieldCommand.h"

class BinaryReadSerializer;
class BinaryWriteSerializer;
class MonoScriptCache;
class ReferenceRemapSerializer;
class TypeTreeGenerator;

// The command list of a pass from the cache's table; null without a cache or class. The table of
// four lists (read, write, type tree, remap of references only) is built once per class; when two
// threads build it at once, one table is kept and the other dropped.
const ScriptFieldCommandList* GetScriptingFieldCommands(MonoScriptCache* cache, ScriptFieldPass pass);
// Frees a cache's table.
struct ScriptFieldCommandTable;
void DestroyScriptFieldCommandTable(ScriptFieldCommandTable* table);

// Without a cache the class's list is built for this one call. The instance may be null only for
// type trees.
void TransferScriptingFields(BinaryWriteSerializer& transfer, ScriptingObjectPtr instance,
                             ScriptingClassPtr klass, MonoScriptCache* cache);
void TransferScriptingFields(BinaryReadSerializer& transfer, ScriptingObjectPtr instance,
                             ScriptingClassPtr klass, MonoScriptCache* cache);
void TransferScriptingFields(ReferenceRemapSerializer& transfer, ScriptingObjectPtr instance,
                             ScriptingClassPtr klass, MonoScriptCache* cache);
void TransferScriptingFields(TypeTreeGenerator& transfer, ScriptingObjectPtr instance,
                             ScriptingClassPtr klass, MonoScriptCache* cache);
