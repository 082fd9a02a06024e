#include "Runtime/Mono/ScriptFieldTransfer.h"

#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptFieldCommandBuilder.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/ReferenceRemapSerializer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeGenerator.h"

// Room for seven lists; four are built, keyed by pass and the references-only byte.
struct ScriptFieldCommandTable
{
    static constexpr int kCapacity = 7;
    struct Entry
    {
        uint8_t key[2] = {0, 0};
        ScriptFieldCommandList list;
    };
    Entry entries[kCapacity];
    int count = 0;
};

namespace
{
constexpr MemoryLabel kScriptFieldTableLabel = MemoryLabel::Mono;

struct ScriptFieldTableKey
{
    ScriptFieldPass pass;
    bool referencesOnly;
};
// In the order the table holds them.
const ScriptFieldTableKey kScriptFieldTableKeys[] = {
    {kScriptFieldPassRead, false},
    {kScriptFieldPassWrite, false},
    {kScriptFieldPassTypeTree, false},
    {kScriptFieldPassRemap, true},
};

bool IsReferencesOnlyPass(ScriptFieldPass pass)
{
    return pass == kScriptFieldPassRemap;
}

ScriptFieldCommandTable* BuildScriptFieldCommandTable(ScriptingClassPtr klass,
                                                      const CommonScriptingClasses& common)
{
    auto* table = NewWithLabel<ScriptFieldCommandTable>(kScriptFieldTableLabel);
    for (const ScriptFieldTableKey& key : kScriptFieldTableKeys)
    {
        ScriptFieldCommandTable::Entry& entry = table->entries[table->count++];
        entry.key[0] = key.pass;
        entry.key[1] = key.referencesOnly ? 1 : 0;
        BuildScriptingFieldCommands(klass, common, 0, key.pass, key.referencesOnly, entry.list);
    }
    return table;
}

template <class Serializer>
void TransferScriptingFieldsOfPass(Serializer& transfer, ScriptFieldPass pass, ScriptingObjectPtr instance,
                                   ScriptingClassPtr klass, MonoScriptCache* cache)
{
    if (klass == nullptr)
        return;
    const ScriptFieldCommandList* list = GetScriptingFieldCommands(cache, pass);
    ScriptFieldCommandList temporary;
    if (list == nullptr)
    {
        const CommonScriptingClasses* common = GetCommonScriptingClasses();
        if (common == nullptr)
            return;
        BuildScriptingFieldCommands(klass, *common, 0, pass, IsReferencesOnlyPass(pass), temporary);
        list = &temporary;
    }
    ScriptFieldTransferState state;
    state.serializer = &transfer;
    state.holder = reinterpret_cast<uint8_t*>(instance);
    state.holderIsObject = true;
    state.position = list->commands.begin();
    state.end = list->commands.end();
    state.loadingThread = (transfer.GetFlags() & kTransferOnLoadingThread) != 0;
    RunScriptingFieldCommands(state);
}
} // namespace

const ScriptFieldCommandList* GetScriptingFieldCommands(MonoScriptCache* cache, ScriptFieldPass pass)
{
    if (cache == nullptr || cache->GetScriptClass() == nullptr)
        return nullptr;
    ScriptFieldCommandTable* table = cache->GetFieldCommandTable();
    if (table == nullptr)
    {
        const CommonScriptingClasses* common = GetCommonScriptingClasses();
        if (common == nullptr)
            return nullptr;
        ScriptFieldCommandTable* built = BuildScriptFieldCommandTable(cache->GetScriptClass(), *common);
        table = cache->PublishFieldCommandTable(built);
        if (table != built)
            DestroyScriptFieldCommandTable(built);
    }
    const uint8_t referencesOnly = IsReferencesOnlyPass(pass) ? 1 : 0;
    for (int i = 0; i < table->count; ++i)
    {
        const ScriptFieldCommandTable::Entry& entry = table->entries[i];
        if (entry.key[0] == pass && entry.key[1] == referencesOnly)
            return &entry.list;
    }
    return nullptr;
}

void DestroyScriptFieldCommandTable(ScriptFieldCommandTable* table)
{
    DeleteWithLabel(table, kScriptFieldTableLabel);
}

void TransferScriptingFields(BinaryWriteSerializer& transfer, ScriptingObjectPtr instance,
                             ScriptingClassPtr klass, MonoScriptCache* cache)
{
    if (instance != nullptr)
        TransferScriptingFieldsOfPass(transfer, kScriptFieldPassWrite, instance, klass, cache);
}

void TransferScriptingFields(BinaryReadSerializer& transfer, ScriptingObjectPtr instance,
                             ScriptingClassPtr klass, MonoScriptCache* cache)
{
    if (instance != nullptr)
        TransferScriptingFieldsOfPass(transfer, kScriptFieldPassRead, instance, klass, cache);
}

void TransferScriptingFields(ReferenceRemapSerializer& transfer, ScriptingObjectPtr instance,
                             ScriptingClassPtr klass, MonoScriptCache* cache)
{
    if (instance != nullptr)
        TransferScriptingFieldsOfPass(transfer, kScriptFieldPassRemap, instance, klass, cache);
}

void TransferScriptingFields(TypeTreeGenerator& transfer, ScriptingObjectPtr instance,
                             ScriptingClassPtr klass, MonoScriptCache* cache)
{
    TransferScriptingFieldsOfPass(transfer, kScriptFieldPassTypeTree, instance, klass, cache);
}
