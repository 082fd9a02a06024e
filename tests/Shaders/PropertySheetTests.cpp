/*
 * Checks how property sheets store values and how the static lookups search for them: a fitting
 * value in the given sheet wins, then one in the global sheet, and then a default, with the origin
 * reported through a source argument. IDs that carry a built-in tag are answered from the device's
 * built-in values, so those tests need a device. The global sheet is state shared between tests,
 * and the tests that write to it use property names of their own. Textures also keep a list of the
 * states that use them, which must follow the life of the sheet.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "ShadersTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Sheets are reference counted, so the pointer hands back its reference through Release and does
// not delete the sheet.
struct ReleaseSheet
{
    void operator()(Shadeline::PropertySheet* sheet) const { sheet->Release(); }
};
typedef std::unique_ptr<Shadeline::PropertySheet, ReleaseSheet> SheetRef;

SheetRef MakeSheet()
{
    return SheetRef(new Shadeline::PropertySheet());
}

int SheetTestID(const char* name)
{
    return FastPropertyName::GetID(name);
}

// Puts a value into the global sheet for the duration of a test.
class GlobalSheetValues
{
  public:
    // Binds to the shared sheet without owning it, so the pointer returned by the getter must not
    // be null.
    GlobalSheetValues() : m_Global(*Shadeline::GetGlobalPropertySheet()) {}
    Shadeline::PropertySheet& operator*() { return m_Global; }
    Shadeline::PropertySheet* operator->() { return &m_Global; }

  private:
    Shadeline::PropertySheet& m_Global;
};
} // namespace

TEST(PropertySheet, LookupsFallBackInOrder)
{
    SheetRef sheet = MakeSheet();
    GlobalSheetValues global;
    const int local = SheetTestID("_SheetLocal");
    const int globalOnly = SheetTestID("_SheetGlobalOnly");
    const int nowhere = SheetTestID("_SheetNowhere");
    const int time = SheetTestID("_Time");
    sheet->SetFloat(local, 2.0f);
    // The same ID holds a float and a vector side by side. LookupFloat later finds 2 and
    // LookupVector finds (1, 2, 3, 4), so the value types do not overwrite each other.
    sheet->SetVector(local, Vector4f(1, 2, 3, 4));
    global->SetFloat(globalOnly, 5.0f);
    // This 9 must stay hidden behind the 2 in the sheet, which proves that the sheet is searched
    // first.
    global->SetFloat(local, 9.0f);
    // The built-in values live in the device, so it has to be installed before the next line
    // writes one of them.
    SetGfxDevice(new GfxDeviceNull());
    // Vector slot 63 is the one that _Time reads. A float lookup of that vector yields its first
    // component, 0.5.
    GetGfxDevice().GetBuiltinParamValues().SetVectorParam(63, Vector4f(0.5f, 1, 2, 3));

    struct Row
    {
        const char* name;
        int id;
        float value;
        PropertySource source;
    };
    const Row rows[] = {
        {"no property", -1, 0.0f, kPropertySourceNoProperty},
        {"in the sheet", local, 2.0f, kPropertySourceSheet},
        {"only global", globalOnly, 5.0f, kPropertySourceGlobal},
        {"nowhere", nowhere, 0.0f, kPropertySourceDefault},
        {"built-in vector", time, 0.5f, kPropertySourceBuiltin},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PropertySource source;
        // The result is dereferenced without a null check: even for ID -1 the lookup returns a
        // valid pointer to a zero, and the source tells it apart from a stored zero.
        EXPECT_EQ(*Shadeline::PropertySheet::LookupFloat(sheet.get(), row.id, source), row.value);
        EXPECT_EQ(source, row.source);
    }
    PropertySource source;
    EXPECT_EQ(*Shadeline::PropertySheet::LookupVector(sheet.get(), time, source), Vector4f(0.5f, 1, 2, 3));
    EXPECT_EQ(*Shadeline::PropertySheet::LookupVector(sheet.get(), local, source), Vector4f(1, 2, 3, 4));
    // With a null sheet the search goes on to the global sheet. That one holds a float under this
    // ID but no vector, so the default vector comes back.
    EXPECT_EQ(*Shadeline::PropertySheet::LookupVector(nullptr, local, source), Vector4f());
    EXPECT_EQ(source, kPropertySourceDefault);
    DestroyGfxDevice();
}

// A stored matrix answers a request if it has at least as many floats as wanted, where a request
// above 16 is treated as 16. The count handed back is the number granted, not the number stored.
TEST(PropertySheet, MatricesAcceptOnlyEnoughFloats)
{
    SheetRef sheet = MakeSheet();
    GlobalSheetValues global;
    const int nine = SheetTestID("_SheetNineFloats");
    const int sixteen = SheetTestID("_SheetSixteenFloats");
    std::vector<float> values(16);
    for (int i = 0; i < 16; ++i)
        values[(size_t)i] = (float)i;
    sheet->SetMatrix(nine, 9, values.data());
    sheet->SetMatrix(sixteen, 16, values.data());
    // The same ID holds 9 floats in the sheet and 16 in the global sheet, so a request for 16 has
    // to pass over the shorter one.
    global->SetMatrix(nine, 16, values.data());

    struct Row
    {
        const char* name;
        int id;
        int wanted;
        int count;
        PropertySource source;
    };
    const Row rows[] = {
        {"16 wanted from 9 falls through to the global sheet", nine, 16, 16, kPropertySourceGlobal},
        {"8 wanted from 16", sixteen, 8, 8, kPropertySourceSheet},
        {"no property", -1, 16, 16, kPropertySourceNoProperty},
        {"built-in", SheetTestID("vorna_MatrixV"), 32, 16, kPropertySourceBuiltin},
        {"more than 16 wanted takes what is stored", sixteen, 32, 16, kPropertySourceSheet},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Starts at -1, a value no row expects, so a lookup path that forgot to write the count
        // would show up.
        int count = -1;
        PropertySource source;
        const float* found =
            Shadeline::PropertySheet::LookupMatrix(sheet.get(), row.id, row.wanted, count, source);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(count, row.count);
        EXPECT_EQ(source, row.source);
    }
    // Sets the shared entry to zero floats, so the 16 stored above do not stay behind in the
    // global sheet.
    global->SetMatrix(nine, 0, nullptr);

    // 16, then 8 (in place), then 16 (a new run): the buffer ends at 16 + 16 + 16.
    SheetRef other = MakeSheet();
    other->SetMatrix(nine, 16, values.data());
    other->SetMatrix(nine, 8, values.data());
    // Eight floats fit into the run of 16 already there, so the buffer keeps its size.
    EXPECT_EQ(other->GetValueBuffer().size(), 16u);
    other->SetMatrix(nine, 16, values.data());
    // The entry now counts 8 floats, so storing 16 again appends a new run: 16 + 16 = 32.
    EXPECT_EQ(other->GetValueBuffer().size(), 32u);
    int count = 0;
    // The last float being 15 shows that the entry points at a complete run of 16 and not at the
    // shortened one.
    EXPECT_EQ(other->FindMatrix(nine, count)[15], 15.0f);
    EXPECT_EQ(count, 16);
}

TEST(PropertySheet, TexturePropertiesMakeTheirCompanionVectors)
{
    SheetRef sheet = MakeSheet();
    const int tex = SheetTestID("_SheetTex");
    const int st = SheetTestID("_SheetTex_ST");
    const int texel = SheetTestID("_SheetTex_TexelSize");
    // Even a null texture creates the property and both vectors: scale 1 with offset 0, and a
    // texel size of all ones.
    sheet->SetTexture(tex, nullptr);
    ASSERT_NE(sheet->FindVector(st), nullptr);
    EXPECT_EQ(*sheet->FindVector(st), Vector4f(1, 1, 0, 0));
    EXPECT_EQ(*sheet->FindVector(texel), Vector4f(1, 1, 1, 1));
    EXPECT_TRUE(sheet->HasProperty(tex));

    // An existing value stays when the property is touched (assigning a texture rewrites "_ST").
    SheetRef kept = MakeSheet();
    kept->SetVector(texel, Vector4f(9, 9, 9, 9));
    kept->SetVector(st, Vector4f(2, 2, 0.5f, 0.5f));
    kept->SetTextureScale(tex, 1, 1);
    EXPECT_EQ(*kept->FindVector(texel), Vector4f(9, 9, 9, 9));
    // SetTextureScale replaces the first two components and leaves the offset, so (2, 2, 0.5, 0.5)
    // becomes (1, 1, 0.5, 0.5).
    EXPECT_EQ(*kept->FindVector(st), Vector4f(1, 1, 0.5f, 0.5f));

    FakeTexEnvTexture texture(21, kTexDim2D, 128, 64);
    texture.ChangeUVScale(0.5f, 1.0f);
    sheet->SetTextureScale(tex, 2, 3);
    sheet->SetTexture(tex, &texture);
    // The texel size holds 1 / width, 1 / height, width and height, here for a texture of 128 by
    // 64.
    EXPECT_EQ(*sheet->FindVector(texel), Vector4f(1.0f / 128, 1.0f / 64, 128, 64));
    // The stored scale is multiplied by the UV scale of the texture: 2 * 0.5 = 1 and 3 * 1 = 3.
    EXPECT_EQ(*sheet->FindVector(st), Vector4f(1, 3, 0, 0));
    EXPECT_EQ(texture.GetTexEnvUsers().size(), 1u);
    texture.ChangeUVScale(1.0f, 1.0f); // pushed into the user and its "_ST" vector
    EXPECT_EQ(*sheet->FindVector(st), Vector4f(2, 3, 0, 0));
    // Releasing the sheet must take its state off the user list; the texture is still alive here
    // and can be asked.
    sheet.reset();
    EXPECT_TRUE(texture.GetTexEnvUsers().empty());
}

// A texture of the wrong dimension counts as not found, so the search moves on. The cube in the
// sheet is passed over for a 2D request, first in favour of the default state and later of the
// flat texture in the global sheet.
TEST(PropertySheet, TextureEnvironmentsMustFitTheDimension)
{
    SheetRef sheet = MakeSheet();
    GlobalSheetValues global;
    const int tex = SheetTestID("_SheetCubeOrFlat");
    FakeTexEnvTexture cube(31, kTexDimCUBE);
    FakeTexEnvTexture flat(32, kTexDim2D);
    sheet->SetTexture(tex, &cube);

    PropertySource source;
    Shadeline::TexEnvState* found =
        Shadeline::PropertySheet::LookupTexEnv(sheet.get(), tex, kTexDim2D, source);
    EXPECT_EQ(source, kPropertySourceDefault);
    // Compares addresses: the fallback is the shared default state for that dimension, whose
    // texture ID is 0.
    EXPECT_EQ(found, &Shadeline::GetDefaultTexEnv(kTexDim2D));
    EXPECT_EQ(found->GetTextureID(), 0u);
    EXPECT_EQ(Shadeline::PropertySheet::LookupTexEnvAnyDimension(sheet.get(), tex, source)->GetTextureID(),
              31u);
    EXPECT_EQ(source, kPropertySourceSheet);

    global->SetTexture(tex, &flat);
    EXPECT_EQ(Shadeline::PropertySheet::LookupTexEnv(sheet.get(), tex, kTexDim2D, source)->GetTextureID(),
              32u);
    EXPECT_EQ(source, kPropertySourceGlobal);
    // The global sheet outlives this test while flat is a local, so the reference to it is removed
    // before the scope ends.
    global->SetTexture(tex, nullptr);

    int dimension = 0, texGen = 0;
    Shadeline::PropertySheet::LookupTexEnvDimensionAndTexGen(sheet.get(), tex, dimension, texGen);
    EXPECT_EQ(dimension, kTexDimCUBE);
    EXPECT_EQ(texGen, 0);
    // An ID without a texture property reports -1 for both values, overwriting the results of the
    // previous call.
    Shadeline::PropertySheet::LookupTexEnvDimensionAndTexGen(sheet.get(), SheetTestID("_NoSuchTexture"),
                                                             dimension, texGen);
    EXPECT_EQ(dimension, -1);
    EXPECT_EQ(texGen, -1);
}

TEST(PropertySheet, BuffersTreatZeroAsAbsent)
{
    SheetRef sheet = MakeSheet();
    GlobalSheetValues global;
    const int buffer = SheetTestID("_SheetBuffer");
    sheet->SetBuffer(buffer, 0);
    global->SetBuffer(buffer, 5);
    PropertySource source;
    EXPECT_EQ(*Shadeline::PropertySheet::LookupBuffer(sheet.get(), buffer, source), 5);
    EXPECT_EQ(source, kPropertySourceGlobal);
    // With 0 in both sheets neither counts as a hit, so the source is the default and not the
    // global sheet.
    global->SetBuffer(buffer, 0);
    EXPECT_EQ(*Shadeline::PropertySheet::LookupBuffer(sheet.get(), buffer, source), 0);
    EXPECT_EQ(source, kPropertySourceDefault);
    EXPECT_EQ(*Shadeline::PropertySheet::LookupBuffer(sheet.get(), -1, source), 0);
    EXPECT_EQ(source, kPropertySourceNoProperty);
}

TEST(PropertySheet, CopiesAreDeep)
{
    SheetRef sheet = MakeSheet();
    const int tex = SheetTestID("_CopiedTex");
    const int color = SheetTestID("_CopiedColor");
    FakeTexEnvTexture texture(41, kTexDim2D);
    sheet->SetTextureWithScaleOffset(tex, &texture, 2, 2, 0.25f, 0.5f);
    sheet->SetVector(color, Vector4f(1, 0, 0, 1));
    sheet->AddColorProperty(color);
    SheetRef copy(new Shadeline::PropertySheet(*sheet));
    // One user for the sheet and one for its copy: the copy made a texture state of its own and
    // registered it with the texture.
    EXPECT_EQ(texture.GetTexEnvUsers().size(), 2u);
    EXPECT_TRUE(copy->IsColorProperty(color));
    EXPECT_EQ(*copy->FindVector(SheetTestID("_CopiedTex_ST")), Vector4f(2, 2, 0.25f, 0.5f));
    Shadeline::TexEnvState* copied = copy->FindTexEnvState(tex);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, sheet->FindTexEnvState(tex));
    // The copied state must point back at the copy, or texture changes would be written into the
    // original's vectors.
    EXPECT_EQ(copied->GetSheet(), copy.get());
    EXPECT_EQ(copied->GetTextureID(), 41u);
    // Changes the original after the copy was made; the copy must still show the old colour.
    sheet->SetVector(color, Vector4f(0, 1, 0, 1));
    EXPECT_EQ(*copy->FindVector(color), Vector4f(1, 0, 0, 1));
    // The copy holds three vectors, which is the factor of 3: the colour, plus the _ST and
    // _TexelSize vectors that came with the texture.
    EXPECT_EQ(copy->GetMemoryUsage(), sizeof(Shadeline::PropertySheet) + 8 * 1 + 20 * 3 + 16 * 1);
    copy.reset();
    EXPECT_EQ(texture.GetTexEnvUsers().size(), 1u);
}

TEST(PropertySheet, DimensionMismatchIsLoggedAndStillBound)
{
    Shadeline::TextureOptions options;
    options.dimension = kTexDim2D;
    SheetRef sheet = MakeSheet();
    const int tex = SheetTestID("_Declared2D");
    // The lambda runs at once: it creates the property and returns its entry, which must exist
    // because the pointer is dereferenced straight away.
    Shadeline::PropertySheet::TexEnvEntry& entry = *[&]
    {
        sheet->SetTexture(tex, nullptr);
        return sheet->FindTexEnv(tex);
    }();
    // Give the property its declared dimension as the shader's property block would.
    Shadeline::TexEnvState* declared = new Shadeline::TexEnvState(options);
    // The new state needs the same links as the one it replaces, to its sheet and to its scale and
    // offset vector, before it is put into the entry.
    declared->SetSheet(sheet.get());
    declared->SetScaleOffsetVector(entry.scaleOffset);
    // The entry holds its state by a plain pointer, so the old one is deleted by hand before the
    // new one takes its place.
    delete entry.state;
    entry.state = declared;

    FakeTexEnvTexture cube(51, kTexDimCUBE);
    LogCapture capture;
    sheet->SetTexture(tex, &cube);
    const auto entries = capture.Entries();
    // One assignment logs twice: a general message first and then one that names the property.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message,
              "Error assigning cubemap texture to 2D texture property: Dimensions must match");
    EXPECT_EQ(entries[1].message,
              "Error assigning cubemap texture to 2D texture property '_Declared2D': Dimensions must match");
    // The mismatch is reported but not refused, so the cube texture ends up bound.
    EXPECT_EQ(sheet->FindTexEnvState(tex)->GetTextureID(), 51u);
}

// Property IDs from scripts or data can carry any tag and index: none of them may reach outside
// the built-in tables, and each is looked up like any other ID instead.
TEST(PropertySheet, BadPropertyIDsStayInsideTheTables)
{
    SetGfxDevice(new GfxDeviceNull());
    SheetRef sheet = MakeSheet();
    struct Row
    {
        const char* name;
        uint32_t id;
        const char* printed;
    };
    // The top two bits are the tag and the other 30 the index. The limits tested are 118 vectors,
    // 15 matrices and 14 textures, so 0x80000000 | 15 is one past the last matrix. The largest
    // texture index stops at 0xFFFFFFFE, because 0xFFFFFFFF is -1, the ID for no property.
    const Row rows[] = {
        {"vector tag, last vector index, as a matrix or texture", 0x40000000u | 117, "_glesFogParams"},
        {"vector tag beyond the vectors", 0x40000000u | 118, "<noninit>"},
        {"vector tag, largest index", 0x7FFFFFFFu, "<noninit>"},
        {"matrix tag beyond the matrices", 0x80000000u | 15, "<noninit>"},
        {"matrix tag, largest index", 0xBFFFFFFFu, "<noninit>"},
        {"texture tag beyond the textures", 0xC0000000u | 14, "<noninit>"},
        {"texture tag, largest index", 0xFFFFFFFEu, "<noninit>"},
        {"large untagged", 0x3FFFFFFFu, "<noninit>"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const int id = (int)row.id;
        PropertySource source;
        int count = 0;
        Shadeline::PropertySheet::LookupFloat(sheet.get(), id, source);
        Shadeline::PropertySheet::LookupVector(sheet.get(), id, source);
        const float* matrix = Shadeline::PropertySheet::LookupMatrix(sheet.get(), id, 16, count, source);
        // A zero is expected just for a matrix tag with an index below 15. The rows here fall
        // outside that, so they expect the 1 in the last corner of the default matrix.
        EXPECT_EQ(matrix[15],
                  (row.id & 0xC0000000u) == 0x80000000u && (row.id & 0x3FFFFFFFu) < 15 ? 0.0f : 1.0f);
        Shadeline::TexEnvState* state =
            Shadeline::PropertySheet::LookupTexEnv(sheet.get(), id, kTexDim2D, source);
        // Each row has an ID of its own, so textures stored by earlier rows do not turn this into
        // a hit in the sheet.
        EXPECT_EQ(source, kPropertySourceDefault);
        TexEnvBinding binding;
        state->PrepareBinding(id, -1, sheet.get(), binding); // writes into the state found
        int dimension = 0, texGen = 0;
        Shadeline::PropertySheet::LookupTexEnvDimensionAndTexGen(sheet.get(), id, dimension, texGen);
        EXPECT_EQ(dimension, -1);
        Shadeline::PropertySheet::LookupBuffer(sheet.get(), id, source);
        EXPECT_STREQ(FastPropertyName::GetName(id), row.printed);

        // Stored under the bad ID, the value is found like any other property's.
        sheet->SetTexture(id, nullptr);
        sheet->SetFloat(id, 3.0f);
        EXPECT_NE(Shadeline::PropertySheet::LookupTexEnv(sheet.get(), id, kTexDimAny, source), nullptr);
    }
    sheet.reset();
    DestroyGfxDevice();
}
