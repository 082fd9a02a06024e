// A repaint of 200 buttons with labels drawn through the native button and its style, against the
// same nine-sliced quads and cached texts pushed through the dynamic buffer by a hand loop. Both
// report per frame the draw calls, the passes set (each GUI pass sets its texture combiners once
// on the null device) and the new text layouts the cache had to build (0 for an unchanged GUI: a
// hit rate of 100%).
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/GUI/DrawGUITexture.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/IMGUI/GUIContentRecord.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/Internal/GUIResourcesState.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/SystemFonts.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Textures/Texture2D.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int kBenchButtons = 200;

// Counts the passes set during a frame by intercepting each SetTextureCombiners call. The call is
// still forwarded, so the device otherwise behaves as the plain null device. Report zeroes the
// count before the frame it measures.
class PassCountingDevice final : public GfxDeviceNull
{
  public:
    void SetTextureCombiners(TextureCombinersHandle* handle, const Shadeline::PropertySheet* sheet) override
    {
        ++passes;
        GfxDeviceNull::SetTextureCombiners(handle, sheet);
    }
    int passes = 0;
};

// The device, the three GUI shaders behind a script mapper, a dynamic Liberation Sans as the
// default GUI font, one button style and 200 labels.
class IMGUIBenchScene
{
  public:
    IMGUIBenchScene()
    {
        // The device slot takes ownership, so this pointer is only borrowed for reading counters
        // and matrices. It is valid until the destructor empties the slot.
        device = new PassCountingDevice();
        SetGfxDevice(device);
        m_Mapper = CreateObjectFromCode<ScriptMapper>(MemoryLabel::BaseObject);
        SetManagerInTable(kScriptMapperSlot, m_Mapper);
        for (const char* name : {"Internal-GUITextureClip.shader", "Internal-GUITextureClipText.shader"})
            LoadShader(name);
        SetSystemFontFolders({"/usr/share/fonts/truetype/liberation2"});
        m_Atlas = CreateObjectFromCode<Texture2D>();
        m_Atlas->Reset();
        m_Font = CreateObjectFromCode<Font>();
        m_Font->Reset();
        m_Font->SetConvertCase(Font::kDynamicConvertCase);
        m_Font->SetFontSize(14);
        // Ascent and line spacing are given as fractions of the font size: at 14 they come to
        // 12.67 and 16.1. A change of the size has to change all three values together.
        m_Font->SetAscent(14 * 0.905f);
        m_Font->SetLineSpacingField(14 * 1.15f);
        m_Font->SetFontNamesField({"Liberation Sans"});
        m_Font->SetTexture(m_Atlas);
        // Comes after the font's fields are filled in, since it finishes the load from the values
        // they hold at that moment.
        m_Font->FinishLoading(kFinishLoadingFromCode);
        GUIStyle::SetDefaultFont(m_Font);

        m_Background = CreateObjectFromCode<Texture2D>();
        m_Background->Reset();
        m_Background->InitTexture(8, 8, kTexFormatRGBA32, 0, 1);
        style.m_Normal.background = m_Background;
        style.m_Normal.textColor = ColorRGBAf(1, 1, 1, 1);
        // A border of 3 on each side of the 8 by 8 background leaves a 2 by 2 centre, so every
        // button needs all nine slices. The hand loop repeats these 3s as literals, and the two
        // must stay equal for a fair comparison.
        style.m_Border = RectOffset{3, 3, 3, 3};
        style.m_Padding = RectOffset{4, 4, 2, 2};
        style.m_Alignment = 4;
        for (int i = 0; i < kBenchButtons; ++i)
        {
            GUIContentRecord content;
            content.text = UTF16String(("Button " + std::to_string(i)).c_str());
            contents.push_back(std::move(content));
            // Ten buttons to a row, in steps of 64 by 24. Button 25 is in column 5 of row 2, at
            // (320, 48). At 60 by 22 each, neighbours keep gaps of 4 and 2 and never overlap.
            rects.emplace_back((float)(i % 10) * 64.0f, (float)(i / 10) * 24.0f, 60.0f, 22.0f);
        }
        state = CreateGUIState();
        // The persistent state is separate from the GUIState created above, so the hot control is
        // cleared explicitly to start with no button held.
        GetGUIPersistentState().hotControl = 0;
    }
    // Users go before what they use: the default font is unset before the font is deleted, and the
    // mapper leaves its slot before it is deleted. The device goes last, so that it is still there
    // while the textures, shaders and font are destroyed.
    ~IMGUIBenchScene()
    {
        DestroyGUIState();
        TextLayoutCache::Clear();
        GUIStyle::SetDefaultFont(nullptr);
        DestroyGUIResourcesForTesting();
        for (Object* object : m_Objects)
            DeleteObjectAndUnpersist(object);
        DeleteObjectAndUnpersist(m_Font);
        DeleteObjectAndUnpersist(m_Atlas);
        DeleteObjectAndUnpersist(m_Background);
        SetManagerInTable(kScriptMapperSlot, nullptr);
        DeleteObjectAndUnpersist(m_Mapper);
        SetGfxDevice(nullptr);
    }
    IMGUIBenchScene(const IMGUIBenchScene&) = delete;
    IMGUIBenchScene& operator=(const IMGUIBenchScene&) = delete;

    void BeginRepaint()
    {
        InputEvent repaint;
        repaint.type = kInputEventRepaint;
        // Every button lies at zero or positive coordinates, so the pointer is over none of them
        // and they draw in their normal look.
        repaint.mousePosition = Vector2f(-100.0f, -100.0f);
        state->SetCurrentEvent(repaint);
        state->GetClipStack().BeginOnGUI(state->GetCurrentEvent());
        state->BeginOnGUI(&history);
    }
    // Closes what BeginRepaint opened, in reverse order: first the GUI state, then the clip stack.
    // Each BeginRepaint needs one matching call.
    void EndRepaint()
    {
        state->EndOnGUI();
        state->GetClipStack().EndOnGUI(state->GetCurrentEvent());
    }

    // What the frame drew, as counters of the benchmark.
    void Report(benchmark::State& benchState)
    {
        // Runs one more frame after the timed loop, with the counters zeroed just before it, so
        // the figures belong to a single frame and the counting costs no measured time. SetFrame
        // must have been called first, as an empty std::function throws when called.
        device->GetFrameStats().ResetCounters();
        device->passes = 0;
        const int layoutsBefore = TextLayoutCache::GetCount();
        m_Frame();
        benchState.counters["draw_calls"] = device->GetFrameStats().drawCalls;
        benchState.counters["set_pass"] = device->passes;
        // The growth of the cache over the frame is taken as the number of layouts built. With
        // none built the hit rate is 1.0; with 20 built for the 200 buttons it is 0.9.
        const int built = TextLayoutCache::GetCount() - layoutsBefore;
        benchState.counters["new_layouts"] = built;
        benchState.counters["cache_hit_rate"] = 1.0 - (double)built / kBenchButtons;
    }
    // Stores a copy of the callable, but the benchmarks' lambdas capture their locals by
    // reference. Report therefore has to run while those locals are still in scope.
    template <class F> void SetFrame(F frame) { m_Frame = frame; }

    PassCountingDevice* device;
    GUIStyle style;
    std::vector<GUIContentRecord> contents;
    std::vector<Rectf> rects;
    GUIState* state;
    // One history serves all frames of the scene, so each repaint asks for its control IDs against
    // the same record as the one before.
    ControlIDHistory history;

  private:
    // Enters the shader in the mapper under the name its own source declares, not under the file
    // name. The name index is rebuilt after the entry is added so that it covers the new shader,
    // and m_Objects keeps the pointer for the destructor to delete.
    void LoadShader(const char* fileName)
    {
        std::string text;
        ReadFileToString(JoinPaths(VORNA_SAMPLE_SHADER_DIR, fileName), text);
        Shader* shader = CreateObjectFromCode<Shader>(MemoryLabel::Shader);
        shader->SetScriptDefault(text);
        m_Mapper->GetShaders().GetObjectToName()[PPtr<Shader>(shader)] = shader->GetName();
        m_Mapper->GetShaders().RebuildNameIndex();
        m_Objects.push_back(shader);
    }

    std::function<void()> m_Frame;
    ScriptMapper* m_Mapper;
    Font* m_Font;
    Texture2D* m_Atlas;
    Texture2D* m_Background;
    std::vector<Object*> m_Objects;
};

void BM_IMGUIStyledButtons(benchmark::State& benchState)
{
    IMGUIBenchScene scene;
    auto frame = [&scene]
    {
        scene.BeginRepaint();
        for (int i = 0; i < kBenchButtons; ++i)
            DoButton(*scene.state, scene.rects[(size_t)i], scene.contents[(size_t)i], scene.style);
        scene.EndRepaint();
    };
    scene.SetFrame(frame);
    frame(); // the layouts are made once
    for (auto _ : benchState)
        frame();
    scene.Report(benchState);
    benchState.SetItemsProcessed(benchState.iterations() * kBenchButtons);
}
BENCHMARK(BM_IMGUIStyledButtons)->Unit(benchmark::kMillisecond);

// The peer: each button's nine-slice through the GUI texture routine and its text from the cache,
// drawn with the text material's pass, with no state, control IDs or style choice.
void BM_IMGUIHandLoopPeer(benchmark::State& benchState)
{
    IMGUIBenchScene scene;
    Material* blend = GetGUIBlendMaterial();
    Material* text = GetGUIClipTextMaterial();
    // Looked up once outside the frame, so that the name lookup does not count in the hand loop's
    // time.
    const int mainTex = FastPropertyName::GetID("_MainTex");
    auto frame = [&]
    {
        scene.BeginRepaint();
        // Follows BeginRepaint because the visible rectangle is read from the clip stack, which is
        // opened for the event there.
        SetGUIClipTextureRect(scene.state->GetClipStack().GetVisibleRect());
        // All labels share one font, so setting its texture once per frame is enough.
        text->SetTexture(mainTex, scene.style.GetCurrentFont()->GetTexture().Dereference());
        for (int i = 0; i < kBenchButtons; ++i)
        {
            const Rectf& rect = scene.rects[(size_t)i];
            DrawGUITexture(rect, scene.style.m_Normal.background.Dereference(), Rectf(0, 0, 1, 1), 3, 3, 3, 3,
                           ColorRGBA32(255, 255, 255, 255), blend);
            const UTF16String& label = scene.contents[(size_t)i].text;
            // The key has the same values for a given label in every frame, so the warm-up frame
            // builds the layouts and later frames find them. The anchor of 4 repeats the style's
            // m_Alignment.
            TextLayoutKey key;
            key.text = label.GetText();
            key.length = label.GetLength();
            key.font = scene.style.GetCurrentFont();
            key.anchor = 4;
            key.alignment = 3;
            key.tabSize = 16.0f;
            key.richText = true;
            key.pixelCorrect = true;
            CachedTextLayout* layout = TextLayoutCache::Get(key);
            // Restores the device's matrices at the end of each turn of the loop. Without it, one
            // label's translation would still apply when the next button's background is drawn.
            GfxMatrixStateSaver saved(*scene.device);
            // The text is placed in what remains of the button's rectangle after the style's
            // padding is taken off.
            const Vector2f offset = layout->GetTextOffset(scene.style.m_Padding.Remove(rect));
            Matrix4x4f view;
            view.SetTranslate(Vector3f(offset.x, offset.y, 0.0f));
            scene.device->SetViewMatrix(view);
            // The pass is set again for every label, because the background before it was drawn
            // with the blend material. A null result means there is no pass to draw with, and the
            // label is skipped.
            if (const VertexChannelBindings* channels = text->SetPass(0, 0))
                layout->Render(*channels);
        }
        scene.EndRepaint();
    };
    scene.SetFrame(frame);
    frame();
    for (auto _ : benchState)
        frame();
    scene.Report(benchState);
    benchState.SetItemsProcessed(benchState.iterations() * kBenchButtons);
}
BENCHMARK(BM_IMGUIHandLoopPeer)->Unit(benchmark::kMillisecond);
} // namespace
