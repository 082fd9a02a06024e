/*
 * Checks how queued textures are uploaded: in which order, with the queue's lock held or free, and
 * which ones are passed over. ThreadAwake puts a texture in the queue and UploadQueuedTextures
 * empties it. The recording device calls onUpload while an upload runs and keeps trace lines that
 * name the texture.
 */
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Textures/Internal/TextureUploadQueue.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Textures/RecordingTextureDevice.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Whether another thread finds the queue's lock taken right now.
bool IsTextureUploadQueueHeldElsewhere()
{
    bool held = false;
    // The try needs a thread of its own: the caller may be the very thread that holds the lock,
    // and a try from the owner need not fail.
    std::thread probe(
        [&]
        {
            Mutex& mutex = GetTextureUploadQueueMutex();
            held = !mutex.TryLock();
            // A try that succeeds has taken the lock, so it is given back before the thread ends.
            if (!held)
                mutex.Unlock();
        });
    probe.join();
    return held;
}
} // namespace

TEST(TextureUploadQueue, LargeBurstsKeepTheQueueLocked)
{
    struct Row
    {
        const char* name;
        // A row is 320 * 4 = 1280 bytes, so 240 rows are 307200 bytes and 160 rows are 204800.
        int firstRows, secondRows; // 320-pixel RGBA32 rows: 240 rows are 300 KB
        bool locked;
    };
    const Row rows[] = {
        {"300 KB and 300 KB", 240, 240, true},
        {"200 KB and 300 KB", 160, 240, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        RecordingTextureDeviceScope device;
        std::vector<bool> lockedDuringUpload;
        device->onUpload = [&] { lockedDuringUpload.push_back(IsTextureUploadQueueHeldElsewhere()); };
        TestTexturePtr<Texture2D> first = MakeTestTexture<Texture2D>();
        TestTexturePtr<Texture2D> second = MakeTestTexture<Texture2D>();
        ASSERT_TRUE(first->InitTexture(320, row.firstRows, kTexFormatRGBA32, 0, 1));
        ASSERT_TRUE(second->InitTexture(320, row.secondRows, kTexFormatRGBA32, 0, 1));
        first->ThreadAwake();
        second->ThreadAwake();
        EXPECT_EQ(Texture2D::GetQueuedTextureCount(), 2u);
        Texture2D::UploadQueuedTextures();
        EXPECT_EQ(Texture2D::GetQueuedTextureCount(), 0u);
        const std::vector<std::string> uploads = device->TraceLinesStartingWith("UploadTexture2D");
        ASSERT_EQ(uploads.size(), 2u);
        // rfind from position 0 is a prefix test, and the space after the ID keeps texture 1 from
        // matching texture 12.
        EXPECT_EQ(
            uploads[0].rfind("UploadTexture2D texture=" + std::to_string(first->GetTextureID()) + " ", 0),
            0u);
        EXPECT_EQ(
            uploads[1].rfind("UploadTexture2D texture=" + std::to_string(second->GetTextureID()) + " ", 0),
            0u);
        // Both uploads of a burst must give the same answer, the first as well as the second.
        EXPECT_EQ(lockedDuringUpload, std::vector<bool>(2, row.locked));
        EXPECT_FALSE(IsTextureUploadQueueHeldElsewhere());
    }
}

TEST(TextureUploadQueue, TexturesWithoutPixelsOrGoneAreSkipped)
{
    RecordingTextureDeviceScope device;
    TestTexturePtr<Texture2D> empty = MakeTestTexture<Texture2D>();
    empty->ThreadAwake();
    TestTexturePtr<Texture2D> gone = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(gone->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    gone->ThreadAwake();
    gone.reset();
    // The texture without pixels still counts as queued; the destroyed one has left.
    EXPECT_EQ(Texture2D::GetQueuedTextureCount(), 1u);
    Texture2D::UploadQueuedTextures();
    EXPECT_TRUE(device->TraceLinesStartingWith("UploadTexture2D").empty());
}
