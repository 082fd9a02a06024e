#pragma once
// What each curve of a clip's muscle clip animates: one binding per animated property, taking
// as many consecutive curves as the property has components (GenericBinding.h), in the muscle
// clip's curve order (streamed, dense, constant), and the objects the clip's reference curves
// select. Read with the clip, freed with its muscle clip.

#include "Runtime/Animator/GenericBinding.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/PPtr.h"

struct AnimationClipBindingConstant
{
    dynamic_array<GenericBinding> genericBindings{MemoryLabel::DynamicArray};
    dynamic_array<PPtr<Object>> pptrCurveMapping{MemoryLabel::DynamicArray};

    void Clear()
    {
        genericBindings.clear_dealloc();
        pptrCurveMapping.clear_dealloc();
    }

    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(genericBindings, "genericBindings");
        transfer.Transfer(pptrCurveMapping, "pptrCurveMapping");
    }
};
