// Rich-text markup from arbitrary bytes (each byte one code unit, so tags form often), then the
// layout of the text with its markup in a fixed-width static font. The parser's records must lie
// inside the text, in order, and the layout must stay within its buffers.

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/RichText.h"
#include "Runtime/Text/TextLayoutGenerator.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
Font* MakeRichTextFuzzFont()
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CallClassInitCallbacks();
    Font* font = CreateObjectFromCode<Font>();
    font->Reset();
    font->SetLineSpacingField(10.0f);
    font->SetAscent(8.0f);
    dynamic_array<CharacterInfo> rects(MemoryLabel::TempAlloc);
    for (int c = 32; c < 127; ++c)
    {
        CharacterInfo info;
        info.index = c;
        info.vert = Rectf(0.0f, 0.0f, 8.0f, -10.0f);
        info.width = 10.0f;
        rects.push_back(info);
    }
    font->SetCharacterRects(rects);
    return font;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Font* s_RichTextFuzzFont = MakeRichTextFuzzFont();
    if (size > 4096)
        return 0;
    std::vector<uint16_t> text(data, data + size);
    dynamic_array<TextFormatChange> changes(MemoryLabel::TempAlloc);
    ParseRichText(text.data(), (int)text.size(), 0.75f, changes);
    int previous = 0;
    for (const TextFormatChange& change : changes)
    {
        if (change.start < previous || change.length < 0 || change.start + change.length > (int)text.size())
            std::abort();
        previous = change.start;
    }
    TextLayoutSettings settings;
    settings.text = text.data();
    settings.length = (int)text.size();
    settings.font = s_RichTextFuzzFont;
    settings.richText = true;
    settings.extents = Vector2f(size % 2 ? 120.0f : 0.0f, 1e30f);
    settings.alignment = (int)(size % 3);
    dynamic_array<UIVertex> output(MemoryLabel::TempAlloc);
    TextLayoutGenerator generator(settings, output);
    generator.Prepare();
    generator.Run();
    generator.GetBounds();
    if (generator.GetVertexCount() > (int)output.size())
        std::abort();
    return 0;
}
