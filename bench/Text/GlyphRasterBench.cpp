// Glyph rendering: the font code's path (face search, render, conversion, metrics) against
// FreeType's own rendering of the same glyphs at the same size, and the whole atlas fill (render,
// transpose, pack, upload to the recording device).

#include "Runtime/Text/FontFaces.h"
#include "bench/Text/TextBenchSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr const char* kGlyphBenchFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// Shared by the three benchmarks here, so an item means one of the same letters in each of them.
std::vector<uint16_t> GlyphBenchCharacters()
{
    std::vector<uint16_t> characters;
    for (char c = 'A'; c <= 'Z'; ++c)
        characters.push_back((uint16_t)c);
    for (char c = 'a'; c <= 'z'; ++c)
        characters.push_back((uint16_t)c);
    return characters;
}

void BM_GlyphRenderFreeType(benchmark::State& state)
{
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    if (FT_New_Face(library, kGlyphBenchFile, 0, &face) != 0)
    {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed, and the library has to be released by hand before it.
        state.SkipWithError("no font file");
        FT_Done_FreeType(library);
        return;
    }
    const int size = (int)state.range(0);
    const std::vector<uint16_t> characters = GlyphBenchCharacters();
    for (auto _ : state)
        for (uint16_t c : characters)
        {
            // FreeType takes sizes in 26.6 fixed point, hence the times 64: size 12 is passed as
            // 768. At 72 dots per inch a point is one pixel, so size means pixels, and the zero
            // width means "same as the height". The call sits in the loop, so its cost is timed
            // with each glyph.
            FT_Set_Char_Size(face, 0, (FT_F26Dot6)size * 64, 72, 72);
            // The bitmap lands in the face's single glyph slot, which the next load overwrites, so
            // nothing is freed per glyph.
            FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_NO_HINTING);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    state.SetItemsProcessed(state.iterations() * (int64_t)characters.size());
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_GlyphRenderFreeType)->Arg(12)->Arg(24)->Arg(48)->Arg(96);

void BM_GlyphRenderEngine(benchmark::State& state)
{
    // The font's own size stays 16; the size under test is handed over with each glyph instead.
    TextBenchFont bench(16);
    const int size = (int)state.range(0);
    const std::vector<uint16_t> characters = GlyphBenchCharacters();
    GlyphBitmap glyph;
    for (auto _ : state)
        for (uint16_t c : characters)
        {
            bench.font->RenderGlyphBitmap(c, size, 0, glyph);
            benchmark::DoNotOptimize(glyph.pixels);
        }
    state.SetItemsProcessed(state.iterations() * (int64_t)characters.size());
}
BENCHMARK(BM_GlyphRenderEngine)->Arg(12)->Arg(24)->Arg(48)->Arg(96);

// Empty the atlas and fill it with the 52 letters again.
void BM_GlyphAtlasFill(benchmark::State& state)
{
    // Here the size under test is the font's own, unlike in BM_GlyphRenderEngine.
    TextBenchFont bench((int)state.range(0));
    const std::vector<uint16_t> characters = GlyphBenchCharacters();
    for (auto _ : state)
    {
        // Timed along with the fill. Without it, iterations after the first would ask for letters
        // that are already in the atlas.
        bench.font->ResetCachedTexture();
        bench.font->RequestCharacters(characters.data(), (int)characters.size(), 0, 0, nullptr, 0);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)characters.size());
}
BENCHMARK(BM_GlyphAtlasFill)->Arg(12)->Arg(24);
} // namespace
