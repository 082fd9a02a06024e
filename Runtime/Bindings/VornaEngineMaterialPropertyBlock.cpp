// Native side of VornaEngine.MaterialPropertyBlock: each wrapper owns one native block (its first
// field), made by InitBlock and freed by DestroyBlock on the finalizer thread. Renderers copy the
// block they are given, so nothing else holds it.
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"

namespace
{
constexpr MemoryLabel kManagedBlockLabel = MemoryLabel::Mono;

MaterialPropertyBlock& ManagedBlockOf(MonoObject* self)
{
    return *static_cast<MaterialPropertyBlock*>(ScriptingHandleToRecord(self));
}

void MaterialPropertyBlock_InitBlock(MonoObject* self)
{
    SetScriptingHandleRecord(self, NewWithLabel<MaterialPropertyBlock>(kManagedBlockLabel));
}

// Reached from the finalizer thread: frees the block alone and never raises. The pointer is
// cleared so that a second call finds nothing to free.
void MaterialPropertyBlock_DestroyBlock(MonoObject* self)
{
    auto* block = static_cast<MaterialPropertyBlock*>(GetScriptingHandleRecord(self));
    if (block == nullptr)
        return;
    SetScriptingHandleRecord(self, nullptr);
    DeleteWithLabel(block, kManagedBlockLabel);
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
