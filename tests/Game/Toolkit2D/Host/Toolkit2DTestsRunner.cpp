// Runs the C# tests of Toolkit2DTests.dll inside this process, one NUnit fixture per test: the
// object core and the runtime are up, with a scripting manager that has loaded the toolkit's
// assembly and the tests' script classes. The tests start and stop physics managers of their own
// through the internal calls here, as the player would have them, and the UI tests play touch
// timelines through the shell's input path on a clock they move.
#include "Classes/Vorna/ShellInput.h"
#include "Platform/Host/HostTimeline.h"
#include "Runtime/Bindings/ScriptingObjectArrays.h"
#include "Runtime/Bindings/VornaEngineDebug.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptFieldCommandBuilder.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/KeyboardDelegate.h"
#include "Runtime/Services/ScreenManager.h"
#include "Runtime/Services/ScreenManagerIPhone.h"
#include "Runtime/Services/SystemInfo.h"
#include "Runtime/Services/TimeManager.h"
#include "Runtime/Services/TouchInput.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "tests/Support/NUnitFixtureRunner.h"
#include "tests/Support/ScriptedTestEngine.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
PhysicsManager* g_Physics = nullptr;
Physics2DSettings* g_Physics2D = nullptr;
TimeManager* g_Time = nullptr;
GameManager* g_PreviousTime = nullptr;

void Native_SetDebugBuild(MonoBoolean debugBuild)
{
    SetScriptingDebugBuildFlag(debugBuild != 0);
}

// Delayed destruction needs its stage's manager before anything is destroyed.
void Native_RunDelayedCalls()
{
    if (GetDelayedCallManagerPtr() == nullptr)
        SetManagerInTable(kDelayedCallManagerSlot,
                          CreateObjectFromCode<DelayedCallManager>(MemoryLabel::Manager));
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
}

void Native_StartPhysics()
{
    if (g_Physics != nullptr)
        return;
    g_Physics = CreateObjectFromCode<PhysicsManager>();
    SetManagerInTable(kPhysicsManagerSlot, g_Physics);
    g_Physics->FinishLoading(0);
    g_Physics2D = CreateObjectFromCode<Physics2DSettings>();
    SetManagerInTable(kPhysics2DSettingsSlot, g_Physics2D);
    g_Physics2D->Reset();
    g_Physics2D->FinishLoading(0);
    g_Time = CreateObjectFromCode<TimeManager>();
    g_PreviousTime = GetManagerFromTable(kTimeManagerSlot);
    SetManagerInTable(kTimeManagerSlot, g_Time);
}

void Native_StopPhysics()
{
    if (g_Physics == nullptr)
        return;
    SetManagerInTable(kTimeManagerSlot, g_PreviousTime);
    DestroyObjectImmediate(g_Time);
    SetManagerInTable(kPhysics2DSettingsSlot, nullptr);
    DestroyObjectImmediate(g_Physics2D);
    SetManagerInTable(kPhysicsManagerSlot, nullptr);
    DestroyObjectImmediate(g_Physics);
    g_Physics = nullptr;
    g_Physics2D = nullptr;
    g_Time = nullptr;
    g_PreviousTime = nullptr;
}

// A text asset holding the bytes, as a bundle's PNG images are stored.
MonoObject* Native_MakeTextAsset(MonoArray* bytes)
{
    TextAsset* asset = CreateObjectFromCode<TextAsset>();
    const int size = bytes != nullptr ? GetScriptingArrayLength(bytes) : 0;
    if (size > 0)
        asset->SetText(
            std::string_view(static_cast<const char*>(GetScriptingArrayElementAddress(bytes, 0, 1)),
                             static_cast<size_t>(size)));
    return GetOrCreateScriptingObject(asset);
}

// The points an edge collider holds; scripts can only set them.
MonoArray* Native_EdgePoints(MonoObject* collider)
{
    EdgeCollider2D* edge = ScriptingToObject<EdgeCollider2D>(collider);
    const size_t count = edge != nullptr ? edge->GetPoints().size() : 0;
    MonoArray* array = NewEngineValueArray(kCommonClassVector2, count, sizeof(Vector2f));
    for (size_t i = 0; i < count; ++i)
        GetScriptingArrayElement<Vector2f>(array, i) = edge->GetPoints()[i];
    return array;
}

// Physics materials as a bundle would hold them; scripts cannot make them.
MonoObject* Native_MakePhysicMaterial()
{
    return GetOrCreateScriptingObject(CreateObjectFromCode<PhysicMaterial>());
}

MonoObject* Native_MakePhysicsMaterial2D()
{
    return GetOrCreateScriptingObject(CreateObjectFromCode<PhysicsMaterial2D>());
}

// The materials colliders hold; scripts can only set the 3D one.
MonoObject* Native_ColliderMaterial(MonoObject* collider)
{
    Collider* holder = ScriptingToObject<Collider>(collider);
    PhysicMaterial* material = holder != nullptr ? holder->GetMaterial() : nullptr;
    return material != nullptr ? GetOrCreateScriptingObject(material) : nullptr;
}

// Lists the material's shader under its name with the script mapper, as a bundle's mapper
// would, making the mapper first when the process has none.
void Native_MapShader(MonoObject* material)
{
    Material* holder = ScriptingToObject<Material>(material);
    Shader* found = holder != nullptr ? holder->GetShader() : nullptr;
    if (found == nullptr)
        return;
    if (GetScriptMapperPtr() == nullptr)
        SetManagerInTable(kScriptMapperSlot, CreateObjectFromCode<ScriptMapper>(MemoryLabel::Manager));
    NameToObjectMap& shaders = GetScriptMapperPtr()->GetShaders();
    shaders.GetObjectToName()[PPtr<Shader>(found)] = found->GetName();
    shaders.RebuildNameIndex();
}

// Input: a fresh input manager, a 960 x 640 screen and empty touch slots; time on a clock the
// tests move, so the UI clock is repeatable.
double g_Clock = 0.0;

double ReadClock(void*)
{
    return g_Clock;
}

void Native_StartInput()
{
    ResetScreenState();
    InitScreenManager();
    SetRenderingSize(960, 640);
    GetRenderManager().SetWindowRect(Rectf(0.0f, 0.0f, 960.0f, 640.0f));
    InitializeTouchSlots();
    SetManagerInTable(kInputManagerSlot, CreateObjectFromCode<InputManager>());
    g_Clock = 1.0;
    SetEngineClockSource(&ReadClock, nullptr);
    if (GetTimeManagerPtr() != nullptr)
        GetTimeManagerPtr()->ResetTime();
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
    SetEngineClockSource(nullptr, nullptr);
}

void Native_SetKey(int key, MonoBoolean down)
{
    GetInputManager().SetKeyState(key, down != 0);
}

void Native_SetMousePosition(float x, float y)
{
    GetInputManager().SetMousePosition(Vector2f(x, y));
}

void Native_SetInputString(MonoString* text)
{
    GetInputManager().SetInputString(ScriptingStringArgumentToString(text));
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

// One player frame as far as input and time go: the clock moves on, the previous frame's input
// is reset, this frame's host events go through the shell's input path, then the touch advance
// and the time manager's update.
void Native_PlayFrame(int frame, double seconds)
{
    g_Clock += seconds;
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
        case HostEventKind::Axis:
            GetInputManager().SetAxisForFrame(event.key, event.values[0]);
            break;
        case HostEventKind::Type:
            GetInputManager().SetInputString(GetInputManager().GetInputString() + event.key);
            break;
        case HostEventKind::KeyboardType:
            if (KeyboardDelegate::Exists())
                KeyboardDelegate::Instance().SetText(event.key);
            break;
        case HostEventKind::KeyboardDone:
            if (KeyboardDelegate::Exists())
                KeyboardDelegate::Instance().TextInputDone();
            break;
        default:
            break;
        }
    }
    AdvanceTouchFrame();
    if (GetTimeManagerPtr() != nullptr)
        GetTimeManagerPtr()->Update();
}

void Native_SetTimeScale(float scale)
{
    GetTimeManager().SetTimeScale(scale);
}

// What the system keyboard was last shown with, as one line ("none" before any).
MonoString* Native_KeyboardControls()
{
    if (!KeyboardDelegate::Exists())
        return CreateScriptingStringFromStdString("none");
    const KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    const KeyboardDelegate::Controls& controls = keyboard.GetControls();
    return CreateScriptingStringFromStdString(
        "text '" + keyboard.GetText() + "' type " + std::to_string(controls.keyboardType) +
        " autocorrection " + std::to_string(controls.autocorrection) + " appearance " +
        std::to_string(controls.appearance) + " multiline " + std::to_string(controls.multiline) +
        " secure " + std::to_string(controls.secure) + " input hidden " +
        std::to_string(keyboard.IsInputHidden()));
}

// The fields the serializer stores for the object's class, in stream order, as one line of
// names; the fields of nested classes and the serialization callbacks are left out.
MonoString* Native_SerializedFieldNames(MonoObject* instance)
{
    std::string names;
    if (instance != nullptr)
    {
        ScriptFieldCommandList list;
        BuildScriptingFieldCommands(mono_object_get_class(instance), *GetCommonScriptingClasses(), 0,
                                    kScriptFieldPassRead, false, list);
        for (size_t i = 0; i < list.commands.size(); i += 1 + list.commands[i].childCount)
            if (list.commands[i].kind != ScriptFieldKind::Callback)
                names += (names.empty() ? "" : " ") + std::string(list.commands[i].name);
    }
    return CreateScriptingStringFromStdString(names);
}

const InternalCallBindingUnit s_Toolkit2DTestCalls(
    "Toolkit2DTests.Native",
    {
        {"Toolkit2DTests.Native::SetDebugBuild", BindInternalCall<&Native_SetDebugBuild>()},
        {"Toolkit2DTests.Native::RunDelayedCalls", BindInternalCall<&Native_RunDelayedCalls>()},
        {"Toolkit2DTests.Native::StartPhysics", BindInternalCall<&Native_StartPhysics>()},
        {"Toolkit2DTests.Native::StopPhysics", BindInternalCall<&Native_StopPhysics>()},
        {"Toolkit2DTests.Native::MakeTextAsset", BindInternalCall<&Native_MakeTextAsset>()},
        {"Toolkit2DTests.Native::MapShader", BindInternalCall<&Native_MapShader>()},
        {"Toolkit2DTests.Native::EdgePoints", BindInternalCall<&Native_EdgePoints>()},
        {"Toolkit2DTests.Native::MakePhysicMaterial", BindInternalCall<&Native_MakePhysicMaterial>()},
        {"Toolkit2DTests.Native::MakePhysicsMaterial2D", BindInternalCall<&Native_MakePhysicsMaterial2D>()},
        {"Toolkit2DTests.Native::ColliderMaterial", BindInternalCall<&Native_ColliderMaterial>()},
        {"Toolkit2DTests.Native::StartInput", BindInternalCall<&Native_StartInput>()},
        {"Toolkit2DTests.Native::StopInput", BindInternalCall<&Native_StopInput>()},
        {"Toolkit2DTests.Native::SetKey", BindInternalCall<&Native_SetKey>()},
        {"Toolkit2DTests.Native::SetMousePosition", BindInternalCall<&Native_SetMousePosition>()},
        {"Toolkit2DTests.Native::SetInputString", BindInternalCall<&Native_SetInputString>()},
        {"Toolkit2DTests.Native::LoadTimeline", BindInternalCall<&Native_LoadTimeline>()},
        {"Toolkit2DTests.Native::SerializedFieldNames", BindInternalCall<&Native_SerializedFieldNames>()},
        {"Toolkit2DTests.Native::PlayFrame", BindInternalCall<&Native_PlayFrame>()},
        {"Toolkit2DTests.Native::SetTimeScale", BindInternalCall<&Native_SetTimeScale>()},
        {"Toolkit2DTests.Native::KeyboardControls", BindInternalCall<&Native_KeyboardControls>()},
    });

std::string ManagedFolder()
{
    return std::string(VORNA_TOOLKIT2D_TEST_DATA) + "/Managed";
}

class Toolkit2DTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        ASSERT_TRUE(
            StartScriptedTestEngine({ManagedFolder(),
                                     VORNA_TOOLKIT2D_TEST_DATA,
                                     {"VornaEngine.dll", "", "TvxRestKit.dll",
                                      "Assembly-CSharp-firstpass.dll", "Toolkit2DTests.Scripts.dll"}}));
    }
    // The runtime stays up until the process ends: it cannot start twice.
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new Toolkit2DTestEnvironment());

const NUnitTestsBundle kBundle = {VORNA_TOOLKIT2D_TEST_DATA, "Toolkit2DTests.dll", "Toolkit2DTests"};

class Toolkit2DTests : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P(Toolkit2DTests, NUnitFixturePasses)
{
    EXPECT_EQ(RunNUnitFixture(kBundle, GetParam()), 0);
    EXPECT_GT(ReportedNUnitTestCount(kBundle, GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(Toolkit2D, Toolkit2DTests,
                         ::testing::ValuesIn(SplitNUnitFixtureList(VORNA_NUNIT_FIXTURES)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
