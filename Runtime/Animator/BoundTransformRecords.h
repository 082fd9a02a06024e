#pragma once
// The transform records of a controller's bindings, each with the index of the value it reads:
// positions, rotations and scales are counted apart, in record order. Binding fills the default
// values this way and writing reads the evaluated ones, so both must walk the records alike.

#include "Runtime/Animator/AnimationBindingCache.h"

#include <cstdint>

template <class Visit> void ForEachBoundTransformRecord(const ControllerBindings& bindings, Visit&& visit)
{
    int32_t counters[3] = {-1, -1, -1};
    for (uint32_t i = 0; i < bindings.m_TransformCount; ++i)
    {
        const BoundProperty& record = bindings.m_TransformRecords[i];
        if (record.customWord < kBoundTransformPosition || record.customWord > kBoundTransformScale)
            continue;
        visit(record, ++counters[record.customWord - 1]);
    }
}
