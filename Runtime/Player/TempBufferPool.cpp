/*
 * Owns the single pool pointer: creation first frees any existing pool, so calling it twice leaves
 * one fresh, empty pool and no leak.
 */
#include "Runtime/Player/TempBufferPool.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Log/LogAssert.h"

#include <new>

namespace
{
TempBufferPool* s_Pool = nullptr;
}

TempBufferPool* GetTempBufferPool()
{
    return s_Pool;
}

void CreateTempBufferPool()
{
    DestroyTempBufferPool();
    s_Pool = new (std::nothrow) TempBufferPool();
    if (!s_Pool)
        ErrorString("Could not allocate the temporary render buffer pool");
}

void DestroyTempBufferPool()
{
    delete s_Pool;
    s_Pool = nullptr;
}
