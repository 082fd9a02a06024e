// Layout of 10,000 short labels: each laid out afresh, and each found in the layout cache (a
// screen of labels asked for again every frame). A 10,000-character text laid out whole against
// a hand loop writing the same records (quads, indices, pens, advances) from metrics FreeType
// gave once: "ratio" is ours over the loop's time, both in the same iterations (aim 2).

#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Text/TextLayoutGenerator.h"
#include "bench/AimCounters.h"
#include "bench/Text/TextBenchSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr int kTextBenchStrings = 10000;

// The number makes every label different, so no two share a text: "Score 0" has 7 characters,
// "Score 9999" has 10. The characters are widened to the 16-bit units that the layout settings and
// cache keys point at.
std::vector<std::vector<uint16_t>> MakeTextBenchLabels(int count)
{
    std::vector<std::vector<uint16_t>> labels;
    for (int i = 0; i < count; ++i)
    {
        const std::string text = "Score " + std::to_string(i);
        labels.emplace_back(text.begin(), text.end());
    }
    return labels;
}

void BM_TextLayoutUncached(benchmark::State& state)
{
    TextBenchFont bench(16);
    const std::vector<std::vector<uint16_t>> labels = MakeTextBenchLabels(kTextBenchStrings);
    dynamic_array<UIVertex> vertices(MemoryLabel::TempAlloc);
    for (auto _ : state)
        for (const std::vector<uint16_t>& label : labels)
        {
            // Settings and generator are built anew for each label, so their setup is part of the
            // measured time. The settings hold only a pointer into the label, which must therefore
            // outlive the generator.
            TextLayoutSettings settings;
            settings.text = label.data();
            settings.length = (int)label.size();
            settings.font = bench.font;
            // The height is the largest finite float, so in practice it sets no limit on the text.
            settings.extents = Vector2f(0.0f, 3.4028235e38f);
            TextLayoutGenerator generator(settings, vertices);
            generator.Prepare();
            generator.Run();
            benchmark::DoNotOptimize(generator.GetBounds());
        }
    state.SetItemsProcessed(state.iterations() * kTextBenchStrings);
}
BENCHMARK(BM_TextLayoutUncached)->Unit(benchmark::kMillisecond);

// A screen of N labels found again until 10,000 lookups were made; the search is linear in N.
void BM_TextLayoutCached(benchmark::State& state)
{
    TextBenchFont bench(16);
    const int screen = (int)state.range(0);
    const std::vector<std::vector<uint16_t>> labels = MakeTextBenchLabels(screen);
    // An untimed pass that puts each label in the cache, so that the timed lookups find them
    // there.
    for (const std::vector<uint16_t>& label : labels)
    {
        TextLayoutKey key;
        key.text = label.data();
        key.length = (int)label.size();
        key.font = bench.font;
        TextLayoutCache::Get(key);
    }
    for (auto _ : state)
        for (int i = 0; i < kTextBenchStrings; ++i)
        {
            // Cycles through the screen: with 10 labels each one is looked up 1,000 times per
            // iteration, with 100 labels 100 times.
            const std::vector<uint16_t>& label = labels[(size_t)(i % screen)];
            // The key is filled in again for every lookup, which counts towards the time. It must
            // set the same fields as the warming pass above, or the lookups would ask for a
            // different layout.
            TextLayoutKey key;
            key.text = label.data();
            key.length = (int)label.size();
            key.font = bench.font;
            benchmark::DoNotOptimize(TextLayoutCache::Get(key));
        }
    state.SetItemsProcessed(state.iterations() * kTextBenchStrings);
}
BENCHMARK(BM_TextLayoutCached)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

constexpr int kTextBenchLongLength = 10000;
constexpr const char* kTextBenchFontFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// Words of prose, a line break after every twelfth word.
std::vector<uint16_t> MakeTextBenchLongText()
{
    static const char* const words[] = {"The",   "northern", "fleet", "sails", "at",     "dawn,",
                                        "while", "the",      "army",  "holds", "the",    "river",
                                        "and",   "scouts",   "watch", "every", "border", "town."};
    std::vector<uint16_t> text;
    // The length is tested only before a whole word is added, so the last word may run past the
    // limit; the resize below cuts the text to exactly 10,000 characters, possibly in mid-word.
    for (size_t w = 0; text.size() < (size_t)kTextBenchLongLength; ++w)
    {
        // The separator goes in front of every word but the first, so word 12 is preceded by a
        // line break and words 0 to 11 form the first line. As the list has 18 words, lines start
        // in turn with "The", "and" and "while".
        if (w != 0)
            text.push_back(w % 12 == 0 ? '\n' : ' ');
        for (const char* c = words[w % std::size(words)]; *c != 0; ++c)
            text.push_back((uint16_t)*c);
    }
    text.resize((size_t)kTextBenchLongLength);
    return text;
}

// Kept out of line, as the hand loop is, so that a profile can count it alone.
[[gnu::noinline]] Rectf TextBenchEngineLayout(Font* font, const std::vector<uint16_t>& text,
                                              dynamic_array<UIVertex>& vertices)
{
    TextLayoutSettings settings;
    settings.text = text.data();
    settings.length = (int)text.size();
    settings.font = font;
    settings.extents = Vector2f(0.0f, 3.4028235e38f);
    TextLayoutGenerator generator(settings, vertices);
    generator.Prepare();
    generator.Run();
    return generator.GetBounds();
}

// A glyph's metrics as FreeType gave them, kept once for the hand loop.
struct TextBenchGlyph
{
    // All in pixels. Left and top lead from the pen on the baseline to the bitmap's upper left
    // corner, with top counted upwards.
    float left, top, width, height, advance;
    Rectf uv;
};

// Passed in again for every run: the vectors keep their capacity, so once the warming call has
// sized them, later runs on the same text allocate nothing.
struct TextBenchHandOutput
{
    std::vector<UIVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<Vector2f> pens;
    std::vector<float> advances;
};

// Kept out of line so that a profile can count it alone.
[[gnu::noinline]] void TextBenchHandLayout(const TextBenchGlyph* glyphs, const std::vector<uint16_t>& text,
                                           TextBenchHandOutput& out)
{
    const ColorRGBA32 color(255, 255, 255, 255);
    // The same line spacing that TextBenchFont sets for size 16, which is 18.4.
    const float lineHeight = 16.0f * 1.15f;
    const size_t positions = text.size() + 1;
    out.vertices.resize(positions * 4);
    out.indices.clear();
    // Six indices per character is the most the loop can write, since white space adds none, so
    // push_back never has to reallocate.
    out.indices.reserve(text.size() * 6);
    out.pens.resize(positions);
    out.advances.resize(positions);
    float x = 0.0f, y = 0.0f;
    for (size_t p = 0; p < text.size(); ++p)
    {
        const uint16_t c = text[p];
        out.pens[p] = Vector2f(x, y);
        UIVertex* quad = &out.vertices[p * 4];
        // The mask keeps the lookup inside the 128-entry table; for the ASCII text used here it
        // changes nothing.
        const TextBenchGlyph& g = glyphs[c & 127];
        if (c == '\n' || c == ' ')
        {
            // White space still gets four vertices, all collapsed onto the pen, so that the quad
            // of character p always starts at vertex p * 4. It gets no indices, so nothing is
            // drawn for it.
            const float advance = c == ' ' ? g.advance : 0.0f;
            for (int k = 0; k < 4; ++k)
                quad[k] = UIVertex{Vector3f(x, y, 0.0f), color, Vector2f(0.0f, 0.0f)};
            out.advances[p] = advance;
            x += advance;
            if (c == '\n')
            {
                // Moves the pen only after the line break's own pen and advance were recorded, so
                // the break belongs to the end of its line.
                x = 0.0f;
                y += lineHeight;
            }
            continue;
        }
        const Rectf& u = g.uv;
        // Here y grows downwards while the glyph's top is measured upwards, hence the subtraction:
        // a pen at y 18.4 and a top of 12 put the upper edge at 6.4.
        const float left = x + g.left, top = y - g.top;
        const float right = left + g.width, bottom = top + g.height;
        // Texture v runs against the layout's y, so the upper corners take the larger v. The
        // corners go round from upper left to upper right, lower right and lower left.
        quad[0] = UIVertex{Vector3f(left, top, 0.0f), color, Vector2f(u.x, u.y + u.height)};
        quad[1] = UIVertex{Vector3f(right, top, 0.0f), color, Vector2f(u.x + u.width, u.y + u.height)};
        quad[2] = UIVertex{Vector3f(right, bottom, 0.0f), color, Vector2f(u.x + u.width, u.y)};
        quad[3] = UIVertex{Vector3f(left, bottom, 0.0f), color, Vector2f(u.x, u.y)};
        // Indices are 16 bits wide, which holds for texts of up to 16,384 characters; the 10,000
        // used here end at vertex 39,999.
        const uint16_t base = (uint16_t)(p * 4);
        // Two triangles that share the diagonal from corner 0 to corner 2. For p = 2 the base is 8
        // and the indices are 9, 10, 8 and 10, 11, 8.
        for (const uint16_t index : {(uint16_t)(base + 1), (uint16_t)(base + 2), base, (uint16_t)(base + 2),
                                     (uint16_t)(base + 3), base})
            out.indices.push_back(index);
        out.advances[p] = g.advance;
        x += g.advance;
    }
}

// The peer's glyph table: metrics and texture coordinates (the atlas) from FreeType, once.
struct TextBenchHandGlyphs
{
    // When the font file can't be opened, face stays null and the table stays zero. The caller has
    // to check face before using the glyphs; the destructor copes with either case.
    TextBenchHandGlyphs()
    {
        FT_Init_FreeType(&library);
        if (FT_New_Face(library, kTextBenchFontFile, 0, &face) != 0)
            return;
        // Must match the size given to TextBenchFont in the benchmark, so that both sides lay out
        // glyphs of the same size.
        FT_Set_Pixel_Sizes(face, 0, 16);
        // Codes below 32 keep zero entries; the only one in the text is the line break, whose
        // metrics the hand loop doesn't use.
        for (int c = 32; c < 128; ++c)
            if (FT_Load_Char(face, (FT_ULong)c, FT_LOAD_RENDER) == 0)
            {
                const FT_GlyphSlot slot = face->glyph;
                // Copied out at once, because the next load overwrites the slot. The advance is in
                // 26.6 fixed point, so the shift gives whole pixels: 640 becomes 10. The texture
                // rectangle is simply the code's cell in a 16 by 16 grid: 'A', code 65, is in
                // column 1 of row 4, at (0.0625, 0.25).
                glyphs[c] = TextBenchGlyph{
                    (float)slot->bitmap_left,
                    (float)slot->bitmap_top,
                    (float)slot->bitmap.width,
                    (float)slot->bitmap.rows,
                    (float)(slot->advance.x >> 6),
                    Rectf((float)(c % 16) / 16.0f, (float)(c / 16) / 16.0f, 1.0f / 16.0f, 1.0f / 16.0f)};
            }
    }
    ~TextBenchHandGlyphs()
    {
        // The face belongs to the library, so it is released first.
        if (face != nullptr)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    // A copy would release the same FreeType handles a second time.
    TextBenchHandGlyphs(const TextBenchHandGlyphs&) = delete;
    TextBenchHandGlyphs& operator=(const TextBenchHandGlyphs&) = delete;

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    TextBenchGlyph glyphs[128] = {};
};

// Ours and the hand loop alternate in every iteration; the iteration's time is ours.
void BM_TextLayoutLongText(benchmark::State& state)
{
    TextBenchFont bench(16);
    TextBenchHandGlyphs hand;
    if (hand.face == nullptr)
    {
        state.SkipWithError("no font file");
        return;
    }
    const std::vector<uint16_t> text = MakeTextBenchLongText();
    dynamic_array<UIVertex> vertices(MemoryLabel::TempAlloc);
    TextBenchHandOutput out;
    // The first layout renders the glyphs; both sides start warm.
    TextBenchEngineLayout(bench.font, text, vertices);
    // Also sizes the output vectors, keeping their first allocation out of the timed loop.
    TextBenchHandLayout(hand.glyphs, text, out);
    double oursSeconds = 0.0, handSeconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(TextBenchEngineLayout(bench.font, text, vertices));
        benchmark::DoNotOptimize(vertices.data());
        // One reading ends the engine's span and starts the hand loop's, so no time between them
        // goes uncounted.
        const auto middle = std::chrono::steady_clock::now();
        TextBenchHandLayout(hand.glyphs, text, out);
        benchmark::DoNotOptimize(out.vertices.data());
        const auto end = std::chrono::steady_clock::now();
        const double ours = std::chrono::duration<double>(middle - start).count();
        oursSeconds += ours;
        handSeconds += std::chrono::duration<double>(end - middle).count();
        // Needs UseManualTime in the registration. The hand loop's time reaches only the counters
        // and the ratio, not the reported time.
        state.SetIterationTime(ours);
    }
    state.SetItemsProcessed(state.iterations() * kTextBenchLongLength);
    const double iterations = (double)state.iterations();
    // Mean time per iteration, turned from seconds into microseconds.
    state.counters["ours_us"] = oursSeconds / iterations * 1e6;
    state.counters["hand_us"] = handSeconds / iterations * 1e6;
    // A ratio of the summed times, so one noisy iteration weighs only by its length. A value below
    // 1 means the engine was faster than the hand loop.
    ReportRatioAndAim(state, oursSeconds / handSeconds, 2.0);
}
BENCHMARK(BM_TextLayoutLongText)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
