/*
 * Tests the labelled allocation functions, the global new and delete, and the manager behind them:
 * where a label is routed, how the owner of a pointer is found again, and what happens before
 * start-up, after teardown and when memory runs out. Tests on the process's active manager compare
 * usage before and after, since other code has blocks there too. Those that need known totals or
 * take a manager down build one of their own. Errors are gathered by LogCapture, so a test can
 * tell a reported bad pointer from one passed over in silence.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Memory/Internal/AllocationHeader.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Threads/MainThreadID.h"
#include "tests/Core/Memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <new>
#include <set>
#include <thread>
#include <vector>

namespace
{
// Taken by a static constructor, before any test and before runtime initialisation.
struct EarlyBlocks
{
    // After start-up these labels lead to three different allocators, so a common owner shows that
    // the label was not yet consulted.
    static constexpr MemoryLabel kLabels[3] = {MemoryLabel::Default, MemoryLabel::Texture,
                                               MemoryLabel::TempAlloc};
    void* blocks[3];
    std::string owners[3];
    bool managerWasActive;

    EarlyBlocks()
    {
        managerWasActive = GetMemoryManager().IsActive();
        for (int i = 0; i < 3; ++i)
        {
            blocks[i] = AllocateWithLabel(64, 16, kLabels[i]);
            FillPattern(blocks[i], 64, uint8_t(i));
            // The name is stored now, because the later test could only ask a manager that has
            // started since.
            owners[i] = AllocatorName(GetMemoryManager().GetAllocatorContaining(blocks[i]));
        }
    }
};
// A namespace-scope object is constructed before main runs the tests, which is what makes these
// blocks early.
EarlyBlocks s_EarlyBlocks;

// One byte over the largest request the allocation header allows, so it is refused whatever memory
// the machine has.
constexpr size_t kImpossibleSize = AllocationHeader::kMaxRequest + 1;

const char* ExpectedAllocatorName(MemoryLabel label)
{
    // The expected routes are written out by hand, independent of the manager's table. Labels not
    // listed, TempOverflow among them, belong to the default allocator, so a label given a new
    // route needs a case here.
    switch (label)
    {
    case MemoryLabel::NewDelete:
        return "IOS new_delete";
    case MemoryLabel::DynamicGeometry:
    case MemoryLabel::VertexData:
    case MemoryLabel::ImmediateGeometry:
    case MemoryLabel::Geometry:
    case MemoryLabel::BatchedGeometry:
    case MemoryLabel::Texture:
        return "ALLOC_GFX";
    case MemoryLabel::BaseObject:
        return "ALLOC_GAMEOBJECT";
    case MemoryLabel::Profiler:
    case MemoryLabel::MemoryProfiler:
    case MemoryLabel::MemoryProfilerString:
        return "ALLOC_PROFILER";
    case MemoryLabel::StaticString:
        return "ALLOC_FALLBACK";
    case MemoryLabel::TempAlloc:
        return "ALLOC_TEMP_THREAD";
    default:
        return "ALLOC_DEFAULT";
    }
}
} // namespace

TEST(MemoryManager, BlocksTakenBeforeInitialisationComeFromTheFallbackAndAreFreedUnderAnyLabel)
{
    EXPECT_FALSE(s_EarlyBlocks.managerWasActive);
    for (const std::string& owner : s_EarlyBlocks.owners)
        EXPECT_EQ(owner, "ALLOC_FALLBACK");

    EngineMemoryManager& manager = ActiveMemoryManager();
    BaseAllocator* fallback = manager.GetFallbackAllocator();
    const size_t usedBefore = fallback->GetUsedBytes();
    // None of these labels is routed to the fallback, so each free has to find the owner by
    // address.
    const MemoryLabel freeLabels[3] = {MemoryLabel::Texture, MemoryLabel::TempAlloc, MemoryLabel::NewDelete};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(HasPattern(s_EarlyBlocks.blocks[i], 64, uint8_t(i)));
        EXPECT_EQ(manager.GetAllocatorContaining(s_EarlyBlocks.blocks[i]), fallback);
        FreeWithLabel(s_EarlyBlocks.blocks[i], freeLabels[i]);
    }
    // Used bytes count what was asked for, 3 * 64 = 192, without headers.
    EXPECT_EQ(fallback->GetUsedBytes(), usedBefore - 3 * 64);
}

TEST(MemoryManager, RoutesEveryLabelAndAlignsToAtLeast16)
{
    EngineMemoryManager& manager = ActiveMemoryManager();
    for (int32_t number = 0; number < kMemoryLabelCount; ++number)
    {
        const MemoryLabel label = static_cast<MemoryLabel>(number);
        SCOPED_TRACE(GetMemoryLabelName(label));
        BaseAllocator* routed = manager.GetAllocatorForLabel(label);
        EXPECT_EQ(AllocatorName(routed), ExpectedAllocatorName(label));
        // 1 and 4 lie below the minimum and are raised to 16; 32 and 64 must be kept as asked.
        for (int alignment : {1, 4, 16, 32, 64})
        {
            void* p = AllocateWithLabel(40, alignment, label);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(IsAligned(p, alignment > 16 ? alignment : 16)) << alignment;
            EXPECT_EQ(manager.GetAllocatorContaining(p), routed);
            FillPattern(p, 40, uint8_t(number));
            FreeWithLabel(p, label);
            // The fallback and the stack keep their memory; the others forget the block.
            if (routed != manager.GetFallbackAllocator() && label != MemoryLabel::TempAlloc)
            {
                EXPECT_FALSE(routed->Contains(p));
            }
        }
    }
}

TEST(MemoryManager, LabelsOutsideTheTableHaveNoAllocatorAndAreServedAsDefault)
{
    EngineMemoryManager& manager = ActiveMemoryManager();
    // One number below the table, the first one past its end (the last label is 85), and one far
    // outside.
    for (int32_t number : {-1, 86, 1000})
    {
        SCOPED_TRACE(number);
        const MemoryLabel label = static_cast<MemoryLabel>(number);
        EXPECT_EQ(manager.GetAllocatorForLabel(label), nullptr);
        EXPECT_STREQ(GetMemoryLabelName(label), "Custom");
        void* p = AllocateWithLabel(32, 16, label);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(AllocatorName(manager.GetAllocatorContaining(p)), "ALLOC_DEFAULT");
        FreeWithLabel(p, label);
    }
}

TEST(MemoryManager, RaisesAlignment)
{
    struct Row
    {
        int requested;
        int used;
    };
    // Zero and small values become 16, and 24, which is no power of two, goes up to the next one,
    // 32.
    for (Row row : {Row{0, 16}, Row{1, 16}, Row{4, 16}, Row{16, 16}, Row{32, 32}, Row{256, 256}, Row{24, 32}})
        EXPECT_EQ(EngineMemoryManager::RaiseAlignment(row.requested), row.used) << row.requested;
}

TEST(MemoryManager, FreesUnderAnotherLabelBySearch)
{
    EngineMemoryManager& manager = ActiveMemoryManager();
    BaseAllocator* gfx = manager.GetAllocatorForLabel(MemoryLabel::Texture);
    void* p = AllocateWithLabel(100, 16, MemoryLabel::Texture);
    // Read while the block is live. The free must take off exactly the 100 bytes asked for, not a
    // size rounded to the alignment.
    const size_t used = gfx->GetUsedBytes();
    FreeWithLabel(p, MemoryLabel::Default);
    EXPECT_EQ(gfx->GetUsedBytes(), used - 100);
    EXPECT_FALSE(gfx->Contains(p));
}

TEST(MemoryManager, TempAllocOnAThreadThatNeverAttachedIsServedAsDefault)
{
    EngineMemoryManager& manager = ActiveMemoryManager();
    std::string owner;
    // The flags start with the opposite of what is expected, so they pass only if the worker
    // really sets them.
    bool usable = true, stillOwned = true;
    std::thread worker(
        [&]
        {
            usable = manager.GetTemporaryAllocator()->IsUsable();
            void* p = AllocateWithLabel(64, 16, MemoryLabel::TempAlloc);
            BaseAllocator* allocator = manager.GetAllocatorContaining(p);
            owner = AllocatorName(allocator);
            FreeWithLabel(p, MemoryLabel::TempAlloc);
            // Asked right after the free and on the same thread. The pointer serves as an address
            // only; its memory is not touched.
            stillOwned = allocator->Contains(p);
        });
    worker.join();
    EXPECT_FALSE(usable);
    EXPECT_EQ(owner, "ALLOC_DEFAULT");
    EXPECT_FALSE(stillOwned);
}

TEST(MemoryManager, ThreadTemporaryMemoryIsGoneAfterDetach)
{
    EngineMemoryManager& manager = ActiveMemoryManager();
    size_t reservedWhileAttached = 0, stackSize = 0;
    bool servedByStack = false;
    // The total covers the stacks of the attached threads: it grows by kThreadTempSize while the
    // worker is attached and must return to this value once it has detached.
    const size_t reservedBefore = manager.GetTemporaryAllocator()->GetReservedBytes();
    std::thread worker(
        [&]
        {
            AttachCurrentThreadToMemoryManager();
            // The stack lives only until the detach below, so its size and the answer about the
            // block are copied out before that.
            StackAllocator* stack = TLSAllocator::GetCurrentThreadStack();
            stackSize = stack ? stack->GetReservedBytes() : 0;
            void* p = AllocateWithLabel(1000, 16, MemoryLabel::TempAlloc);
            servedByStack = stack && stack->IsInBlock(p);
            reservedWhileAttached = manager.GetTemporaryAllocator()->GetReservedBytes();
            // Left allocated on purpose: detaching destroys the stack with it.
            DetachCurrentThreadFromMemoryManager();
        });
    worker.join();
    EXPECT_EQ(stackSize, EngineMemoryManager::kThreadTempSize);
    EXPECT_TRUE(servedByStack);
    EXPECT_EQ(reservedWhileAttached, reservedBefore + EngineMemoryManager::kThreadTempSize);
    EXPECT_EQ(manager.GetTemporaryAllocator()->GetReservedBytes(), reservedBefore);
}

TEST(MemoryManager, MainThreadHasTheLargerStackAndOverflowsIntoTempOverflow)
{
    EngineMemoryManager& manager = ActiveMemoryManager();
    StackAllocator* stack = TLSAllocator::GetCurrentThreadStack();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->GetReservedBytes(), EngineMemoryManager::kMainThreadTempSize);

    BaseAllocator* defaultAllocator = manager.GetAllocatorForLabel(MemoryLabel::TempOverflow);
    const size_t usedBefore = defaultAllocator->GetUsedBytes();
    // One byte more than the whole stack, so it cannot fit however empty the stack is.
    void* big = AllocateWithLabel(EngineMemoryManager::kMainThreadTempSize + 1, 16, MemoryLabel::TempAlloc);
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(stack->IsInBlock(big));
    // The bytes come from the allocator behind TempOverflow, yet the temporary allocator still
    // claims the block, so a free under TempAlloc finds its way back.
    EXPECT_EQ(manager.GetAllocatorContaining(big), manager.GetTemporaryAllocator());
    // More than the stack size must have been added, as the request alone is one byte larger.
    EXPECT_GT(defaultAllocator->GetUsedBytes(), usedBefore + EngineMemoryManager::kMainThreadTempSize);
    FillPattern(big, EngineMemoryManager::kMainThreadTempSize + 1, 7);
    FreeWithLabel(big, MemoryLabel::TempAlloc);
    EXPECT_EQ(defaultAllocator->GetUsedBytes(), usedBefore);
}

TEST(MemoryManager, HeapAllocationCountLeavesOutTheTemporaryStackAndFrees)
{
    EngineMemoryManager& manager = ActiveMemoryManager();
    // The count is compared exactly, so each step below makes one request and nothing else may
    // allocate in between.
    uint64_t expected = manager.GetHeapAllocationCount();
    void* temp = AllocateWithLabel(64, 16, MemoryLabel::TempAlloc);
    EXPECT_EQ(manager.GetHeapAllocationCount(), expected) << "temporary";
    void* block = AllocateWithLabel(64, 16, MemoryLabel::Default);
    EXPECT_EQ(manager.GetHeapAllocationCount(), ++expected) << "default";
    // A reallocation counts as one more heap allocation, like a fresh block.
    block = ReallocateWithLabel(block, 128, 16, MemoryLabel::Default);
    EXPECT_EQ(manager.GetHeapAllocationCount(), ++expected) << "reallocated";
    void* viaNew = ::operator new(17);
    EXPECT_EQ(manager.GetHeapAllocationCount(), ++expected) << "operator new";
    ::operator delete(viaNew);
    FreeWithLabel(block, MemoryLabel::Default);
    FreeWithLabel(temp, MemoryLabel::TempAlloc);
    EXPECT_EQ(manager.GetHeapAllocationCount(), expected) << "freed";
}

TEST(MemoryManager, ReallocateKeepsTheBytesAcrossAllocators)
{
    struct Row
    {
        const char* name;
        MemoryLabel from;
        MemoryLabel to;
        size_t size;
        size_t newSize;
    };
    // Each row names the path it is meant to take: growing, shrinking, staying with an allocator
    // or moving to another. The loop asks the same of all of them: bytes kept, alignment kept, and
    // an owner for the result.
    const Row rows[] = {
        {"default grows into texture", MemoryLabel::Default, MemoryLabel::Texture, 100, 3000},
        {"new/delete block moves to default", MemoryLabel::NewDelete, MemoryLabel::Default, 200, 400},
        {"default shrinks into new/delete", MemoryLabel::Default, MemoryLabel::NewDelete, 300, 100},
        {"new/delete grows in place", MemoryLabel::NewDelete, MemoryLabel::NewDelete, 64, 100000},
        {"temporary moves to default", MemoryLabel::TempAlloc, MemoryLabel::Default, 100, 1000},
        {"default stays default under TempAlloc", MemoryLabel::Default, MemoryLabel::TempAlloc, 100, 200},
        {"temporary top grows in place", MemoryLabel::TempAlloc, MemoryLabel::TempAlloc, 100, 5000},
        {"fallback moves to game objects", MemoryLabel::StaticString, MemoryLabel::BaseObject, 500, 700},
        {"game object to profiler", MemoryLabel::BaseObject, MemoryLabel::Profiler, 5000, 50},
    };
    EngineMemoryManager& manager = ActiveMemoryManager();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        void* p = AllocateWithLabel(row.size, 16, row.from);
        ASSERT_NE(p, nullptr);
        FillPattern(p, row.size, 3);
        void* q = ReallocateWithLabel(p, row.newSize, 16, row.to);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(IsAligned(q, 16));
        // Only the smaller of the two sizes can have survived: 100 bytes when 100 grow to 3000,
        // and also 100 when 300 shrink to 100.
        EXPECT_TRUE(HasPattern(q, row.size < row.newSize ? row.size : row.newSize, 3));
        EXPECT_NE(manager.GetAllocatorContaining(q), nullptr);
        // The block may still belong to the allocator of the old label, as in the row that stays
        // default under TempAlloc, so this free too may have to look for the owner.
        FreeWithLabel(q, row.to);
    }
}

TEST(MemoryManager, ReallocateThatCannotGetMemoryLeavesTheBlock)
{
    ActiveMemoryManager();
    void* p = AllocateWithLabel(100, 16, MemoryLabel::Default);
    FillPattern(p, 100, 9);
    // Asking for Texture needs a new block in another allocator, asking for Default a resize
    // within the same one. On either path the old block must stay valid when no memory is to be
    // had, because the caller still holds it.
    EXPECT_EQ(ReallocateWithLabel(p, kImpossibleSize, 16, MemoryLabel::Texture, kAllocateOptionMayFail),
              nullptr);
    EXPECT_EQ(ReallocateWithLabel(p, kImpossibleSize, 16, MemoryLabel::Default, kAllocateOptionMayFail),
              nullptr);
    EXPECT_TRUE(HasPattern(p, 100, 9));
    FreeWithLabel(p, MemoryLabel::Default);
}

TEST(MemoryManager, PointersNoAllocatorOwnsAreReportedAndLeftAlone)
{
    EngineMemoryManager& manager = ActiveMemoryManager();
    // Aligned like a real block, so the address cannot be turned down for its alignment alone.
    alignas(16) char onStack[64];
    FillPattern(onStack, sizeof(onStack), 1);
    void* fromMalloc = malloc(48);
    FillPattern(fromMalloc, 48, 2);
    char* block = (char*)AllocateWithLabel(256, 16, MemoryLabel::Default);
    FillPattern(block, 256, 3);

    {
        LogCapture capture;
        FreeWithLabel(onStack, MemoryLabel::Default);
        FreeWithLabel(fromMalloc, MemoryLabel::NewDelete);
        // Also aligned to 16, but inside a live block: only the pointer that was handed out may
        // count as owned.
        FreeWithLabel(block + 16, MemoryLabel::Default);
        EXPECT_EQ(ReallocateWithLabel(fromMalloc, 96, 16, MemoryLabel::Default), nullptr);
        const std::vector<LogCapture::Entry> entries = capture.Entries();
        ASSERT_EQ(entries.size(), 4u);
        for (const LogCapture::Entry& entry : entries)
        {
            EXPECT_NE(entry.message.find("belongs to no allocator"), std::string::npos) << entry.message;
            EXPECT_EQ(entry.type, kLogTypeError);
        }
        // Entries come in the order of the calls, and each message begins with the name of the
        // function that was given the pointer.
        EXPECT_EQ(entries[0].message.find("FreeWithLabel: "), 0u);
        EXPECT_EQ(entries[3].message.find("ReallocateWithLabel: "), 0u);
    }
    EXPECT_TRUE(HasPattern(onStack, sizeof(onStack), 1));
    EXPECT_TRUE(HasPattern(fromMalloc, 48, 2));
    EXPECT_TRUE(HasPattern(block, 256, 3));
    // The bad free inside the block must not have released the block around it.
    EXPECT_TRUE(manager.GetAllocatorForLabel(MemoryLabel::Default)->Contains(block));
    free(fromMalloc);
    FreeWithLabel(block, MemoryLabel::Default);
}

TEST(MemoryManager, OutOfMemoryReportAndOverviewTexts)
{
    // A manager of its own, so the overview's numbers are known.
    auto manager = std::make_unique<EngineMemoryManager>();
    manager->CreateAllocators();
    void* object = manager->Allocate(100, 16, MemoryLabel::BaseObject, 0, "", 0);
    // Freed again at once, so the overview shows the two figures apart: nothing used, but a peak
    // of 100 bytes.
    manager->Deallocate(object, MemoryLabel::BaseObject);
    void* texture = manager->Allocate(1000, 16, MemoryLabel::Texture, 0, "", 0);
    const size_t overhead = AllocationHeader::kOverhead;

    // The texture block is still live, so its allocator shows 1000 used and 1000 plus one header
    // overhead reserved. The object's allocator is back at 0 reserved, and the others were never
    // asked.
    const std::string overview =
        std::string("Memory overview\n\n") + "\n[ ALLOC_DEFAULT ] used: 0B | peak: 0B | reserved: 0B \n" +
        "\n[ IOS new_delete ] used: 0B | peak: 0B | reserved: 0B \n" +
        "\n[ ALLOC_GAMEOBJECT ] used: 0B | peak: 100B | reserved: 0B \n" +
        "\n[ ALLOC_GFX ] used: 1000B | peak: 1000B | reserved: " + std::to_string(1000 + overhead) + "B \n" +
        "\n[ ALLOC_PROFILER ] used: 0B | peak: 0B | reserved: 0B \n";
    ScratchString text;
    manager->AppendMemoryOverview(text);
    EXPECT_EQ(std::string(text.c_str()), overview);

    LogCapture capture;
    EXPECT_EQ(
        manager->Allocate(kImpossibleSize, 4, MemoryLabel::Texture, kAllocateOptionMayFail, "Game.cpp", 12),
        nullptr);
    // With kAllocateOptionMayFail the caller expects a possible null, so neither the log nor the
    // console gets a line. The same request without the option produces the full report below.
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_TRUE(capture.ConsoleText().empty());

    EXPECT_EQ(manager->Allocate(kImpossibleSize, 4, MemoryLabel::Texture, 0, "Game.cpp", 42), nullptr);
    // An alignment of 4 was asked for, but the report shows 16, the value after raising. The text
    // is compared in full, so a change to its wording must be made here as well.
    const std::string report = "Could not allocate memory: System out of memory!\n"
                               "Trying to allocate: " +
                               std::to_string(kImpossibleSize) +
                               "B with 16 alignment. MemoryLabel: Texture\n"
                               "Allocation happend at: Line:42 in Game.cpp\n" +
                               overview;
    const std::vector<LogCapture::Entry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, report);
    EXPECT_EQ(entries[0].mode, 0x8011u);
    EXPECT_EQ(entries[0].errorNumber, 0);
    EXPECT_EQ(entries[0].file, "");
    // Printed on its own first, then as the log line.
    const std::vector<LogCapture::ConsoleLine> lines = capture.ConsoleLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, report);
    // The log line only has to begin with the report; the log may add something after it.
    EXPECT_EQ(lines[1].text.find(report), 0u);

    // Freed no earlier, because the overview inside the report must still show the same 1000 bytes
    // in use.
    manager->Deallocate(texture, MemoryLabel::Texture);
}

TEST(MemoryManager, TeardownSendsEveryLabelBackToTheFallback)
{
    auto manager = std::make_unique<EngineMemoryManager>();
    manager->CreateAllocators();
    void* texture = manager->Allocate(64, 16, MemoryLabel::Texture, 0, "", 0);
    manager->Deallocate(texture, MemoryLabel::Texture);
    // Left allocated across the teardown on purpose, to see what becomes of a block whose
    // allocator is gone.
    void* survivor = manager->Allocate(64, 16, MemoryLabel::Default, 0, "", 0);

    manager->DestroyAllocators();
    EXPECT_FALSE(manager->IsActive());
    // Created stays true although the manager is no longer active: it records that creation has
    // happened once, not that the allocators still exist.
    EXPECT_TRUE(manager->AreAllocatorsCreated());
    EXPECT_EQ(manager->GetAllocatorCount(), 0);
    for (int32_t number = 0; number < kMemoryLabelCount; ++number)
        EXPECT_EQ(manager->GetAllocatorForLabel(static_cast<MemoryLabel>(number)),
                  manager->GetFallbackAllocator());

    void* late = manager->Allocate(64, 16, MemoryLabel::Texture, 0, "", 0);
    EXPECT_TRUE(manager->GetFallbackAllocator()->Contains(late));
    // The block of a destroyed allocator is no longer anyone's; it is left alone, quietly.
    LogCapture capture;
    manager->Deallocate(survivor, MemoryLabel::Default);
    manager->Deallocate(late, MemoryLabel::Default);
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_FALSE(manager->GetFallbackAllocator()->Contains(late));
    // Creating again after a teardown brings nothing back, so a manager goes through its life only
    // once.
    manager->CreateAllocators();
    EXPECT_FALSE(manager->IsActive());
    // No allocator is left to free this block, so the test gives it back to the system layer
    // itself. That layer needs the pointer it handed out, which Raw works out from the caller's.
    LowLevelAllocator::Free(AllocationHeader::Raw(survivor));
}

// A thread still attached when the main thread detaches (a transport's worker at quit) frees
// through live allocators; the last one out tears them down.
TEST(MemoryManager, TeardownWaitsForTheLastAttachedThread)
{
    auto manager = std::make_unique<EngineMemoryManager>();
    // Each result starts with the opposite of the expected value, so a step that does not run
    // fails the test.
    bool activeAfterMainDetach = false, activeWhileWorkerFrees = false, activeAfterAll = true;
    int attachedAfterAll = -1;
    std::thread actingMain(
        [&]
        {
            // This thread plays the main thread, so its detach can be tested on a separate manager
            // while the real main thread stays attached to the active one.
            RecordMainThreadID();
            manager->AttachThread(0);
            // The two promises fix the order: the worker attaches and allocates, then the acting
            // main thread detaches, and only then does the worker free its block. Without them the
            // worker might finish first and the case would not be tested.
            std::promise<void> attached, mainDetached;
            std::thread worker(
                [&]
                {
                    manager->AttachThread(0);
                    void* block = manager->Allocate(64, 16, MemoryLabel::Default, 0, "", 0);
                    attached.set_value();
                    mainDetached.get_future().wait();
                    // Read between the two detaches, when the worker is the only thread left and
                    // the allocators must still be there for its free.
                    activeWhileWorkerFrees = manager->IsActive();
                    manager->Deallocate(block, MemoryLabel::Default);
                    manager->DetachThread();
                });
            attached.get_future().wait();
            manager->DetachThread();
            activeAfterMainDetach = manager->IsActive();
            mainDetached.set_value();
            worker.join();
            // After the join both threads have detached, so the attached count has gone from 2 to
            // 0 and the manager must be inactive.
            activeAfterAll = manager->IsActive();
            attachedAfterAll = manager->GetAttachedThreadCount();
        });
    actingMain.join();
    // Gives the role back to the real main thread. Otherwise the recorded main thread would be one
    // that has already ended, for the rest of the process.
    RecordMainThreadID();
    EXPECT_TRUE(activeAfterMainDetach);
    EXPECT_TRUE(activeWhileWorkerFrees);
    EXPECT_FALSE(activeAfterAll);
    EXPECT_EQ(attachedAfterAll, 0);
}

TEST(MemoryManager, GlobalNewUsesNewDelete)
{
    EngineMemoryManager& manager = ActiveMemoryManager();
    // Even for zero bytes the language requires a pointer that is not null and differs from that
    // of another live block.
    void* a = ::operator new(0);
    void* b = ::operator new(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(IsAligned(a, 16));
    EXPECT_EQ(AllocatorName(manager.GetAllocatorContaining(a)), "IOS new_delete");
    EXPECT_GE(manager.GetAllocatorContaining(a)->GetBlockSize(a), 4u);
    ::operator delete(a);
    ::operator delete(b);

    // An alignment above the default makes new[] and delete[] use their aligned forms, which must
    // honour 64 and not stop at 16.
    struct alignas(64) Wide
    {
        char bytes[64];
    };
    std::unique_ptr<Wide[]> wide(new Wide[3]);
    EXPECT_TRUE(IsAligned(wide.get(), 64));
}

TEST(MemoryManager, GlobalNewNeverReturnsNull)
{
    ActiveMemoryManager();
    // Volatile hides the value from the compiler, which might otherwise warn about the constant
    // size or drop the calls.
    volatile size_t huge = kImpossibleSize;
    LogCapture capture;
    void* result = nullptr;
    EXPECT_THROW(result = ::operator new(huge), std::bad_alloc);
    EXPECT_THROW(result = ::operator new[](huge), std::bad_alloc);
    EXPECT_THROW(result = LabelledNew(huge, MemoryLabel::BaseObject, 16), std::bad_alloc);
    // The throw comes before the assignment, so result keeps its first value through all three
    // calls.
    EXPECT_EQ(result, nullptr);
    // The nothrow form returns null instead of throwing, but the failure is still reported: it
    // accounts for the fourth entry.
    EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
    const std::vector<LogCapture::Entry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_NE(
        entries[0].message.find("MemoryLabel: NewDelete\nAllocation happend at: Line:0 in Overloaded New\n"),
        std::string::npos);
    EXPECT_NE(entries[1].message.find("in Overloaded New[]\n"), std::string::npos);
    EXPECT_NE(entries[2].message.find("MemoryLabel: BaseObject\n"), std::string::npos);
}

TEST(MemoryManager, NewDeleteAllocatorIsReachedStraightOnlyWhileActive)
{
    auto manager = std::make_unique<EngineMemoryManager>();
    EXPECT_EQ(manager->GetNewDeleteAllocator(), nullptr);
    manager->CreateAllocators();
    EXPECT_EQ(manager->GetNewDeleteAllocator(), manager->GetAllocatorForLabel(MemoryLabel::NewDelete));
    manager->DestroyAllocators();
    // Null again after teardown, whereas GetAllocatorForLabel then answers with the fallback. A
    // caller of this getter therefore has to handle null.
    EXPECT_EQ(manager->GetNewDeleteAllocator(), nullptr);
}

// A library's block deleted by mistake never reaches the system heap through the global delete,
// plain or sized, before or after the thread's first delete of its own block.
TEST(MemoryManager, GlobalDeleteOfALibrarysBlockIsReportedAndLeftAlone)
{
    ActiveMemoryManager();
    void* fromMalloc = malloc(48);
    FillPattern(fromMalloc, 48, 6);
    // Through a volatile, as a pointer handed over by a library would be.
    void* volatile mistaken = fromMalloc;
    LogCapture capture;
    ::operator delete(mistaken);
    ::operator delete(::operator new(48));
    // Counts the bad deletes only, as the proper new and delete pair above must not be reported.
    // The sized form adds a second one where the compiler supports it.
    size_t deletes = 1;
#if defined(__cpp_sized_deallocation)
    ::operator delete(mistaken, 48);
    ++deletes;
#endif
    const std::vector<LogCapture::Entry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), deletes);
    for (const LogCapture::Entry& entry : entries)
        EXPECT_NE(entry.message.find("belongs to no allocator"), std::string::npos) << entry.message;
    // The block is unchanged and still belongs to malloc, so the matching free must work on it.
    EXPECT_TRUE(HasPattern(fromMalloc, 48, 6));
    free(fromMalloc);
}

TEST(MemoryManager, GlobalDeleteOfAFreedBlockIsReportedAndGoesNoFurther)
{
    ActiveMemoryManager();
    // Made before the first delete, so nothing takes the freed address before the second.
    LogCapture capture;
    void* p = ::operator new(40);
    // Kept through a volatile, as a dangling pointer would be.
    void* volatile stale = p;
    ::operator delete(p);
    // Checked between the two deletes, so the single entry found later can only come from the
    // second.
    EXPECT_TRUE(capture.Entries().empty());
    ::operator delete(stale);
    const std::vector<LogCapture::Entry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].message.find("belongs to no allocator"), std::string::npos) << entries[0].message;
    // The report's own allocations may take the freed block again, so its owner says nothing
    // here; but a block kept for reuse twice would be handed out twice.
    std::set<void*> handedOut;
    // The blocks are held together until the loop ends, so an address seen twice means one block
    // was given to two owners; insert then returns false in second.
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(handedOut.insert(::operator new(40)).second) << "block " << i << " handed out twice";
    for (void* block : handedOut)
        ::operator delete(block);
}
