/*
 * Implements the recording component, the fake scripting host and the fixture that the game-object
 * tests share. Recorders turn callbacks and engine messages into text entries in one static log,
 * and optional hooks let a test act from inside a callback. The fake host keeps managed classes as
 * plain structs, passed around as opaque pointers, and links them to script assets and components
 * through maps. The fixture builds the message dispatch table after the classes have registered
 * their handlers, and destroys by instance ID whatever a test leaves behind.
 */
#include "tests/Objects/GameObjectTestClasses.h"

#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"

// Three bases are registered as abstract: the renderer and the 3D and 2D colliders. The other
// placeholders are concrete, so they can be added to a game object.
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestCamera, kConcreteClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestRenderer, kAbstractClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestMeshRenderer, kConcreteClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestSpriteRenderer, kConcreteClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestMeshFilter, kConcreteClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestRigidbody, kConcreteClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestRigidbody2D, kConcreteClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestCollider, kAbstractClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestMeshCollider, kConcreteClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestBoxCollider, kConcreteClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestSphereCollider, kConcreteClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestCapsuleCollider, kConcreteClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestCharacterController, kConcreteClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestCollider2D, kAbstractClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestBoxCollider2D, kConcreteClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestFlareLayer, kConcreteClass)
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestMonoBehaviour, kConcreteClass)

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(TestRecorder, kConcreteClass, &TestRecorder::InitializeClass,
                                            nullptr, nullptr)
VORNA_IMPLEMENT_OBJECT_CLASS(TestDerivedRecorder, kConcreteClass)
VORNA_IMPLEMENT_OBJECT_CLASS(TestScriptAsset, kConcreteClass)

std::vector<std::string> TestRecorder::s_Log;
// Shared by all recorders, so a hook set for one test fires for each recorder until it is reset;
// null means no hook.
void (*TestRecorder::s_OnDeactivate)(TestRecorder& self) = nullptr;
void (*TestRecorder::s_OnPrepare)(TestRecorder& self) = nullptr;

namespace
{
// Falls back to "(none)", so a recorder without a game object can still be logged.
std::string OwnerName(const Component& component)
{
    const GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? gameObject->GetName() : "(none)";
}

// Writes entries such as "message OnLayersChanged A". The cast holds because the handler is
// registered for TestRecorder's class ID, so receivers are recorders or classes derived from it.
void LogMessage(Object* receiver, int messageID, MessageData& data)
{
    TestRecorder& recorder = *static_cast<TestRecorder*>(receiver);
    std::string entry = std::string("message ") + GetMessageDispatchTable()->GetMessageName(messageID) + " " +
                        OwnerName(recorder);
    // The number is added only for messages that carry an int, as in "message OnTransformChanged A
    // 4"; for other types there is no int to read.
    if (data.type == kIntParameter)
        entry += " " + std::to_string(data.GetInt());
    TestRecorder::s_Log.push_back(entry);
}

// Logs before calling the instance's hook, so this entry precedes whatever the hook causes.
void OnLayersChanged(Object* receiver, int messageID, MessageData& data)
{
    LogMessage(receiver, messageID, data);
    TestRecorder& recorder = *static_cast<TestRecorder*>(receiver);
    if (recorder.m_OnLayersChanged != nullptr)
        recorder.m_OnLayersChanged(recorder);
}
} // namespace

TestRecorder::TestRecorder(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

// Runs as the class is registered. The handlers have to be in place before SetUpTestSuite builds
// the dispatch table. The transform message is the one registered with an int parameter.
void TestRecorder::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &LogMessage, kIntParameter);
    RegisterEngineMessageHandler(kClassID, kOnLayersChanged, &OnLayersChanged);
    RegisterEngineMessageHandler(kClassID, kOnDidAddComponent, &LogMessage);
    RegisterEngineMessageHandler(kClassID, kOnLevelWasLoaded, &LogMessage);
}

void TestRecorder::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Other modes pass without an entry, so "awake" in the log stands for an activation and not
    // for a mere load.
    if (mode == kFinishLoadingActivated)
        s_Log.push_back("awake " + OwnerName(*this));
}

void TestRecorder::Deactivate(DeactivateOperation operation)
{
    // The operation is logged as its number, as in "deactivate Holder 2". The entry is written
    // before the hook runs, so it is there even if the hook makes further calls.
    s_Log.push_back("deactivate " + OwnerName(*this) + " " + std::to_string(operation));
    if (s_OnDeactivate != nullptr)
        s_OnDeactivate(*this);
}

void TestRecorder::PrepareForDestroy()
{
    s_Log.push_back("prepare " + OwnerName(*this));
    // Destruction is already under way here, so a hook that destroys the same game object again
    // meets the refusal for repeated destruction.
    if (s_OnPrepare != nullptr)
        s_OnPrepare(*this);
}

void TestRecorder::HandledMessageMaskChanged(uint32_t mask)
{
    (void)mask;
    ++m_MaskChangedCalls;
}

// --- Fake scripting host ---------------------------------------------------------------------

const FakeScriptClass* AsClass(ScriptingClassPtr klass)
{
    // Undoes AsPtr. The cast is sound only for pointers that AsPtr made; null stays null.
    return reinterpret_cast<const FakeScriptClass*>(klass);
}
ScriptingClassPtr AsPtr(const FakeScriptClass* klass)
{
    // The opaque pointer type has no const, so it is cast away here and put back by AsClass.
    return reinterpret_cast<ScriptingClassPtr>(const_cast<FakeScriptClass*>(klass));
}

std::string FakeScriptComponentHost::NameHost::GetScriptClassName(const Object& scriptComponent)
{
    auto found = m_Owner.m_ScriptOf.find(scriptComponent.GetInstanceID());
    // A component with no assigned script gives an empty name.
    return found != m_Owner.m_ScriptOf.end() ? found->second->m_Name : std::string();
}

// Installs itself as the component host and its nested object as the name host, keeping the
// earlier name host for the destructor. m_ScriptBase is a member and stays out of m_Classes, so it
// is not deleted with the others.
FakeScriptComponentHost::FakeScriptComponentHost()
{
    SetScriptComponentHost(this);
    m_PreviousNameHost = SetScriptingObjectHost(&m_NameHost);
    m_ScriptBase.name = "MonoBehaviour";
    m_ScriptBase.nameSpace = "VornaEngine";
    m_ScriptBase.isScriptComponent = true;
}

FakeScriptComponentHost::~FakeScriptComponentHost()
{
    // Both hosts are uninstalled first, so destroying the scripts below does not call back into a
    // host that is being taken apart.
    SetScriptComponentHost(nullptr);
    SetScriptingObjectHost(m_PreviousNameHost);
    for (auto& [klass, script] : m_Scripts)
        DestroyObjectImmediate(script);
    // Deleted after the scripts, because the keys of m_Scripts point to these classes.
    for (FakeScriptClass* klass : m_Classes)
        delete klass;
}

// With loaded false the class exists but has no asset: FindScriptForClass returns null for it, and
// the status is not used. The returned reference stays valid as more classes are added, since each
// is allocated separately and the vector holds only pointers.
FakeScriptClass& FakeScriptComponentHost::AddScript(const std::string& name, int status, bool loaded)
{
    FakeScriptClass* klass = new FakeScriptClass();
    klass->name = name;
    klass->base = &m_ScriptBase;
    klass->isScriptComponent = true;
    m_Classes.push_back(klass);
    if (loaded)
        static_cast<TestScriptAsset*>(CreateMonoScriptForClass(AsPtr(klass)))->m_Status = status;
    return *klass;
}

// Needs a class that is not null. The asset is entered in m_Scripts, and the host's destructor
// destroys it.
Object* FakeScriptComponentHost::CreateMonoScriptForClass(ScriptingClassPtr klass)
{
    TestScriptAsset* script = CreateObjectFromCode<TestScriptAsset>();
    script->m_Name = AsClass(klass)->name;
    m_Scripts[AsClass(klass)] = script;
    return script;
}

bool FakeScriptComponentHost::IsScriptComponentClass(ScriptingClassPtr klass)
{
    return klass != nullptr && AsClass(klass)->isScriptComponent;
}

// Creates mirrors on demand and returns the same one on later calls. IsSubclassOf compares
// pointers, so a second mirror of the same class would break it.
const FakeScriptClass* FakeScriptComponentHost::EngineClass(const char* name)
{
    for (const FakeScriptClass* klass : m_Classes)
    {
        // Script classes keep the default ID of -1, so one that shares an engine class's name is
        // not mistaken for its mirror.
        if (klass->mirroredClassID >= 0 && klass->name == name)
            return klass;
    }
    const int classID = ClassNameToID(name);
    if (classID < 0)
        return nullptr;
    FakeScriptClass* klass = new FakeScriptClass();
    klass->name = name;
    klass->nameSpace = "VornaEngine";
    klass->mirroredClassID = classID;
    const int baseID = GetBaseClassID(classID);
    // Mirrors the whole base chain: "MeshRenderer" first needs "Renderer", then "Component", and
    // so on up to class ID 0, where the recursion ends. Bases therefore enter m_Classes before the
    // classes derived from them.
    klass->base = classID != 0 ? EngineClass(ClassIDToName(baseID).c_str()) : nullptr;
    m_Classes.push_back(klass);
    return klass;
}

// Goes from component ID to script asset to class, and gives null when no script was assigned.
ScriptingClassPtr FakeScriptComponentHost::GetScriptClass(Component& behaviour)
{
    auto found = m_ScriptOf.find(behaviour.GetInstanceID());
    return found != m_ScriptOf.end() ? GetScriptClassOfScript(*found->second) : nullptr;
}

void FakeScriptComponentHost::AssignScript(Component& behaviour, Object* script, ScriptingClassPtr)
{
    // A null script leaves an earlier assignment as it was. Other scripts must be
    // TestScriptAssets, since the cast does not check.
    if (script != nullptr)
        m_ScriptOf[behaviour.GetInstanceID()] = static_cast<TestScriptAsset*>(script);
}

Object* FakeScriptComponentHost::FindScriptForClass(ScriptingClassPtr klass)
{
    auto found = m_Scripts.find(AsClass(klass));
    return found != m_Scripts.end() ? found->second : nullptr;
}

Object* FakeScriptComponentHost::FindScriptByClassName(const char* name)
{
    // The map is ordered by class address, so with two scripts of the same name either may be
    // returned.
    for (auto& [klass, script] : m_Scripts)
    {
        if (klass->name == name)
            return script;
    }
    return nullptr;
}

ScriptingClassPtr FakeScriptComponentHost::GetScriptClassOfScript(Object& script)
{
    // The map runs from class to script, so the reverse question needs a search by value.
    for (auto& [klass, asset] : m_Scripts)
    {
        if (asset == &script)
            return AsPtr(klass);
    }
    return nullptr;
}

int FakeScriptComponentHost::GetScriptStatus(Object& script)
{
    return static_cast<TestScriptAsset&>(script).m_Status;
}

bool FakeScriptComponentHost::IsEditorScript(Object& script)
{
    return static_cast<TestScriptAsset&>(script).m_IsEditorScript;
}

ScriptingClassPtr FakeScriptComponentHost::ClassIDToScriptingClass(int classID)
{
    return AsPtr(EngineClass(ClassIDToName(classID).c_str()));
}

bool FakeScriptComponentHost::IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    // A class counts as a subclass of itself. For MeshRenderer against Renderer the first step
    // fails and the second matches. A null class or a null base gives false.
    for (const FakeScriptClass* c = AsClass(klass); c != nullptr; c = c->base)
    {
        if (c == AsClass(base))
            return true;
    }
    return false;
}

std::string FakeScriptComponentHost::GetClassName(ScriptingClassPtr klass)
{
    return klass != nullptr ? AsClass(klass)->name : std::string();
}

std::string FakeScriptComponentHost::GetClassNamespace(ScriptingClassPtr klass)
{
    return klass != nullptr ? AsClass(klass)->nameSpace : std::string();
}

void FakeScriptComponentHost::GetRequiredComponents(ScriptingClassPtr klass,
                                                    std::vector<ScriptingClassPtr>& output)
{
    if (klass == nullptr)
        return;
    // Appends to the output without clearing it, and lists only what this class itself names, not
    // what its bases require.
    for (const FakeScriptClass* required : AsClass(klass)->requiredComponents)
        output.push_back(AsPtr(required));
}

ScriptingClassPtr FakeScriptComponentHost::GetParentTypeDisallowingMultipleInclusion(ScriptingClassPtr klass)
{
    return klass != nullptr ? AsPtr(AsClass(klass)->disallowMultiple) : nullptr;
}

// --- Fixture ---------------------------------------------------------------------------------

void GameObjectTest::SetUpTestSuite()
{
    // Every class registered its handlers during start-up; freeze them as the player does.
    CreateMessageDispatchTable();
    // Runs once for each suite using the fixture, while the table lasts for the whole process, so
    // a later suite must not build it again.
    if (!GetMessageDispatchTable()->IsBuilt())
        BuildMessageDispatchTable();
}

void GameObjectTest::SetUp()
{
    // Static state outlives a test, so a hook or entries left by the previous one are dropped
    // here.
    TestRecorder::s_Log.clear();
    TestRecorder::s_OnDeactivate = nullptr;
    TestRecorder::s_OnPrepare = nullptr;
}

// Works from IDs because a test, or the destruction of a parent earlier in this loop, may already
// have removed an object; its ID then resolves to null and is skipped.
void GameObjectTest::TearDown()
{
    for (int id : m_Created)
    {
        if (Object* object = Object::IDToPointer(id))
            DestroyObjectImmediate(object, true);
    }
    m_Created.clear();
}

GameObject& GameObjectTest::MakeGameObject(const char* name, bool active)
{
    // The transform is requested by name. MakeTransform depends on it when it dereferences the
    // result of QueryTransform.
    GameObject* gameObject = CreateGameObjectWithComponentsEx(name, active, 0, {"Transform"});
    m_Created.push_back(gameObject->GetInstanceID());
    return *gameObject;
}

Transform& GameObjectTest::MakeTransform(const char* name, Transform* parent)
{
    Transform& transform = *MakeGameObject(name).QueryTransform();
    if (parent != nullptr)
        transform.SetParent(parent, 0);
    return transform;
}
