/*
 * Deep-copies an animator's memory tree into blocks taken from the caller's allocator. The copy
 * runs top down: CopyAvatarMemory copies the root and hands the controller to CopyController,
 * which goes on to state machines, per-layer blending states, layer weights and values. At each
 * level the record is made first, then its pointer fields are aimed at new copies of what the
 * source's fields point to. A failed allocation at any depth stops the walk and comes out as null.
 * MeasureAvatarMemory runs this same walk against a counting allocator, so a field added to the
 * copy is measured without further code.
 */
#include "Runtime/Animator/Kinara/AvatarMemoryCopy.h"

#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/Human.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "Runtime/Animator/Kinara/ValueArray.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstring>
#include <vector>

namespace kinara
{
namespace memorycopy
{
// Real blocks, counted as a bump allocator from a 16-byte aligned start would place them.
class MeasuringAllocator final : public memory::Allocator
{
  public:
    // Blocks are released here and nowhere else, since Deallocate does nothing; the copied tree
    // must not be used once the allocator is gone.
    ~MeasuringAllocator()
    {
        for (void* block : m_Blocks)
            FreeWithLabel(block, MemoryLabel::TempAlloc);
    }
    void* Allocate(size_t size, size_t alignment) override
    {
        if (alignment == 0)
            alignment = 1;
        // The copy writes into these blocks, so counting alone would not do. A request for 0 bytes
        // still takes 1, because callers read null as failure, yet m_Size below grows by the
        // requested 0.
        void* block =
            AllocateWithLabel(size == 0 ? 1 : size, alignment < 16 ? 16 : alignment, MemoryLabel::TempAlloc);
        if (block == nullptr)
            return nullptr;
        m_Blocks.push_back(block);
        // Rounds the running size up to the alignment, then adds the block. With 20 bytes taken, a
        // request for 8 bytes at alignment 16 starts at (20 + 15) / 16 * 16 = 32 and leaves the
        // size at 40.
        m_Size = (m_Size + alignment - 1) / alignment * alignment + size;
        return block;
    }
    void Deallocate(void*) override {}
    size_t GetSize() const { return m_Size; }

  private:
    std::vector<void*> m_Blocks;
    size_t m_Size = 0;
};

// count elements of the source array, or null for none; false when the allocation failed.
template <class T>
bool CopyArray(const OffsetPtr<T>& source, uint32_t count, OffsetPtr<T>& target, memory::Allocator& allocator)
{
    // Callers pass fields of records that were just assigned whole from the source, so the target
    // is cleared before the early return; an empty array then ends as null.
    target.Reset();
    if (source.IsNull() || count == 0)
        return true;
    T* copy = static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignof(T)));
    if (copy == nullptr)
        return false;
    // A byte copy suits only element types without OffsetPtr fields: an offset counts from its own
    // address and would point elsewhere after the move. Records that hold such pointers go through
    // CopyValues, CopyStateMachine or CopyController instead.
    std::memcpy(static_cast<void*>(copy), source.Get(), sizeof(T) * count);
    target.Set(copy);
    return true;
}

// A record without pointers of its own, or null.
template <class T>
bool CopyPlain(const OffsetPtr<T>& source, OffsetPtr<T>& target, memory::Allocator& allocator)
{
    return CopyArray(source, 1, target, allocator);
}

template <class Array> bool CopyTypedArrays(const Array& source, Array& target, memory::Allocator& allocator)
{
    // The assignment brings the counts over; the calls below then replace the six array pointers
    // one by one. The chain stops at the first failure, and the callers then give up the whole
    // copy.
    target = source;
    return CopyArray(source.m_BoolValues, source.m_BoolCount, target.m_BoolValues, allocator) &&
           CopyArray(source.m_IntValues, source.m_IntCount, target.m_IntValues, allocator) &&
           CopyArray(source.m_FloatValues, source.m_FloatCount, target.m_FloatValues, allocator) &&
           CopyArray(source.m_PositionValues, source.m_PositionCount, target.m_PositionValues, allocator) &&
           CopyArray(source.m_QuaternionValues, source.m_QuaternionCount, target.m_QuaternionValues,
                     allocator) &&
           CopyArray(source.m_ScaleValues, source.m_ScaleCount, target.m_ScaleValues, allocator);
}

// Makes the array record itself, then fills its typed arrays through CopyTypedArrays. A null
// source is a success with a null target, not a failure.
template <class Array>
bool CopyValues(const OffsetPtr<Array>& source, OffsetPtr<Array>& target, memory::Allocator& allocator)
{
    target.Reset();
    if (source.IsNull())
        return true;
    Array* copy = memory::Construct<Array>(allocator);
    if (copy == nullptr)
        return false;
    target.Set(copy);
    return CopyTypedArrays(*source, *copy, allocator);
}

// The record is assigned whole, so its plain fields need no mention here; a new field that is an
// OffsetPtr needs its own copy step after the assignment.
bool CopyStateMachine(const StateMachineMemory& source, OffsetPtr<StateMachineMemory>& target,
                      memory::Allocator& allocator)
{
    StateMachineMemory* copy = memory::Construct<StateMachineMemory>(allocator);
    if (copy == nullptr)
        return false;
    *copy = source;
    target.Set(copy);
    return CopyArray(source.m_MotionSetAutoWeightArray, source.m_MotionSetCount,
                     copy->m_MotionSetAutoWeightArray, allocator);
}

ControllerMemory* CopyController(const ControllerMemory& source, memory::Allocator& allocator)
{
    ControllerMemory* copy = memory::Construct<ControllerMemory>(allocator);
    if (copy == nullptr)
        return nullptr;
    *copy = source;
    // Cleared up front so that a source without state machines yields null here.
    copy->m_StateMachineMemory.Reset();
    if (!source.m_StateMachineMemory.IsNull() && source.m_StateMachineCount != 0)
    {
        auto* list =
            memory::ConstructArray<OffsetPtr<StateMachineMemory>>(allocator, source.m_StateMachineCount);
        if (list == nullptr)
            return nullptr;
        copy->m_StateMachineMemory.Set(list);
        // A null entry in the source is skipped, not closed up, so machine i of the copy stays
        // machine i of the source.
        for (uint32_t i = 0; i < source.m_StateMachineCount; ++i)
            if (const StateMachineMemory* machine = source.m_StateMachineMemory[i].Get())
                if (!CopyStateMachine(*machine, list[i], allocator))
                    return nullptr;
    }
    copy->m_InteruptedTransitionsBlendingStateArray.Reset();
    if (!source.m_InteruptedTransitionsBlendingStateArray.IsNull() && source.m_LayerCount != 0)
    {
        // Blending states hold four OffsetPtrs each, so they are constructed and filled member by
        // member. A new member of BlendingState must be added to this loop or it keeps its
        // constructed value.
        BlendingState* states = memory::ConstructArray<BlendingState>(allocator, source.m_LayerCount);
        if (states == nullptr)
            return nullptr;
        copy->m_InteruptedTransitionsBlendingStateArray.Set(states);
        for (uint32_t l = 0; l < source.m_LayerCount; ++l)
        {
            const BlendingState& from = source.m_InteruptedTransitionsBlendingStateArray[l];
            BlendingState& to = states[l];
            to.m_BlendFactor = from.m_BlendFactor;
            if (!CopyValues(from.m_DynamicValuesBlending, to.m_DynamicValuesBlending, allocator) ||
                !CopyValues(from.m_DynamicValuesBlendingMask, to.m_DynamicValuesBlendingMask, allocator) ||
                !CopyPlain(from.m_MotionBlending, to.m_MotionBlending, allocator) ||
                !CopyPlain(from.m_HumanPoseBlending, to.m_HumanPoseBlending, allocator))
                return nullptr;
        }
    }
    // Layer weights share m_LayerCount with the blending states above; a count of 0 leaves both
    // arrays null.
    if (!CopyArray(source.m_LayerWeights, source.m_LayerCount, copy->m_LayerWeights, allocator) ||
        !CopyValues(source.m_Values, copy->m_Values, allocator))
        return nullptr;
    return copy;
}
} // namespace memorycopy

AvatarMemory* CopyAvatarMemory(const AvatarMemory& source, memory::Allocator& allocator)
{
    AvatarMemory* copy = memory::Construct<AvatarMemory>(allocator);
    if (copy == nullptr)
        return nullptr;
    *copy = source;
    // Cleared first, so an avatar without a controller gets a null pointer here and the copy still
    // succeeds.
    copy->m_ControllerMemory.Reset();
    if (const ControllerMemory* controller = source.m_ControllerMemory.Get())
    {
        ControllerMemory* controllerCopy = memorycopy::CopyController(*controller, allocator);
        if (controllerCopy == nullptr)
            return nullptr;
        copy->m_ControllerMemory.Set(controllerCopy);
    }
    return copy;
}

size_t MeasureAvatarMemory(const AvatarMemory& source)
{
    // The copy made here is only compared with null; its blocks go when this local is destroyed on
    // return. A result of 0 therefore means failure, since a successful copy holds at least the
    // AvatarMemory record.
    memorycopy::MeasuringAllocator measure;
    return CopyAvatarMemory(source, measure) != nullptr ? measure.GetSize() : 0;
}
} // namespace kinara
