// One GUI frame of a script with n buttons and labels at fixed rectangles, through the GUI
// manager (a Layout pass, then the repaint; or the Layout pass and an input event), against a
// hand loop that runs the same native controls in the same passes without the manager. The
// script's OnGUI is a native caller, so the figures are the manager's and the controls' share;
// the styles have no background and no font, so nothing is drawn.
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/IMGUI/GUIContentRecord.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/DestroyObject.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
struct Panel
{
    GUIStyle style;
    std::vector<GUIContentRecord> contents;
    std::vector<Rectf> rects;
    ControlIDHistory history;
};

Panel* s_Panel = nullptr;

void DrawPanel(GUIState& state, Panel& panel)
{
    for (size_t i = 0; i < panel.rects.size(); ++i)
    {
        if (i % 2 == 0)
            benchmark::DoNotOptimize(DoButton(state, panel.rects[i], panel.contents[i], panel.style));
        else
            DoLabel(state, panel.rects[i], panel.contents[i], panel.style);
    }
}

bool PanelOnGUI(MonoBehaviour&, bool, int)
{
    GUIState& state = *GetGUIState();
    state.GetClipStack().BeginOnGUI(state.GetCurrentEvent());
    state.BeginOnGUI(&s_Panel->history);
    DrawPanel(state, *s_Panel);
    state.EndOnGUI();
    state.GetClipStack().EndOnGUI(state.GetCurrentEvent());
    return state.GetCurrentEvent().type == kInputEventUsed;
}

ControlIDHistory& PanelHistory(MonoBehaviour&)
{
    return s_Panel->history;
}

const OnGUIScriptCalls kPanelCalls = {&PanelOnGUI, &PanelHistory, [](const MonoBehaviour&) { return true; },
                                      nullptr, [] { return static_cast<MonoBehaviour*>(nullptr); }};

class DispatchScene
{
  public:
    explicit DispatchScene(int controls)
    {
        SetGfxDevice(new GfxDeviceNull()); // the device slot owns it
        for (int i = 0; i < controls; ++i)
        {
            GUIContentRecord content;
            content.text = UTF16String(("Control " + std::to_string(i)).c_str());
            m_Panel.contents.push_back(std::move(content));
            m_Panel.rects.emplace_back((float)(i % 20) * 40.0f, (float)(i / 20) * 20.0f, 38.0f, 18.0f);
        }
        s_Panel = &m_Panel;
        state = CreateGUIState();
        GetGUIPersistentState().hotControl = 0;
        m_Script = CreateObjectFromCode<MonoBehaviour>();
        dispatcher.AddOnGUIScript(m_Script->GetGUINode());
    }
    ~DispatchScene()
    {
        m_Script->GetGUINode().Unlink();
        DestroyObjectImmediate(m_Script);
        DestroyGUIState();
        s_Panel = nullptr;
        SetGfxDevice(nullptr);
    }
    DispatchScene(const DispatchScene&) = delete;
    DispatchScene& operator=(const DispatchScene&) = delete;

    // The hand loop's pass of one event type.
    void HandPass(uint32_t type)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f(-100.0f, -100.0f);
        state->SetCurrentEvent(event);
        PanelOnGUI(*m_Script, true, 0);
    }

    GUIState* state;
    GUIEventDispatcher dispatcher{kPanelCalls};

  private:
    Panel m_Panel;
    MonoBehaviour* m_Script;
};

InputEvent MakeOffscreenEvent(uint32_t type)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = Vector2f(-100.0f, -100.0f);
    return event;
}

void BM_GUIDispatchRepaintFrame(benchmark::State& benchState)
{
    DispatchScene scene((int)benchState.range(0));
    const InputEvent repaint = MakeOffscreenEvent(kInputEventRepaint);
    for (auto _ : benchState)
        scene.dispatcher.DispatchEvent(repaint, false);
    benchState.SetItemsProcessed(benchState.iterations() * benchState.range(0));
}
BENCHMARK(BM_GUIDispatchRepaintFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// Each extra input event of a frame costs one more Layout pass and its own pass.
void BM_GUIDispatchInputEvent(benchmark::State& benchState)
{
    DispatchScene scene((int)benchState.range(0));
    const InputEvent down = MakeOffscreenEvent(kInputEventMouseDown);
    for (auto _ : benchState)
        scene.dispatcher.DispatchEvent(down, true);
    benchState.SetItemsProcessed(benchState.iterations() * benchState.range(0));
}
BENCHMARK(BM_GUIDispatchInputEvent)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// The peer: the same two passes of the same controls, made by hand.
void BM_GUIHandLoopRepaintFrame(benchmark::State& benchState)
{
    DispatchScene scene((int)benchState.range(0));
    for (auto _ : benchState)
    {
        scene.HandPass(kInputEventLayout);
        scene.HandPass(kInputEventRepaint);
    }
    benchState.SetItemsProcessed(benchState.iterations() * benchState.range(0));
}
BENCHMARK(BM_GUIHandLoopRepaintFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
} // namespace
