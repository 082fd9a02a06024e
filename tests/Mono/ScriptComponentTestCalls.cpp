// Internal calls through which the C# script-component tests build game objects with scripts,
// drive frames through the behaviour passes and the delayed calls, and read the log.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagedLivenessHost.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Mono/ObjectSerializationHelpers.h"
#include "tests/Mono/ScriptComponentScene.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <mono/metadata/object.h>
#include <string>

namespace
{
// The script assembly's class; raises ArgumentException when it has none.
ScriptingClassPtr FixtureClass(MonoString* nameSpace, MonoString* className)
{
    // Both strings are kept in locals so that the c_str() pointers stay valid through the lookup
    // and, for the name, through the exception text.
    const std::string ns = ScriptingStringArgumentToString(nameSpace);
    const std::string name = ScriptingStringArgumentToString(className);
    ScriptingClassPtr klass =
        mono_class_from_name(GetTestMonoManager().GetAssemblyImage(2), ns.c_str(), name.c_str());
    // Callers use the class without a null test, so a missing class has to end the call here.
    if (klass == nullptr)
        RaiseArgumentException("no fixture class %s", name.c_str());
    return klass;
}

// Turns the ID a test holds into the native object. An ID that yields no object and an ID of some
// other kind of object both leave the cast null and end in the same exception, so callers can use
// the reference straight away.
GameObject& GameObjectByID(int instanceID)
{
    GameObject* gameObject = dynamic_cast<GameObject*>(Object::IDToPointer(instanceID));
    if (gameObject == nullptr)
        RaiseNullReferenceException("no game object %d", instanceID);
    return *gameObject;
}

int NewGameObject(MonoString* name, MonoBoolean active)
{
    // The manager is in place before the object exists, so scripts added to the object later can
    // count on it.
    EnsureTestDelayedCallManager();
    const std::string text = ScriptingStringArgumentToString(name);
    // The C# side gets an instance ID and not a wrapper; the other calls here take that ID and
    // look the object up again each time.
    return CreateGameObjectWithComponentsEx(text.c_str(), active != 0, 0, {"Transform"})->GetInstanceID();
}

void SetGameObjectActive(int gameObject, MonoBoolean active)
{
    GameObjectByID(gameObject).SetActive(active != 0);
}

void SetParent(int child, int parent)
{
    // Either lookup raises when its ID has no game object, so the call offers no way to clear a
    // parent.
    GameObjectByID(child).QueryTransform()->SetParent(GameObjectByID(parent).QueryTransform());
}

// The script asset of the class, made when none is loaded.
MonoScript& ScriptForClass(ScriptingClassPtr klass)
{
    // Looking first keeps one asset per class. Without it SetExecutionOrder would put the order on
    // an asset of its own, and AddScript would make another one.
    if (MonoScript* script = GetTestMonoManager().FindScriptForClass(klass))
        return *script;
    return *MonoScript::CreateForClass(klass);
}

MonoObject* AddScript(int gameObject, MonoString* nameSpace, MonoString* className)
{
    ScriptingClassPtr klass = FixtureClass(nameSpace, className);
    // Called for its effect: an asset for the class is in place before the component is added,
    // since the adding call below is handed the class alone.
    ScriptForClass(klass);
    // Null when the script's Awake destroyed its own component.
    MonoBehaviour* behaviour =
        dynamic_cast<MonoBehaviour*>(AddScriptComponentOfClass(GameObjectByID(gameObject), klass));
    return behaviour != nullptr ? behaviour->GetInstance() : nullptr;
}

void SetExecutionOrder(MonoString* nameSpace, MonoString* className, int order)
{
    ScriptingClassPtr klass = FixtureClass(nameSpace, className);
    // The order is kept on the script asset and so counts for the class; no component has to exist
    // yet.
    ScriptForClass(klass).SetExecutionOrder(order);
}

// A script component whose asset names the class by name, whether an assembly has it or not;
// answers the component's instance ID.
int AddScriptNamingClass(int gameObject, MonoString* nameSpace, MonoString* className)
{
    // Unlike AddScript this does not go through FixtureClass, so a name that no assembly has
    // raises nothing here. The asset is created, reset, named and finished before a component is
    // attached to it.
    MonoScript* script = CreateObjectFromCode<MonoScript>(MemoryLabel::BaseObject);
    script->Reset();
    // Init takes the class name before the namespace, the reverse of this call's own parameters.
    script->Init("", ScriptingStringArgumentToString(className), ScriptingStringArgumentToString(nameSpace),
                 "VornaTests.Scripts.dll", false);
    script->FinishLoading(kFinishLoadingFromCode);
    Component* component = AttachScriptComponent(GameObjectByID(gameObject), *script);
    // 0 tells the C# side that nothing was attached.
    return component != nullptr ? component->GetInstanceID() : 0;
}

// The behaviour's instance when it has one, or null.
MonoObject* ScriptInstanceOf(int instanceID)
{
    // An ID without a behaviour gives null instead of the exception GameObjectByID raises, so a
    // test can ask about a component that may be gone.
    MonoBehaviour* behaviour = dynamic_cast<MonoBehaviour*>(Object::IDToPointer(instanceID));
    return behaviour != nullptr ? behaviour->GetInstance() : nullptr;
}

int NativeInstanceID(MonoObject* object)
{
    return ScriptingToObjectChecked<Object>(object).GetInstanceID();
}

void DestroyImmediately(MonoObject* object)
{
    // The checked conversion turns the wrapper into its native object; DestroyGameObject does the
    // same job for objects known by ID.
    DestroyObjectImmediate(&ScriptingToObjectChecked<Object>(object));
}

void DestroyGameObject(int gameObject)
{
    DestroyObjectImmediate(&GameObjectByID(gameObject));
}

// The frame points at which scripts run, in player-loop order.
void RunFrame()
{
    RunTestFrame();
}

// Each entry as "<message>|<file>|<line>|<instance ID>".
MonoArray* EndLogCapture()
{
    // Ends the capture that BeginLogCapture started. The entries are held natively first, so the
    // array can be made at its final length; an empty log gives an array of length 0.
    const std::vector<LogCapture::Entry> entries = EndTestLogCapture();
    MonoArray* array = NewScriptingArray(mono_get_string_class(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const LogCapture::Entry& entry = entries[i];
        const std::string text = entry.message + "|" + entry.file + "|" + std::to_string(entry.line) + "|" +
                                 std::to_string(entry.instanceID);
        SetScriptingArrayObject(array, i, reinterpret_cast<MonoObject*>(CreateScriptingString(text.c_str())));
    }
    return array;
}

// A script component without game object, hosting an instance of the class; its instance.
MonoObject* NewScriptObject(MonoString* nameSpace, MonoString* className, MonoString* name)
{
    ScriptingClassPtr klass = FixtureClass(nameSpace, className);
    ScriptForClass(klass);
    MonoBehaviour* behaviour = CreateObjectFromCode<MonoBehaviour>();
    behaviour->Reset();
    behaviour->SetName(ScriptingStringArgumentToString(name).c_str());
    // The class is set before FinishLoading, so the component knows what it hosts by the time it
    // is finished; the instance is asked for after that.
    behaviour->SetScriptByClass(klass);
    behaviour->FinishLoading(kFinishLoadingFromCode);
    return behaviour->GetInstance();
}

// A new script object read from the bytes the given one writes, finished as loaded from a file;
// its instance, or null when it has none.
MonoObject* CopyThroughSerializedBytes(MonoObject* source)
{
    MonoBehaviour& original = ScriptingToObjectChecked<MonoBehaviour>(source);
    const std::vector<uint8_t> bytes = WriteObjectBytes(original);
    MonoBehaviour* copy = CreateObjectFromCode<MonoBehaviour>();
    // No class is set on the copy by hand: the script reference comes from the bytes along with
    // the fields, and FinishLoading has to wait until they are read.
    ReadObjectBytes(*copy, bytes);
    copy->FinishLoading(kFinishLoadingFromFile);
    return copy->GetInstance();
}

// Sends the named engine message to the game object's components, the value as the message's
// datum kind takes it.
void SendEngineMessage(int gameObject, MonoString* name, float value)
{
    const MessageDispatchTable* table = GetMessageDispatchTable();
    // A missing table gives the same -1 as an unknown name, so both raise below and the table can
    // be used without a test after that.
    const int id =
        table != nullptr ? table->FindMessageID(ScriptingStringArgumentToString(name).c_str()) : -1;
    if (id < 0)
        RaiseArgumentException("no engine message %s", ScriptingStringArgumentToString(name).c_str());
    const EngineMessage& message = table->GetMessage(id);
    // One float carries the value for each kind: 2.9 is sent as the int 2, and 0.5 as true. For a
    // parameter kind not named below the value is ignored and the data stays as constructed.
    MessageData data;
    if (message.parameterKind == kIntParameter)
        data = MessageData::FromInt(static_cast<int>(value));
    else if (message.parameterKind == kBoolParameter)
        data = MessageData::FromBool(value != 0.0f);
    else if (message.parameterKind == kFloatParameter)
        data = MessageData::FromFloat(value);
    GameObjectByID(gameObject).SendEngineMessage(message, data);
}

// Keeps the IDs in the order they are marked, repeats included, so a test can see when an object
// is marked twice.
class MarkRecorder : public ManagedLivenessHost::Marker
{
  public:
    void MarkInstanceID(int32_t instanceID) override { marked.push_back(instanceID); }
    std::vector<int32_t> marked;
};

// The instance IDs the managed walk marks from the roots and from the behaviour.
MonoArray* MarkedByManagedWalk(MonoObject* behaviour)
{
    Component& component = ScriptingToObjectChecked<Component>(behaviour);
    ManagedLivenessHost& host = GetManagedLivenessHost();
    MarkRecorder recorder;
    // When the walk can't begin the recorder stays empty, and the caller gets an array of length
    // 0, the same as from a walk that marks nothing. EndWalk is paired with a BeginWalk that
    // succeeded.
    if (host.BeginWalk(16))
    {
        host.MarkFromRoots(recorder);
        host.TraverseScriptComponent(component, recorder);
        host.EndWalk();
    }
    // The managed array is made after EndWalk, so this function allocates no managed memory while
    // the walk is under way.
    MonoArray* array = NewScriptingArray(mono_get_int32_class(), recorder.marked.size());
    // The IDs are plain integers and are written straight into the elements; EndLogCapture, which
    // stores references, goes through SetScriptingArrayObject.
    for (size_t i = 0; i < recorder.marked.size(); ++i)
        GetScriptingArrayElement<int32_t>(array, i) = recorder.marked[i];
    return array;
}

// Ties each C# method, named by namespace, class and method, to its native function. The names are
// matched as text, so a rename on the C# side has to be repeated here. BeginLogCapture is bound
// directly to the test environment's function.
const InternalCallBindingUnit s_ScriptComponentTestCalls(
    "Tests.ScriptComponentCalls",
    {
        {"VornaEngine.Tests.ScriptComponentCalls::NewGameObject", BindInternalCall<&NewGameObject>()},
        {"VornaEngine.Tests.ScriptComponentCalls::SetGameObjectActive",
         BindInternalCall<&SetGameObjectActive>()},
        {"VornaEngine.Tests.ScriptComponentCalls::SetParent", BindInternalCall<&SetParent>()},
        {"VornaEngine.Tests.ScriptComponentCalls::AddScript", BindInternalCall<&AddScript>()},
        {"VornaEngine.Tests.ScriptComponentCalls::SetExecutionOrder", BindInternalCall<&SetExecutionOrder>()},
        {"VornaEngine.Tests.ScriptComponentCalls::AddScriptNamingClass",
         BindInternalCall<&AddScriptNamingClass>()},
        {"VornaEngine.Tests.ScriptComponentCalls::ScriptInstanceOf", BindInternalCall<&ScriptInstanceOf>()},
        {"VornaEngine.Tests.ScriptComponentCalls::NativeInstanceID", BindInternalCall<&NativeInstanceID>()},
        {"VornaEngine.Tests.ScriptComponentCalls::DestroyImmediately",
         BindInternalCall<&DestroyImmediately>()},
        {"VornaEngine.Tests.ScriptComponentCalls::DestroyGameObject", BindInternalCall<&DestroyGameObject>()},
        {"VornaEngine.Tests.ScriptComponentCalls::RunFrame", BindInternalCall<&RunFrame>()},
        {"VornaEngine.Tests.ScriptComponentCalls::BeginLogCapture", BindInternalCall<&BeginTestLogCapture>()},
        {"VornaEngine.Tests.ScriptComponentCalls::EndLogCapture", BindInternalCall<&EndLogCapture>()},
        {"VornaEngine.Tests.ScriptComponentCalls::MarkedByManagedWalk",
         BindInternalCall<&MarkedByManagedWalk>()},
        {"VornaEngine.Tests.ScriptComponentCalls::NewScriptObject", BindInternalCall<&NewScriptObject>()},
        {"VornaEngine.Tests.ScriptComponentCalls::SendEngineMessage", BindInternalCall<&SendEngineMessage>()},
        {"VornaEngine.Tests.ScriptComponentCalls::CopyThroughSerializedBytes",
         BindInternalCall<&CopyThroughSerializedBytes>()},
    });
} // namespace
