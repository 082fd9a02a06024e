// Native side of VornaEngine.MaterialPropertyBlock: each wrapper holds one reference to a
// reference-counted native block (its first field), made by InitBlock and released by
// DestroyBlock, from the finalizer thread too; the last release frees it. Renderers copy the block
// they are given, so the wrapper's is the only reference taken here.
#include "Runtime/Bindings/ManagedPropertyBlock.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"

#include <atomic>

namespace
{
constexpr MemoryLabel kManagedBlockLabel = MemoryLabel::Mono;

struct ManagedPropertyBlock
{
    std::atomic<int> references{1};
    MaterialPropertyBlock block;
};

MaterialPropertyBlock& ManagedBlockOf(MonoObject* self)
{
    return static_cast<ManagedPropertyBlock*>(ScriptingHandleToRecord(self))->block;
}

void MaterialPropertyBlock_InitBlock(MonoObject* self)
{
    SetScriptingHandleRecord(self, NewWithLabel<ManagedPropertyBlock>(kManagedBlockLabel));
}

// Reached from the finalizer thread: releases the wrapper's reference and never raises. The
// pointer is cleared first, so that a second call finds nothing to release.
void MaterialPropertyBlock_DestroyBlock(MonoObject* self)
{
    auto* record = static_cast<ManagedPropertyBlock*>(GetScriptingHandleRecord(self));
    if (record == nullptr)
        return;
    SetScriptingHandleRecord(self, nullptr);
    if (record->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        DeleteWithLabel(record, kManagedBlockLabel);
}

void MaterialPropertyBlock_AddFloat(MonoObject* self, int nameID, float value)
{
    ManagedBlockOf(self).AddFloat(nameID, value);
}

void MaterialPropertyBlock_INTERNAL_CALL_AddVector(MonoObject* self, int nameID, const Vector4f* value)
{
    ManagedBlockOf(self).AddVector(nameID, *value);
}

void MaterialPropertyBlock_Clear(MonoObject* self)
{
    ManagedBlockOf(self).Clear();
}

const InternalCallBindingUnit s_MaterialPropertyBlockBindings(
    "MaterialPropertyBlock",
    {
        {"VornaEngine.MaterialPropertyBlock::InitBlock",
         BindInternalCall<&MaterialPropertyBlock_InitBlock>()},
        {"VornaEngine.MaterialPropertyBlock::DestroyBlock",
         BindInternalCall<&MaterialPropertyBlock_DestroyBlock>()},
        {"VornaEngine.MaterialPropertyBlock::AddFloat", BindInternalCall<&MaterialPropertyBlock_AddFloat>()},
        {"VornaEngine.MaterialPropertyBlock::INTERNAL_CALL_AddVector",
         BindInternalCall<&MaterialPropertyBlock_INTERNAL_CALL_AddVector>()},
        {"VornaEngine.MaterialPropertyBlock::Clear", BindInternalCall<&MaterialPropertyBlock_Clear>()},
    });
} // namespace

const MaterialPropertyBlock* GetManagedPropertyBlock(ScriptingObjectPtr wrapper)
{
    const auto* record = static_cast<const ManagedPropertyBlock*>(GetScriptingHandleRecord(wrapper));
    return record != nullptr ? &record->block : nullptr;
}
