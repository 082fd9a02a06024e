/*
 * Checks the constant buffer cache on a live device: how it tells buffers apart, keeps their
 * binding points and decides what to send to GL. Writes land in a CPU copy first and reach GL in
 * UploadAndBind, so the GL call log shows whether bytes were really sent.
 */
#include "Runtime/GfxDevice/GLES30/ConstantBufferCache.h"
#include "tests/GfxDevice/GLES30/GLES30TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

TEST_F(GLES30DeviceTest, ConstantBuffersPerNameAndSize)
{
    ConstantBufferCache cache;
    const uint32_t a = cache.FindOrCreateBuffer(5, 64);
    // The ID packs the name into the low 16 bits and the size above them: 5 and 64 give 5 + 64 *
    // 65536 = 4194309.
    EXPECT_EQ(a, 5u | (64u << 16));
    EXPECT_EQ(cache.FindOrCreateBuffer(5, 64), a);
    // The same name with another size is another buffer.
    EXPECT_NE(cache.FindOrCreateBuffer(5, 128), a);
    EXPECT_EQ(cache.GetBufferCount(), 2u);
    EXPECT_EQ(cache.BindBufferToPoint(5, 2, 128), 1);
    EXPECT_EQ(cache.GetBindingPoint(1), 2);
    // A point of -1 only looks the buffer up: the index 1 still comes back and the point stays 2.
    EXPECT_EQ(cache.BindBufferToPoint(5, -1, 128), 1);
    EXPECT_EQ(cache.GetBindingPoint(1), 2);
    EXPECT_EQ(cache.BindBufferToPoint(6, 0, 64), -1);
    cache.ClearBindings();
    EXPECT_EQ(cache.GetBindingPoint(1), -1);
    const uint8_t zeros[64] = {};
    EXPECT_EQ(std::memcmp(cache.GetCPUCopy(0), zeros, sizeof(zeros)), 0);
}

TEST_F(GLES30DeviceTest, ConstantBuffersUploadOnlyChangedBytes)
{
    ConstantBufferCache cache;
    cache.FindOrCreateBuffer(1, 64);
    cache.FindOrCreateBuffer(2, 64);
    cache.BindBufferToPoint(1, 3, 64);
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = (float)i;
    GLES30CallLog log;
    cache.SetBufferData(0, 0, matrix, 64);
    EXPECT_TRUE(cache.IsDirty(0));
    cache.UploadAndBind();
    EXPECT_EQ(log.Count("glBufferData"), 1);
    EXPECT_EQ(log.Count("glBindBufferBase"), 1);
    EXPECT_FALSE(cache.IsDirty(0));
    // The same bytes again: clean, bound but not uploaded.
    log.Clear();
    cache.SetBufferData(0, 0, matrix, 64);
    // The value equals matrix[0], so this four-byte write changes nothing in the copy and must not
    // set the dirty flag.
    const float one = 0.0f;
    cache.SetBufferData(0, 0, &one, 4);
    EXPECT_FALSE(cache.IsDirty(0));
    cache.UploadAndBind();
    EXPECT_EQ(log.Count("glBufferData"), 0);
    EXPECT_EQ(log.Count("glBindBufferBase"), 1);
    // A dirty buffer without a binding point is uploaded, not bound.
    log.Clear();
    cache.ClearBindings();
    cache.SetBufferData(1, 16, matrix, 16);
    cache.UploadAndBind();
    EXPECT_EQ(log.Count("glBufferData"), 1);
    EXPECT_EQ(log.Count("glBindBufferBase"), 0);
    EXPECT_EQ(std::memcmp(cache.GetCPUCopy(1) + 16, matrix, 16), 0);
}
