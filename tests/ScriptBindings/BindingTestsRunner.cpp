// Runs the C# tests of VornaEngine.BindingTests.dll inside this process, one NUnit fixture per
// test. The native calls below let the C# tests set up what the player would: the input and time
// managers, the touch slots fed through the shell's input path, and the preferences store.
#include "Classes/Vorna/ShellInput.h"
#include "Platform/Host/HostTimeline.h"
#include "Platform/Store/FilePlayerPrefsStore.h"
#include "Platform/Store/LocalGameCenterStore.h"
#include "Runtime/Bindings/GameCenterScriptBridge.h"
#include "Runtime/Bindings/ScriptingModule.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Services/GameCenter/GameCenterBridge.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/KeyNames.h"
#include "Runtime/Services/PlayerPrefs.h"
#include "Runtime/Services/ScreenManager.h"
#include "Runtime/Services/ScreenManagerIPhone.h"
#include "Runtime/Services/SystemInfo.h"
#include "Runtime/Services/TimeManager.h"
#include "Runtime/Services/TouchInput.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/SystemFonts.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Support/NUnitFixtureRunner.h"

#include <gtest/gtest.h>
#include <memory>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <string>

namespace
{
std::string ManagedFolder()
{
    return std::string(VORNA_BINDING_TEST_DATA) + "/Managed";
}

// Input: a fresh input manager, a 320 x 480 screen and empty touch slots.
void Native_StartInput()
{
    ResetScreenState();
    InitScreenManager();
    SetRenderingSize(320, 480);
    InitializeTouchSlots();
    SetManagerInTable(kInputManagerSlot, CreateObjectFromCode<InputManager>());
}

void Native_StopInput()
{
    ShutdownTouchInput();
    if (InputManager* input = GetInputManagerPtr())
    {
        SetManagerInTable(kInputManagerSlot, nullptr);
        DeleteObjectAndUnpersist(input);
    }
    ReleaseScreenManager();
    ResetScreenState();
}

void Native_SetKey(int key, MonoBoolean down)
{
    GetInputManager().SetKeyState(key, down != 0);
}

void Native_AddAxis(MonoString* name, float value)
{
    InputAxis axis(ScriptingStringArgumentToString(name));
    axis.value = value;
    GetInputManager().GetAxes().push_back(axis);
}

void Native_SetMousePosition(float x, float y)
{
    GetInputManager().SetMousePosition(Vector2f(x, y));
}

void Native_SetText(MonoString* input, MonoString* composition)
{
    GetInputManager().SetInputString(ScriptingStringArgumentToString(input));
    GetInputManager().SetCompositionString(ScriptingStringArgumentToString(composition));
}

float Native_GetCompositionCursorX()
{
    return GetInputManager().GetCompositionCursorPos().x;
}

float Native_GetCompositionCursorY()
{
    return GetInputManager().GetCompositionCursorPos().y;
}

void Native_SetAcceleration(float x, float y, float z)
{
    OnAccelerometerSample(x, y, z, 0.0);
}

HostTimeline g_Timeline;

MonoString* Native_LoadTimeline(MonoString* text)
{
    std::string error;
    g_Timeline = HostTimeline();
    if (!g_Timeline.Parse(ScriptingStringArgumentToString(text), error))
        return CreateScriptingStringFromStdString(error);
    return CreateScriptingStringFromStdString("");
}

// One player frame as far as input goes: the previous frame's end-of-frame reset, the host's
// events of this frame through the shell's input path, then the frame's touch advance.
void Native_PlayFrame(int frame)
{
    GetInputManager().ResetInputAfterFrame();
    for (const HostEvent& event : g_Timeline.TakeEventsAt(static_cast<uint64_t>(frame)))
    {
        HostTouch touch;
        touch.id = event.touchID;
        touch.x = event.x;
        touch.y = event.y;
        switch (event.kind)
        {
        case HostEventKind::TouchBegan:
            touch.phase = HostTouch::kBegan;
            DeliverHostTouch(touch);
            break;
        case HostEventKind::TouchMoved:
            touch.phase = HostTouch::kMoved;
            DeliverHostTouch(touch);
            break;
        case HostEventKind::TouchEnded:
            touch.phase = HostTouch::kEnded;
            DeliverHostTouch(touch);
            break;
        case HostEventKind::TouchCancelled:
            touch.phase = HostTouch::kCancelled;
            DeliverHostTouch(touch);
            break;
        case HostEventKind::KeyDown:
            DeliverHostKey(event.key, true);
            break;
        case HostEventKind::KeyUp:
            DeliverHostKey(event.key, false);
            break;
        default:
            break;
        }
    }
    AdvanceTouchFrame();
}

// Time: a time manager on a clock the tests move.
double g_Clock = 0.0;

double ReadClock(void*)
{
    return g_Clock;
}

void Native_StartTime(double clock)
{
    g_Clock = clock;
    SetEngineClockSource(&ReadClock, nullptr);
    SetManagerInTable(kTimeManagerSlot, CreateObjectFromCode<TimeManager>());
    GetTimeManagerPtr()->ResetTime();
}

void Native_StopTime()
{
    if (TimeManager* time = GetTimeManagerPtr())
    {
        SetManagerInTable(kTimeManagerSlot, nullptr);
        DeleteObjectAndUnpersist(time);
    }
    SetEngineClockSource(nullptr, nullptr);
}

void Native_AdvanceClock(double seconds)
{
    g_Clock += seconds;
}

void Native_UpdateTime()
{
    GetTimeManagerPtr()->Update();
}

std::unique_ptr<LogCapture> g_Capture;

void Native_BeginLogCapture()
{
    g_Capture = std::make_unique<LogCapture>();
}

// The messages logged since BeginLogCapture, one per line.
MonoString* Native_EndLogCapture()
{
    std::string text;
    if (g_Capture)
        for (const LogCapture::Entry& entry : g_Capture->Entries())
            text += entry.message + "\n";
    g_Capture.reset();
    return CreateScriptingStringFromStdString(text);
}

// Preferences: a fresh in-memory store, or the file store at a path.
std::unique_ptr<PlayerPrefsStore> g_Store;

void Native_UseMemoryPrefs()
{
    PlayerPrefs::SetStore(nullptr);
    g_Store = std::make_unique<InMemoryPlayerPrefsStore>();
    PlayerPrefs::SetStore(g_Store.get());
}

void Native_UseFilePrefs(MonoString* path)
{
    PlayerPrefs::SetStore(nullptr);
    g_Store = std::make_unique<FilePlayerPrefsStore>(ScriptingStringArgumentToString(path));
    PlayerPrefs::SetStore(g_Store.get());
}

void Native_RestorePrefs()
{
    PlayerPrefs::SetStore(nullptr);
    g_Store.reset();
}

// What a store opened anew on the file reads: the disk's contents, not the live store's.
int Native_ReadIntFromFile(MonoString* path, MonoString* key, int defaultValue)
{
    FilePlayerPrefsStore store(ScriptingStringArgumentToString(path));
    int value = defaultValue;
    return store.TryGetInt(ScriptingStringArgumentToString(key), value) ? value : defaultValue;
}

// Whether the store itself holds exactly this key (no rewriting).
MonoBoolean Native_StoreHasKey(MonoString* key)
{
    return g_Store && g_Store->HasKey(ScriptingStringArgumentToString(key));
}

// Fonts: a dynamic Liberation Sans font with its own texture, or a static font whose printable
// ASCII glyphs all advance 10 with lines 10 high; destroyed with their texture.
MonoObject* Native_MakeFont(MonoBoolean dynamicFont, int size)
{
    SetSystemFontFolders({"/usr/share/fonts/truetype/liberation2"});
    Font* font = CreateObjectFromCode<Font>();
    font->Reset();
    if (dynamicFont)
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        texture->Reset();
        font->SetConvertCase(Font::kDynamicConvertCase);
        font->SetFontNamesField({"Liberation Sans"});
        font->SetTexture(texture);
        font->SetAscent((float)size * 0.905f);
        font->SetLineSpacingField((float)size * 1.15f);
    }
    else
    {
        // Indices start at the space, as an imported font's do.
        font->SetAsciiStartOffset(32);
        dynamic_array<CharacterInfo> rects(MemoryLabel::TempAlloc);
        for (int c = 32; c < 127; ++c)
        {
            CharacterInfo info;
            info.index = c - 32;
            info.vert = Rectf(0.0f, 0.0f, 8.0f, -10.0f);
            info.width = 10.0f;
            rects.push_back(info);
        }
        font->SetCharacterRects(rects);
        font->SetLineSpacingField(10.0f);
    }
    font->SetFontSize(size);
    font->FinishLoading(kFinishLoadingFromCode);
    // No scripting manager maps classes here: the wrapper is made from the engine image.
    MonoClass* klass = mono_class_from_name(GetScriptingEngineImage(), "VornaEngine", "Font");
    MonoObject* wrapper = klass != nullptr ? mono_object_new(GetScriptingRootDomain(), klass) : nullptr;
    return wrapper != nullptr ? BindScriptingObject(wrapper, font) : nullptr;
}

void Native_DestroyFont(MonoObject* wrapper)
{
    TextLayoutCache::Clear();
    Font* font = ScriptingToObject<Font>(wrapper);
    if (font == nullptr)
        return;
    Object* texture = font->GetTexture().Dereference();
    DeleteObjectAndUnpersist(font);
    if (texture != nullptr)
        DeleteObjectAndUnpersist(texture);
}

// Game Center: the local store on a file the test wrote (on a fixed clock), or a device without
// Game Center; the scripts' bridge is made anew for each.
std::unique_ptr<LocalGameCenterStore> g_GameCenterStore;

void Native_UseGameCenterStore(MonoString* path)
{
    SetGameCenterService(nullptr);
    g_GameCenterStore = std::make_unique<LocalGameCenterStore>(ScriptingStringArgumentToString(path),
                                                               [] { return int64_t(86400); });
    SetGameCenterService(g_GameCenterStore.get());
    ResetScriptGameCenterBridge();
}

void Native_UseNoGameCenter()
{
    SetGameCenterService(nullptr);
    g_GameCenterStore.reset();
    ResetScriptGameCenterBridge();
}

// The end of a player-loop step for Game Center: one queued callback.
void Native_EndGameCenterFrame()
{
    DeliverGameCenterCallbackToScripts();
}

int Native_QueuedGameCenterCallbacks()
{
    return static_cast<int>(GetScriptGameCenterBridge().GetQueuedCallbackCount());
}

const InternalCallBindingUnit s_TestNativeCalls(
    "BindingTests.Native",
    {
        {"VornaEngine.BindingTests.Native::StartInput", BindInternalCall<&Native_StartInput>()},
        {"VornaEngine.BindingTests.Native::StopInput", BindInternalCall<&Native_StopInput>()},
        {"VornaEngine.BindingTests.Native::SetKey", BindInternalCall<&Native_SetKey>()},
        {"VornaEngine.BindingTests.Native::AddAxis", BindInternalCall<&Native_AddAxis>()},
        {"VornaEngine.BindingTests.Native::SetMousePosition", BindInternalCall<&Native_SetMousePosition>()},
        {"VornaEngine.BindingTests.Native::SetText", BindInternalCall<&Native_SetText>()},
        {"VornaEngine.BindingTests.Native::GetCompositionCursorX",
         BindInternalCall<&Native_GetCompositionCursorX>()},
        {"VornaEngine.BindingTests.Native::GetCompositionCursorY",
         BindInternalCall<&Native_GetCompositionCursorY>()},
        {"VornaEngine.BindingTests.Native::SetAcceleration", BindInternalCall<&Native_SetAcceleration>()},
        {"VornaEngine.BindingTests.Native::LoadTimeline", BindInternalCall<&Native_LoadTimeline>()},
        {"VornaEngine.BindingTests.Native::PlayFrame", BindInternalCall<&Native_PlayFrame>()},
        {"VornaEngine.BindingTests.Native::StartTime", BindInternalCall<&Native_StartTime>()},
        {"VornaEngine.BindingTests.Native::StopTime", BindInternalCall<&Native_StopTime>()},
        {"VornaEngine.BindingTests.Native::AdvanceClock", BindInternalCall<&Native_AdvanceClock>()},
        {"VornaEngine.BindingTests.Native::UpdateTime", BindInternalCall<&Native_UpdateTime>()},
        {"VornaEngine.BindingTests.Native::BeginLogCapture", BindInternalCall<&Native_BeginLogCapture>()},
        {"VornaEngine.BindingTests.Native::EndLogCapture", BindInternalCall<&Native_EndLogCapture>()},
        {"VornaEngine.BindingTests.Native::UseMemoryPrefs", BindInternalCall<&Native_UseMemoryPrefs>()},
        {"VornaEngine.BindingTests.Native::UseFilePrefs", BindInternalCall<&Native_UseFilePrefs>()},
        {"VornaEngine.BindingTests.Native::RestorePrefs", BindInternalCall<&Native_RestorePrefs>()},
        {"VornaEngine.BindingTests.Native::ReadIntFromFile", BindInternalCall<&Native_ReadIntFromFile>()},
        {"VornaEngine.BindingTests.Native::StoreHasKey", BindInternalCall<&Native_StoreHasKey>()},
        {"VornaEngine.BindingTests.Native::MakeFont", BindInternalCall<&Native_MakeFont>()},
        {"VornaEngine.BindingTests.Native::DestroyFont", BindInternalCall<&Native_DestroyFont>()},
        {"VornaEngine.BindingTests.Native::UseGameCenterStore",
         BindInternalCall<&Native_UseGameCenterStore>()},
        {"VornaEngine.BindingTests.Native::UseNoGameCenter", BindInternalCall<&Native_UseNoGameCenter>()},
        {"VornaEngine.BindingTests.Native::EndGameCenterFrame",
         BindInternalCall<&Native_EndGameCenterFrame>()},
        {"VornaEngine.BindingTests.Native::QueuedGameCenterCallbacks",
         BindInternalCall<&Native_QueuedGameCenterCallbacks>()},
    });

class RuntimeEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        // The scripting module's seams for the whole process, as the runtime stays up.
        static ModuleInstaller& s_Modules = *new ModuleInstaller();
        s_Modules.Install(kScriptingModule);
        CallNativeClassRegistrars();
        InitializeClassRegistry();
        CallClassInitCallbacks();
        InitializeManagerTable();
        InitKeyNames();
        ASSERT_TRUE(StartScriptingRuntime({ManagedFolder()}, ManagedFolder()));
        // The engine's exceptions (VornaException) come from its own image.
        MonoAssembly* engine = mono_domain_assembly_open(GetScriptingRootDomain(),
                                                         (ManagedFolder() + "/VornaEngine.dll").c_str());
        ASSERT_NE(engine, nullptr);
        SetScriptingEngineImage(mono_assembly_get_image(engine));
        // Engine objects made for the tests (fonts) bind to wrappers of the engine's Object.
        ASSERT_TRUE(InitializeScriptingObjectLayout(mono_assembly_get_image(engine)));
    }
    // The runtime stays up until the process ends: it cannot start twice.
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new RuntimeEnvironment());

const NUnitTestsBundle kBundle = {VORNA_BINDING_TEST_DATA, "VornaEngine.BindingTests.dll",
                                  "VornaEngine.BindingTests"};

class BindingTests : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P(BindingTests, NUnitFixturePasses)
{
    EXPECT_EQ(RunNUnitFixture(kBundle, GetParam()), 0);
    EXPECT_GT(ReportedNUnitTestCount(kBundle, GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(ScriptBindings, BindingTests,
                         ::testing::ValuesIn(SplitNUnitFixtureList(VORNA_NUNIT_FIXTURES)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
