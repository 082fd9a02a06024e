/*
 * Runs the array kernels at each SIMD level the processor supports and compares their output bit
 * for bit with the one-at-a-time functions, the SSE2 results or a fixed hash. Inputs are random
 * tables from fixed seeds, so a failure repeats. ScopedSimdLevel switches the level for a block
 * and puts it back at the end, which keeps the tests independent of each other. Guard pages and
 * marker values catch reads and writes outside the arrays.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "Runtime/Core/Math/ArrayTransforms.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/SimdLevel.h"

// Each wide variant the processor has against the SSE2 path on the same tables, bit for bit:
// they do the same single-precision multiplies and adds in the same order.

namespace
{
// Ordered from lowest to highest; the loops skip a level by comparing it with the supported one,
// so the enum's order matters too.
const SimdLevel kLevels[] = {SimdLevel::SSE2, SimdLevel::SSE41, SimdLevel::AVX2};

// The same seed and count give the same table. The range and the order of the draws feed the hash
// checked further down, so changing them changes that hash.
std::vector<float> RandomFloats(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-50.0f, 50.0f);
    std::vector<float> floats(count);
    for (float& f : floats)
        f = value(random);
    return floats;
}

// Reads sixteen floats in storage order. Copying spares e from having to meet the alignment of a
// matrix.
Matrix4x4f MatrixFrom(const float* e)
{
    Matrix4x4f m;
    std::memcpy(m.m_Data, e, sizeof(m.m_Data));
    return m;
}

// Bytes that end where an unreadable page begins, so a kernel that reads or writes past them
// faults (the address sanitizer can miss a wide unaligned read that only partly overruns).
class GuardedBytes
{
  public:
    explicit GuardedBytes(const std::vector<unsigned char>& bytes)
        : m_Page(size_t(sysconf(_SC_PAGESIZE))), m_Size(bytes.size())
    {
        // Rounds the size up to whole pages and adds one for the guard. With 4096-byte pages, 12
        // bytes take 4096 + 4096 = 8192.
        m_Mapped = (m_Size + m_Page - 1) / m_Page * m_Page + m_Page;
        void* base = mmap(nullptr, m_Mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED)
            throw std::bad_alloc();
        m_Base = static_cast<unsigned char*>(base);
        if (mprotect(m_Base + m_Mapped - m_Page, m_Page, PROT_NONE) != 0)
        {
            // The destructor does not run for an object whose constructor throws, so the mapping
            // has to be released here.
            munmap(m_Base, m_Mapped);
            throw std::bad_alloc();
        }
        std::memcpy(data(), bytes.data(), m_Size);
    }
    ~GuardedBytes() { munmap(m_Base, m_Mapped); }
    // The object owns its mapping, and a copy would unmap the same pages a second time.
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    // The last byte lies directly before the guard page. For the 12 bytes above the start is
    // offset 4084, which is not a multiple of 16, so kernels also meet unaligned addresses.
    unsigned char* data() { return m_Base + m_Mapped - m_Page - m_Size; }
    std::vector<unsigned char> Bytes() { return std::vector<unsigned char>(data(), data() + m_Size); }

  private:
    size_t m_Page, m_Size, m_Mapped = 0;
    unsigned char* m_Base = nullptr;
};
} // namespace

TEST(SimdLevel, SetIsLoweredToTheSupportedLevelAndRestored)
{
    const SimdLevel before = GetSimdLevel();
    {
        const ScopedSimdLevel top(SimdLevel::AVX2);
        EXPECT_EQ(GetSupportedSimdLevel(), GetSimdLevel());
        // The scopes end in reverse order: this one restores the level set by top, and top then
        // restores the level from before.
        const ScopedSimdLevel plain(SimdLevel::SSE2);
        EXPECT_EQ(SimdLevel::SSE2, GetSimdLevel());
    }
    EXPECT_EQ(before, GetSimdLevel());
    EXPECT_STREQ("sse2", GetSimdLevelName(SimdLevel::SSE2));
    EXPECT_STREQ("sse4.1", GetSimdLevelName(SimdLevel::SSE41));
    EXPECT_STREQ("avx2", GetSimdLevelName(SimdLevel::AVX2));
}

TEST(SimdLevel, ArrayTransformsMatchTheBaselineAtEveryLevel)
{
    const std::vector<float> elements = RandomFloats(16, 3);
    const Matrix4x4f m = MatrixFrom(elements.data());
    // Counts around the four- and eight-point blocks and their tails.
    for (int count : {1, 3, 4, 7, 8, 9, 12, 15, 16, 17, 100})
    {
        SCOPED_TRACE(count);
        const std::vector<float> floats = RandomFloats(size_t(count) * 3, unsigned(count));
        std::vector<unsigned char> bytes(floats.size() * sizeof(float));
        std::memcpy(bytes.data(), floats.data(), bytes.size());
        GuardedBytes guarded(bytes);
        const Vector3f* in = reinterpret_cast<const Vector3f*>(guarded.data());
        std::vector<Vector3f> points(size_t(count) + 1), directions(size_t(count) + 1);
        {
            // The block ends before the other levels run, so the baseline is computed on SSE2
            // alone.
            const ScopedSimdLevel baseline(SimdLevel::SSE2);
            TransformPointArray(m, in, points.data(), count);
            TransformDirectionArray(m, in, directions.data(), count);
        }
        for (int i = 0; i < count; ++i)
        {
            // Ties the baseline to the single-vector methods first; otherwise every level could
            // agree on the same wrong result.
            EXPECT_EQ(m.MultiplyPoint3(in[i]), points[size_t(i)]) << i;
            EXPECT_EQ(m.MultiplyVector3(in[i]), directions[size_t(i)]) << i;
        }
        for (SimdLevel level : kLevels)
        {
            if (level > GetSupportedSimdLevel())
                continue;
            SCOPED_TRACE(GetSimdLevelName(level));
            const ScopedSimdLevel scoped(level);
            const Vector3f guard(-7, -7, -7);
            std::vector<Vector3f> wide(size_t(count) + 1, guard);
            TransformPointArray(m, in, wide.data(), count);
            // Compares bytes, so even 0 and -0, which are equal as floats, count as different.
            EXPECT_EQ(0, std::memcmp(points.data(), wide.data(), sizeof(Vector3f) * size_t(count)));
            EXPECT_EQ(guard, wide[size_t(count)]); // nothing past the last point
            TransformDirectionArray(m, in, wide.data(), count);
            EXPECT_EQ(0, std::memcmp(directions.data(), wide.data(), sizeof(Vector3f) * size_t(count)));

            // With the same array as input and output, a kernel has to load a whole block before
            // it stores over it.
            std::vector<Vector3f> inPlace(in, in + count);
            TransformPointArray(m, inPlace.data(), inPlace.data(), count);
            EXPECT_EQ(0, std::memcmp(points.data(), inPlace.data(), sizeof(Vector3f) * size_t(count)));
        }
    }
}

// Strided vectors in buffers that end at the last vector's 12 bytes, against the one-vector
// products; the bytes between the vectors keep their values.
TEST(SimdLevel, StridedTransformsMatchOneVectorAtATimeAtEveryLevel)
{
    const std::vector<float> elements = RandomFloats(16, 5);
    const Matrix4x4f m = MatrixFrom(elements.data());
    struct Strides
    {
        int in, out;
    };
    // Strides are in bytes, and 12 means tightly packed. The pairs cover equal strides, gaps on
    // one side only and different gaps on both.
    const Strides kStrides[] = {{12, 12}, {16, 16}, {32, 32}, {20, 12}, {12, 44}, {32, 16}, {36, 36}};
    using Kernel = void (*)(const Matrix4x4f&, const void*, int, void*, int, int);
    // The index k also picks the expected product and the trace text below, so the order here must
    // stay points, then directions.
    const Kernel kKernels[] = {TransformPointArrayStrided, TransformDirectionArrayStrided};
    for (const Strides strides : kStrides)
        for (int count : {1, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 100})
        {
            SCOPED_TRACE(testing::Message() << strides.in << "/" << strides.out << " bytes, " << count);
            // The last vector has no gap after it: three vectors at stride 20 need 2 * 20 + 12 =
            // 52 bytes. A kernel that touches the gap after the last one therefore hits the guard
            // page.
            auto bytesFor = [count](int stride)
            { return size_t(count - 1) * size_t(stride) + sizeof(Vector3f); };
            const std::vector<float> floats = RandomFloats(bytesFor(strides.in) / 4, unsigned(count));
            std::vector<unsigned char> in(bytesFor(strides.in));
            std::memcpy(in.data(), floats.data(), in.size());
            for (int k = 0; k < 2; ++k)
            {
                SCOPED_TRACE(k == 0 ? "points" : "directions");
                std::vector<Vector3f> expected(static_cast<size_t>(count));
                for (int i = 0; i < count; ++i)
                {
                    Vector3f v;
                    std::memcpy(&v, &in[size_t(i) * size_t(strides.in)], sizeof(v));
                    expected[size_t(i)] = k == 0 ? m.MultiplyPoint3(v) : m.MultiplyVector3(v);
                }
                // Each vector's bits, and the bytes around them as they were.
                auto check = [&](GuardedBytes& out, const std::vector<unsigned char>& before, int stride)
                {
                    // Starts from the buffer as it was and places only the expected vectors, so
                    // the one comparison covers both the results and the untouched gaps.
                    std::vector<unsigned char> wanted = before;
                    for (int i = 0; i < count; ++i)
                        std::memcpy(&wanted[size_t(i) * size_t(stride)], &expected[size_t(i)],
                                    sizeof(Vector3f));
                    EXPECT_EQ(wanted, out.Bytes());
                };
                for (SimdLevel level : kLevels)
                {
                    if (level > GetSupportedSimdLevel())
                        continue;
                    SCOPED_TRACE(GetSimdLevelName(level));
                    const ScopedSimdLevel scoped(level);
                    const std::vector<unsigned char> fresh(bytesFor(strides.out), 0xEE);
                    GuardedBytes source(in), out(fresh);
                    kKernels[k](m, source.data(), strides.in, out.data(), strides.out, count);
                    check(out, fresh, strides.out);
                    // Working in place needs equal strides, otherwise an output could land on an
                    // input not read yet. It comes last because it overwrites source, whose gaps
                    // must still hold the input's bytes.
                    if (strides.in == strides.out)
                    {
                        kKernels[k](m, source.data(), strides.in, source.data(), strides.in, count);
                        check(source, in, strides.in);
                    }
                }
            }
        }
}

TEST(SimdLevel, MatrixArrayProductsMatchTheBaselineAtEveryLevel)
{
    // 37 is 9 * 4 + 1, so work done in pairs or fours leaves a single matrix over.
    const int count = 37;
    const std::vector<float> aFloats = RandomFloats(size_t(count) * 16, 1),
                             bFloats = RandomFloats(size_t(count) * 16, 2);
    const std::vector<float> baseFloats = RandomFloats(16, 9);
    std::vector<Matrix4x4f> a, b;
    for (int i = 0; i < count; ++i)
    {
        a.push_back(MatrixFrom(&aFloats[size_t(i) * 16]));
        b.push_back(MatrixFrom(&bFloats[size_t(i) * 16]));
    }
    const Matrix4x4f base = MatrixFrom(baseFloats.data());
    // The one-product kernel defines both array results.
    std::vector<Matrix4x4f> expected(static_cast<size_t>(count)),
        expectedWithBase(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        MultiplyMatrices4x4(&a[size_t(i)], &b[size_t(i)], &expected[size_t(i)]);
        // The base goes on the left of the finished product: base * (a * b).
        MultiplyMatrices4x4(&base, &expected[size_t(i)], &expectedWithBase[size_t(i)]);
    }
    for (SimdLevel level : kLevels)
    {
        if (level > GetSupportedSimdLevel())
            continue;
        SCOPED_TRACE(GetSimdLevelName(level));
        const ScopedSimdLevel scoped(level);
        std::vector<Matrix4x4f> out(static_cast<size_t>(count)), withBase(static_cast<size_t>(count));
        MultiplyMatrixArray4x4(a.data(), b.data(), out.data(), count);
        MultiplyMatrixArrayWithBase4x4(&base, a.data(), b.data(), withBase.data(), count);
        EXPECT_EQ(0, std::memcmp(expected.data(), out.data(), sizeof(Matrix4x4f) * size_t(count)));
        EXPECT_EQ(0,
                  std::memcmp(expectedWithBase.data(), withBase.data(), sizeof(Matrix4x4f) * size_t(count)));

        // Into one of the inputs.
        std::vector<Matrix4x4f> intoA = a;
        // Each column of a product needs all columns of the left matrix, so storing one before the
        // whole matrix is loaded would spoil the rest.
        MultiplyMatrixArray4x4(intoA.data(), b.data(), intoA.data(), count);
        EXPECT_EQ(0, std::memcmp(expected.data(), intoA.data(), sizeof(Matrix4x4f) * size_t(count)));
    }
}

namespace
{
// Takes the running hash and returns the new one, so several buffers can be chained; the
// multiplication wraps modulo 2^64. The order of the bytes matters.
uint64_t Fnv1a(uint64_t hash, const void* data, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Every kernel's output on fixed tables, hashed.
uint64_t KernelResultHash()
{
    const int count = 101;
    const std::vector<float> floats = RandomFloats(size_t(count) * 3, 11);
    const std::vector<float> elements = RandomFloats(size_t(count) * 16, 12);
    // Reads the floats as vectors in place, which needs Vector3f to be three floats without
    // padding.
    const Vector3f* in = reinterpret_cast<const Vector3f*>(floats.data());
    const Matrix4x4f m = MatrixFrom(elements.data());
    std::vector<Vector3f> out(static_cast<size_t>(count));
    uint64_t hash = 14695981039346656037ull;
    TransformPointArray(m, in, out.data(), count);
    hash = Fnv1a(hash, out.data(), sizeof(Vector3f) * out.size());
    TransformDirectionArray(m, in, out.data(), count);
    hash = Fnv1a(hash, out.data(), sizeof(Vector3f) * out.size());
    const Matrix4x4f* matrices = reinterpret_cast<const Matrix4x4f*>(elements.data());
    std::vector<Matrix4x4f> products(static_cast<size_t>(count / 2));
    // Of the 101 matrices the first 50 are the left operands and the next 50 the right ones; the
    // last is not used here.
    MultiplyMatrixArray4x4(matrices, matrices + count / 2, products.data(), count / 2);
    hash = Fnv1a(hash, products.data(), sizeof(Matrix4x4f) * products.size());
    MultiplyMatrixArrayWithBase4x4(&m, matrices, matrices + count / 2, products.data(), count / 2);
    return Fnv1a(hash, products.data(), sizeof(Matrix4x4f) * products.size());
}
} // namespace

// The kernels use only IEEE multiplies and adds, which every x86-64 processor rounds alike, so
// their bits are the same on every machine and at every level: a kernel that took an estimate
// instruction or a fused multiply-add would change this hash on some machine or level.
TEST(SimdLevel, KernelResultsHaveTheSameBitsOnEveryMachine)
{
    for (SimdLevel level : kLevels)
    {
        if (level > GetSupportedSimdLevel())
            continue;
        SCOPED_TRACE(GetSimdLevelName(level));
        const ScopedSimdLevel scoped(level);
        // The value depends on the seeds, the counts and the order of hashing as well as on the
        // kernels. Changing one of those moves it at every level, while a mismatch at a single
        // level points to that level's kernel.
        EXPECT_EQ(0xa1284d4fa6766be6ull, KernelResultHash());
    }
}

// The per-path runs (VORNA_SIMD) really run on that path.
TEST(SimdLevel, TheEnvironmentCapsTheLevel)
{
    const char* setting = std::getenv("VORNA_SIMD");
    if (setting == nullptr)
        GTEST_SKIP() << "VORNA_SIMD is not set";
    // Reads the level in force now, so it relies on the scopes in the tests before it having
    // restored theirs.
    const SimdLevel level = GetSimdLevel();
    // A setting above what the processor has is lowered, so the highest supported level is
    // accepted too: "avx2" on a processor that stops at SSE4.1 gives "sse4.1" and passes.
    EXPECT_TRUE(std::strcmp(setting, GetSimdLevelName(level)) == 0 || level == GetSupportedSimdLevel())
        << setting << " gave " << GetSimdLevelName(level);
}
