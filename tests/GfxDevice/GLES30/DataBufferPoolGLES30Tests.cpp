/*
 * Exercises the pool that recycles GL data buffers and the buffers themselves. A buffer is
 * acquired by size and usage, marked with RecordUse when the GPU reads it, and released; it then
 * waits as pending until it is two frames past its last use, becomes free, and is deleted after
 * sitting idle. Frames pass only through AdvanceFrame, so local pools let the tests choose the
 * exact frame. The later tests count GL calls to see when storage is made or names are deleted.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "tests/GfxDevice/GLES30/GLES30TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A pool of its own, advanced to a frame.
void AdvanceTo(DataBufferPoolGLES30& pool, unsigned frame)
{
    // Moves forward only: a frame at or below the current one leaves the pool as it is.
    while (pool.GetFrame() < frame)
        pool.AdvanceFrame();
}
} // namespace

TEST_F(GLES30DeviceTest, PoolHandsOutTheSmallestFitBelowTwiceTheRequest)
{
    DataBufferPoolGLES30 pool;
    // A buffer never marked used counts from frame 0, so at frame 5 the releases below skip the
    // pending list and are free at once.
    AdvanceTo(pool, 5);
    DataBufferGLES30* small = pool.AcquireBuffer(150, kDataBufferDynamicVertices);
    DataBufferGLES30* large = pool.AcquireBuffer(250, kDataBufferDynamicVertices);
    pool.ReleaseBuffer(small);
    pool.ReleaseBuffer(large);
    ASSERT_EQ(pool.GetFreeCount(kDataBufferDynamicVertices), 2u);
    // Another usage never takes them.
    DataBufferGLES30* other = pool.AcquireBuffer(100, kDataBufferStaticVertices);
    EXPECT_NE(other, small);
    EXPECT_NE(other, large);
    // An acquired buffer belongs to the caller, who either releases it to the pool or deletes it.
    delete other;

    // Both free buffers can hold 100 bytes, but only 150 lies below the limit of 200.
    EXPECT_EQ(pool.AcquireBuffer(100, kDataBufferDynamicVertices), small);
    // 250 is at least twice 100: a new buffer, the large one stays free.
    DataBufferGLES30* fresh = pool.AcquireBuffer(100, kDataBufferDynamicVertices);
    EXPECT_NE(fresh, large);
    EXPECT_EQ(fresh->GetSize(), 100);
    EXPECT_EQ(pool.GetFreeCount(kDataBufferDynamicVertices), 1u);
    // Only the two acquired buffers are deleted here; the large one is still in the pool's free
    // list.
    delete small;
    delete fresh;
}

TEST_F(GLES30DeviceTest, PoolFrameArithmetic)
{
    // When a released buffer can be handed out again, and when an idle one is deleted.
    struct Row
    {
        const char* name;
        unsigned releaseFrame;
        int lastUse; // -1: never marked used
        int size;
        bool pendingAtRelease;
        unsigned freeFrom;     // first frame at which it is free
        unsigned deletedAt;    // first frame at which it is gone (0: not before frame 200)
        unsigned aliveAtFrame; // a frame at which it must still be free
    };
    // Idle time runs from the last use, not from the release, and shrinks with size: last used in
    // frame 100, 1000 bytes go at 160, 240000 at 120 and 600000 at 110. The unused rows behave as
    // if last used in frame 0, hence 2 and 60.
    const Row rows[] = {
        {"used and released in frame 100", 100, 100, 1000, true, 102, 160, 150},
        {"never used, released at frame 1", 1, -1, 1000, true, 2, 60, 50},
        {"never used, released at frame 2", 2, -1, 1000, false, 2, 60, 50},
        {"large buffers go sooner", 100, 100, 600000, true, 102, 110, 102},
        {"a 240000-byte buffer", 100, 100, 240000, true, 102, 120, 110},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        DataBufferPoolGLES30 pool;
        DataBufferGLES30* buffer = pool.AcquireBuffer(row.size, kDataBufferStaticIndices);
        // The use has to be recorded while the pool stands at that frame, so the pool stops there
        // before going on to the release frame.
        AdvanceTo(pool, row.lastUse >= 0 ? (unsigned)row.lastUse : 0);
        if (row.lastUse >= 0)
            buffer->RecordUse();
        AdvanceTo(pool, row.releaseFrame);
        pool.ReleaseBuffer(buffer);
        EXPECT_EQ(pool.GetPendingCount(), row.pendingAtRelease ? 1u : 0u);
        bool deleted = false;
        // Checks start one frame after the release; the state in the release frame itself is
        // covered by the pending count above.
        for (unsigned frame = pool.GetFrame() + 1; frame <= 200 && !deleted; ++frame)
        {
            pool.AdvanceFrame();
            const bool free = pool.GetFreeCount(kDataBufferStaticIndices) == 1;
            if (frame < row.freeFrom)
            {
                EXPECT_FALSE(free) << "frame " << frame;
            }
            if (frame == row.aliveAtFrame)
            {
                EXPECT_TRUE(free) << "frame " << frame;
            }
            // Neither free nor pending means the pool has deleted the buffer. Without the pending
            // test, a buffer still waiting would look deleted.
            if (frame >= row.freeFrom && !free && pool.GetPendingCount() == 0)
            {
                EXPECT_EQ(frame, row.deletedAt);
                deleted = true;
            }
        }
        EXPECT_TRUE(deleted);
    }
}

TEST_F(GLES30DeviceTest, PendingBuffersComeBackInAnyOrder)
{
    DataBufferPoolGLES30 pool;
    AdvanceTo(pool, 3);
    std::vector<DataBufferGLES30*> buffers;
    for (int i = 0; i < 4; ++i)
    {
        buffers.push_back(pool.AcquireBuffer(64 + i, kDataBufferDynamicIndices));
        // Two used now, two one frame earlier.
        if (i % 2 == 0)
            buffers.back()->RecordUse();
    }
    // Buffers 0 and 2 were used in frame 3, buffers 1 and 3 are used in frame 4. All four are
    // released in frame 4, in the order 0 to 3, so those that come due first are not next to each
    // other in the release order.
    pool.AdvanceFrame();
    for (int i = 0; i < 4; i += 2)
        buffers[(size_t)i + 1]->RecordUse();
    for (DataBufferGLES30* buffer : buffers)
        pool.ReleaseBuffer(buffer);
    EXPECT_EQ(pool.GetPendingCount(), 4u);
    pool.AdvanceFrame();
    // Frame 5 is two past frame 3 and frees buffers 0 and 2; frame 6 frees the other two.
    EXPECT_EQ(pool.GetPendingCount(), 2u);
    pool.AdvanceFrame();
    EXPECT_EQ(pool.GetPendingCount(), 0u);
    EXPECT_EQ(pool.GetFreeCount(kDataBufferDynamicIndices), 4u);
}

TEST_F(GLES30DeviceTest, DataBufferWritesMakeStorageOnce)
{
    DataBufferPoolGLES30 pool;
    const std::vector<uint8_t> bytes(256, 7);
    {
        DataBufferGLES30 whole(pool, 256, kDataBufferDynamicVertices);
        GLES30CallLog log;
        // A write covering the whole buffer makes the storage and fills it in one call.
        whole.Upload(0, 256, bytes.data());
        EXPECT_EQ(log.Count("glBufferData"), 1);
        EXPECT_EQ(log.Count("glBufferSubData"), 0);
        EXPECT_TRUE(whole.HasStorage());
    }
    {
        DataBufferGLES30 part(pool, 256, kDataBufferDynamicVertices);
        GLES30CallLog log;
        // A partial write first needs storage for all 256 bytes, then sends its 32 bytes at offset
        // 16, so the size stays 256.
        part.Upload(16, 32, bytes.data());
        EXPECT_EQ(log.Count("glBufferData"), 1);
        EXPECT_EQ(log.Count("glBufferSubData"), 1);
        EXPECT_EQ(part.GetSize(), 256);
        log.Clear();
        // Storage only grows: 128 fits in the existing 256 bytes and costs no call, while 512
        // makes new storage.
        part.EnsureStorage(128);
        EXPECT_EQ(log.Count("glBufferData"), 0);
        part.EnsureStorage(512);
        EXPECT_EQ(log.Count("glBufferData"), 1);
        EXPECT_EQ(part.GetSize(), 512);
    }
    // Starts at -1 so that the expected 0 can only come from GL: the writes must leave no array
    // buffer bound.
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(GLES30DeviceTest, DataBufferUsagesAndTheInvalidOne)
{
    struct Row
    {
        int usage;
        GLenum target;
        GLenum hint;
    };
    const Row rows[] = {
        {0, GL_ARRAY_BUFFER, GL_STATIC_DRAW},
        {1, GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
        {2, GL_TRANSFORM_FEEDBACK_BUFFER, GL_STATIC_COPY},
        {3, GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
        {4, GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
        {5, GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
        {6, GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW},
        {7, GL_COPY_WRITE_BUFFER, GL_DYNAMIC_DRAW},
    };
    DataBufferPoolGLES30 pool;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.usage);
        // The capture has to be open before the buffer is constructed, because the constructor is
        // what logs the two errors.
        LogCapture capture;
        DataBufferGLES30 buffer(pool, 32, row.usage);
        EXPECT_EQ(buffer.GetTarget(), row.target);
        EXPECT_EQ(buffer.GetGLUsage(), row.hint);
        EXPECT_NE(buffer.GetName(), 0u);
        // Usage 7 still gets a GL name and the fallback target and hint; the valid rows must log
        // neither message.
        const bool invalid = row.usage == 7;
        const std::string console = capture.ConsoleText();
        EXPECT_EQ(console.find("ERROR: Invalid DataBufferGLES30 binding: 7") != std::string::npos, invalid);
        EXPECT_EQ(console.find("ERROR: Invalid DataBufferGLES30 usage: 7") != std::string::npos, invalid);
    }
}

TEST_F(GLES30DeviceTest, ForgetAllDeletesNoGLNames)
{
    DataBufferPoolGLES30 pool;
    DataBufferGLES30* buffer = pool.AcquireBuffer(64, kDataBufferStaticVertices);
    // A generated name counts as a buffer object for glIsBuffer only once it has been bound, so
    // the storage is made here for the check at the end.
    buffer->RecreateStorage(64, nullptr);
    // Read before the release, after which the buffer object belongs to the pool and ForgetAll may
    // end it.
    const unsigned name = buffer->GetName();
    pool.ReleaseBuffer(buffer);
    GLES30CallLog log;
    pool.ForgetAll();
    EXPECT_EQ(log.Count("glDeleteBuffers"), 0);
    EXPECT_EQ(pool.GetFreeCount(kDataBufferStaticVertices), 0u);
    // The name is ours to delete now, as a lost context would have.
    EXPECT_TRUE(glIsBuffer(name));
    GLuint forgotten = name;
    glDeleteBuffers(1, &forgotten);
}
