/*
 * Checks reference-counted name handles, the named objects that hold them and the display names
 * built for objects. Common names share one text and allocate nothing, while other names live in
 * counted blocks under the label passed to Set. The tests measure the bytes used under a label
 * reserved for names, before and after handles come and go, to show that each block is freed.
 * Later tests send a name through the binary serializers and install a script host for the display
 * names.
 */
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/EngineMemoryManager.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectDisplayName.h"
#include "Runtime/Objects/ScriptingObjectHost.h"
#include "Runtime/Objects/SharedName.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "tests/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace
{
// Only names allocate under this label in the test, so its allocator's usage shows them.
constexpr MemoryLabel kNameLabel = MemoryLabel::Profiler;

size_t NameBytesInUse()
{
    // This is the total of the label's allocator, so the tests compare it with an earlier reading
    // and not with zero.
    return GetMemoryManager().GetAllocatorForLabel(kNameLabel)->GetUsedBytes();
}
} // namespace

TEST(SharedName, CommonNamesAreSharedWithoutAllocation)
{
    const size_t before = NameBytesInUse();
    SharedName empty;
    EXPECT_STREQ(empty.GetText(), "");
    // A handle that was never set counts as a common name and gives an empty text, not null.
    EXPECT_TRUE(empty.IsCommonName());

    SharedName first, second;
    first.Set("TextMesh", kNameLabel);
    second.Set("TextMesh", kNameLabel);
    EXPECT_TRUE(first.IsCommonName());
    // The pointers are compared, not the characters: both handles must refer to the very text that
    // FindCommonName returns.
    EXPECT_EQ(first.GetText(), second.GetText());
    EXPECT_EQ(first.GetText(), FindCommonName("TextMesh"));
    // Shared common text is not counted, so 0 is normal here, whereas a copied name starts at 1.
    EXPECT_EQ(first.GetReferenceCount(), 0u);
    // Exact, byte-wise: another spelling is a copy of its own.
    EXPECT_EQ(FindCommonName("textmesh"), nullptr);
    EXPECT_EQ(NameBytesInUse(), before);
}

TEST(SharedName, CopiesAreCountedAndFreedUnderTheirLabel)
{
    const size_t before = NameBytesInUse();
    {
        // The handles live in an inner scope so that their destructors have run before the usage
        // is read again.
        SharedName a, b;
        a.Set("Cube", kNameLabel);
        b.Set("Cube", kNameLabel);
        // One block per Set call.
        EXPECT_NE(a.GetText(), b.GetText());
        EXPECT_STREQ(a.GetText(), "Cube");
        EXPECT_EQ(a.GetReferenceCount(), 1u);
        EXPECT_EQ(a.GetCopyLabel(), kNameLabel);

        SharedName c(a);
        EXPECT_EQ(c.GetText(), a.GetText());
        EXPECT_EQ(a.GetReferenceCount(), 2u);
        SharedName d;
        d = c;
        SharedName& self = d;
        d = self; // self-assignment keeps the count
        // The three holders are a, c and d.
        EXPECT_EQ(a.GetReferenceCount(), 3u);

        // Renaming a handle drops its reference to the old copy.
        c.Set("Sphere", kNameLabel);
        EXPECT_EQ(a.GetReferenceCount(), 2u);
        // A handle set from its own text keeps the text.
        c.Set(c.GetText(), kNameLabel);
        // The argument pointed into the block that c alone was holding, so Set has to copy the
        // characters before it lets the old block go.
        EXPECT_STREQ(c.GetText(), "Sphere");

        a.Release();
        EXPECT_STREQ(a.GetText(), "");
        // Releasing a leaves d as the last holder, and the text outlives the handle it was first
        // set through.
        EXPECT_EQ(d.GetReferenceCount(), 1u);
        EXPECT_STREQ(d.GetText(), "Cube");
    }
    EXPECT_EQ(NameBytesInUse(), before);
}

TEST(SharedName, CountDoesNotOverflowIntoTheLabelPast65535Copies)
{
    // 65,536 copies plus the original: a 16-bit count would have wrapped into the label bits
    // and freed the text while still shared.
    const size_t before = NameBytesInUse();
    SharedName original;
    original.Set("Soldier", kNameLabel);
    {
        // The handles start empty and take their reference through Assign, so the vector itself
        // adds nothing to the count.
        std::vector<SharedName> copies(65536);
        for (SharedName& copy : copies)
            copy.Assign(original);
        // 65,537 is 0x10001. Sixteen bits would keep just the 1, and the next release would take
        // the text away from all the others.
        EXPECT_EQ(original.GetReferenceCount(), 65537u);
        EXPECT_EQ(original.GetCopyLabel(), kNameLabel);
        EXPECT_STREQ(copies.back().GetText(), "Soldier");
    }
    // Destroying the vector gave back 65,536 references, which leaves the original's own.
    EXPECT_EQ(original.GetReferenceCount(), 1u);
    EXPECT_STREQ(original.GetText(), "Soldier");
    original.Release();
    EXPECT_EQ(NameBytesInUse(), before);
}

TEST(SharedName, CopiesReleasedOnOtherThreads)
{
    const size_t before = NameBytesInUse();
    {
        SharedName original;
        original.Set("Loaded", kNameLabel);
        std::vector<std::thread> threads;
        // Four threads each take and drop 10,000 references to one block. A count that was not
        // atomic could lose updates and end at a value other than 1, or free the text too early.
        for (int t = 0; t < 4; ++t)
            threads.emplace_back(
                [&original]
                {
                    for (int i = 0; i < 10000; ++i)
                    {
                        SharedName copy(original);
                        // A failed ASSERT returns from the lambda, so it ends the work of this
                        // thread and not the whole test.
                        ASSERT_STREQ(copy.GetText(), "Loaded");
                    }
                });
        // The threads use original by reference, so they must finish before its count is read and
        // before it goes out of scope.
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(original.GetReferenceCount(), 1u);
    }
    EXPECT_EQ(NameBytesInUse(), before);
}

namespace
{
class NamedTestAsset : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(NamedTestAsset, NamedObject, 225)
  public:
    NamedTestAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    // Gives the tests the handle itself, because GetName shows the text but not its label.
    const SharedName& GetSharedName() const { return m_Name; }

  protected:
    ~NamedTestAsset() override = default;
};
} // namespace

VORNA_IMPLEMENT_OBJECT_CLASS(NamedTestAsset, kConcreteClass)

TEST(NamedObject, NamesUnderTheObjectsLabelAndSkipsEqualNames)
{
    EXPECT_EQ(ClassIDToName(130), "NamedObject");
    EXPECT_EQ(GetBaseClassID(130), 18);
    // NamedObject is registered as a class but cannot be produced by its ID, so the result is
    // null.
    EXPECT_EQ(ProduceObject(130, 0, MemoryLabel::BaseObject, kCreateObjectDefault), nullptr);

    NamedTestAsset* asset = CreateObjectFromCode<NamedTestAsset>(kNameLabel);
    EXPECT_STREQ(asset->GetName(), "");
    asset->SetName("Cube");
    EXPECT_STREQ(asset->GetName(), "Cube");
    // The name is allocated under the label the object was created with.
    EXPECT_EQ(asset->GetSharedName().GetCopyLabel(), kNameLabel);
    const char* text = asset->GetName();
    asset->SetName("Cube"); // the same name: nothing happens
    // "Cube" is not a common name, so setting it again would have made a new block at another
    // address.
    EXPECT_EQ(asset->GetName(), text);
    asset->SetName(nullptr);
    EXPECT_STREQ(asset->GetName(), "");
    DeleteObjectAndUnpersist(asset);
}

TEST(NamedObject, NameRoundTripsThroughTheBinarySerializers)
{
    NamedTestAsset* original = CreateObjectFromCode<NamedTestAsset>();
    original->SetName("Cub");
    dynamic_array<uint8_t> bytes(MemoryLabel::TempOverflow);
    MemoryCacheWriter cache(bytes);
    BinaryWriteSerializer writer(kNoTransferOptions);
    writer.GetStream().Init(cache);
    original->SerializeWrite(writer);
    ASSERT_TRUE(writer.GetStream().CompleteWriting());
    // A three-character string: its length, the characters and one byte of padding.
    ASSERT_EQ(bytes.size(), 8u);
    // The length is little-endian. The literal is in two pieces because the C of "Cub" is a hex
    // digit and would otherwise be taken into the escape before it.
    EXPECT_EQ(std::memcmp(bytes.data(),
                          "\x03\x00\x00\x00"
                          "Cub\x00",
                          8),
              0);

    NamedTestAsset* target = CreateObjectFromCode<NamedTestAsset>();
    MemoryCacheReader source(bytes);
    BinaryReadSerializer reader(kNoTransferOptions);
    reader.GetStream().InitRead(source, 0, bytes.size());
    target->SerializeRead(reader);
    // Reading must also step over the padding byte and end at 8, not at 7 where the characters
    // stop.
    EXPECT_EQ(reader.GetStream().End(), bytes.size());
    EXPECT_STREQ(target->GetName(), "Cub");

    DeleteObjectAndUnpersist(original);
    DeleteObjectAndUnpersist(target);
}

namespace
{
class ScriptNamesHost : public IScriptingObjectHost
{
  public:
    ScriptNamesHost() { m_Previous = SetScriptingObjectHost(this); }
    ~ScriptNamesHost() override { SetScriptingObjectHost(m_Previous); }
    uint32_t NewGCHandle(ScriptingObjectPtr) override { return 1; }
    void FreeGCHandle(uint32_t) override {}
    void SetWrapperNativePointer(ScriptingObjectPtr, Object*) override {}
    // The fake gives a script name for any object, so the plain class names expected below show
    // that these objects are not treated as scripts.
    std::string GetScriptClassName(const Object&) override { return "Mover"; }
    std::string GetScriptFullClassName(const Object&) override { return "Game.Mover"; }

  private:
    IScriptingObjectHost* m_Previous;
};
} // namespace

TEST(ObjectDisplayName, ToStringAndComponentNames)
{
    ScriptNamesHost host;
    EXPECT_EQ(Object::ToString(nullptr), "null");

    NamedTestAsset* asset = CreateObjectFromCode<NamedTestAsset>();
    asset->SetName("Cube");
    EXPECT_EQ(Object::ToString(asset), "Cube (VornaEngine.NamedTestAsset)");
    // The component name is the class name alone, without the object's own name "Cube".
    EXPECT_EQ(GetComponentDisplayName(*asset), "NamedTestAsset");

    TestThing* unnamed = CreateObjectFromCode<TestThing>();
    // An empty name leaves the separating space in place, so the text starts with a blank.
    EXPECT_EQ(Object::ToString(unnamed), " (VornaEngine.TestThing)");

    DeleteObjectAndUnpersist(asset);
    DeleteObjectAndUnpersist(unnamed);
}
