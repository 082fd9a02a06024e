/*
 * Hosts one managed script object in an engine behaviour and turns engine events into calls of the
 * script's methods. Setting another script takes the behaviour out of the managers, replaces cache
 * and instance, then registers it again. Joining the managers schedules Start, links the update
 * lists, and runs Awake and OnEnable; leaving unlinks and runs the disable callbacks. Script code
 * may destroy the behaviour, so the instance ID is saved before a call and looked up before
 * members are read again. Reading on a thread outside the runtime keeps only the script reference,
 * and FinishLoading makes the instance.
 */
#include "Runtime/Mono/MonoBehaviour.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Modules/IAudio.h"
#include "Runtime/Modules/ICameras.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Modules/IPhysics2D.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/IScriptGUI.h"
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/MonoScriptExecutionOrder.h"
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptingExceptionReport.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingMethodRecord.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Objects/BehaviourManager.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/PostLoadQueue.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <cstring>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(MonoBehaviour, kConcreteClass, &MonoBehaviour::InitializeClass,
                                            nullptr, &MonoBehaviour::CleanupClass)

namespace
{
// Due before anything scheduled with delay 0 in the same update.
constexpr float kStartCallDelay = -10.0f;
// A bit of FinishLoading's mode, tested with a mask: mode 0x11 carries it, mode 0x01 does not.
constexpr int kDidApplyAnimationPropertiesMode = 0x10;

// Target of the delayed call made in RegisterWithManager. The function's address is also the key
// by which UnregisterFromManager cancels that call, so both must name the same function.
void CallStartCallback(Object* object, void*)
{
    static_cast<MonoBehaviour*>(object)->CallStartIfNeeded();
}

void ScriptGeneralMessageHandler(Object* receiver, int messageID, MessageData& data)
{
    static_cast<MonoBehaviour*>(receiver)->HandleEngineMessage(messageID, data);
}

// Answers from the method table alone and runs no script code.
bool CanHandleEngineMessageCallback(Object* receiver, int messageID, MessageData&)
{
    return static_cast<MonoBehaviour*>(receiver)->HandlesEngineMessage(messageID);
}

// A call may destroy the behaviour itself; its memory is then gone, so liveness is asked of
// the instance-ID map before any member is read again.
bool IsStillAlive(const MonoBehaviour* behaviour, int32_t instanceID)
{
    // The order matters: the pointers are compared first, so the behaviour is dereferenced only
    // when the map still yields it.
    return Object::IDToPointer(instanceID) == behaviour && behaviour->HasLiveInstance();
}

// Instantiating a script runs managed code, which needs the runtime on this thread.
bool CanRunScriptsOnThisThread()
{
    return IsScriptingRuntimeRunning() && IsCurrentThreadAttachedToScripting();
}

void LogWarning(const std::string& message, int32_t instanceID)
{
    ReportLogMessage(message, 0, __FILE__, __LINE__, kLogModeWarning, instanceID);
}

void LogError(const std::string& message, int32_t instanceID)
{
    ReportLogMessage(message, 0, __FILE__, __LINE__, kLogModeError, instanceID);
}

// Engine messages whose handlers the game object routes to its components, by message name.
struct MessageMaskBit
{
    const char* name;
    uint32_t bit;
};
// Several names may share one bit: a script with only OnCollisionEnter and one with only
// OnCollisionExit both get kCollisionEnterExitMessageMask. A handler missing here adds nothing to
// the mask of GetHandledMessageMask.
const MessageMaskBit kMessageMaskBits[] = {
    {"OnCollisionStay", kCollisionStayMessageMask},      {"OnCollisionEnter", kCollisionEnterExitMessageMask},
    {"OnCollisionExit", kCollisionEnterExitMessageMask}, {"OnWillRenderObject", kWillRenderObjectMessageMask},
    {"OnAnimatorMove", kAnimatorMoveMessageMask},        {"OnAnimatorIK", kAnimatorIKMessageMask},
    {"OnCollisionEnter2D", kCollision2DMessageMask},     {"OnCollisionExit2D", kCollision2DMessageMask},
    {"OnCollisionStay2D", kCollision2DMessageMask},
};
} // namespace

MonoBehaviour::MonoBehaviour(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this),
      m_GUINode(this)
{
}

MonoBehaviour::~MonoBehaviour()
{
    // Wrapper lookups on other threads see the binding either whole or gone.
    LockObjectCreation();
    // Clears the native pointer in the managed object, so script code that still holds it no
    // longer reaches this memory.
    ReleaseManagedInstance();
    StopAllCoroutines();
    UnlockObjectCreation();
    // The nodes are members, so they must leave their lists before their memory goes, or a list
    // would keep a dangling link.
    m_UpdateNode.Unlink();
    m_FixedUpdateNode.Unlink();
    m_LateUpdateNode.Unlink();
    m_GUINode.Unlink();
    if (m_GUIData != nullptr)
        GetScriptGUI().ReleaseGUIData(m_GUIData);
    if (m_InRenderObjectList != 0)
        GetCameras().RemoveScriptRenderObject(*this);
    RemoveImageFilter();
}

void MonoBehaviour::InitializeClass()
{
    // Routed engine messages reach the script through these two functions: one asks whether the
    // script has the method, the other calls it.
    RegisterGeneralMessageHandler(kClassID, &ScriptGeneralMessageHandler, &CanHandleEngineMessageCallback);
    RegisterRenamedField("GUISkin", "customStyles", "m_CustomStyles");
    RegisterRenamedField("MonoBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
    // Paired with the Destroy in CleanupClass.
    MonoBehaviourPropertyBinding::Create();
}

void MonoBehaviour::CleanupClass()
{
    MonoBehaviourPropertyBinding::Destroy();
}

// --- The script ---

MonoScript* MonoBehaviour::GetScript() const
{
    // Also asked while the behaviour is read on the loading thread.
    return m_Script.DereferenceThreadSafe();
}

void MonoBehaviour::SetScript(int32_t scriptInstanceID, ScriptingObjectPtr instance)
{
    // Setting the script already stored makes no new instance, and the instance argument is not
    // used. With ID 42 stored, SetScript(42) only warns if the class is missing.
    if (scriptInstanceID == m_Script.GetInstanceID())
    {
        CheckScriptPresent();
        return;
    }
    // Stored before the class is set, because InstantiateScript asks GetScript for the class again
    // and would otherwise find the previous script.
    m_Script.SetInstanceID(scriptInstanceID);
    MonoScript* script = GetScript();
    SetScriptClass(script != nullptr ? script->GetScriptClass() : nullptr, instance);
}

void MonoBehaviour::SetScriptByClass(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    if (klass == nullptr)
    {
        CheckScriptPresent();
    }
    else if (MonoScript* script =
                 IsScriptingManagerPresent() ? GetScriptingManager().FindScriptForClass(klass) : nullptr)
    {
        // Three outcomes: an unusable status or a script asset without a class is logged, and a
        // usable one with a class goes through SetScript, which also stores the asset's ID.
        const int status = script->GetScriptCacheStatus();
        const char* name = GetScriptingClassName(klass);
        if (!IsUsableScriptStatus(status))
        {
            LogError(std::string("Instance of ") + name +
                         " couldn't be created. The the script class needs to derive from ScriptableObject.",
                     GetInstanceID());
        }
        else if (script->GetScriptClass() != nullptr)
        {
            SetScript(script->GetInstanceID(), instance);
            return;
        }
        else
        {
            LogError(std::string("Instance of ") + name +
                         " couldn't be created. All script needs to successfully compile first!",
                     GetInstanceID());
        }
    }
    // Reached for a null class, for a class without a known asset, and after either error above.
    // m_Script keeps its value here, and if it resolves, InstantiateScript takes that script's
    // class in place of this one.
    SetScriptClass(klass, instance);
}

void MonoBehaviour::SetScriptClass(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    // Read before anything changes, since unregistering and instantiating both run script code.
    // The two values are locals so that they can still be used if the behaviour is gone.
    const bool wasAdded = IsAddedToManager();
    const int32_t instanceID = GetInstanceID();
    if (wasAdded)
    {
        // The old script gets its disable callbacks while its instance and method table still
        // exist. They may destroy the behaviour, hence the lookup that follows.
        UnregisterFromManager();
        if (Object::IDToPointer(instanceID) != this)
            return;
    }
    InstantiateScript(klass, instance);
    // Registering again builds the list membership from the new script's methods: a script without
    // Update is no longer linked for updates.
    if (wasAdded && Object::IDToPointer(instanceID) == this)
        RegisterWithManager();
}

// Only the script is taken over; the field values of the source's instance are not copied here.
void MonoBehaviour::CopyScriptFrom(const MonoBehaviour& source)
{
    if (MonoScript* script = source.GetScript())
        SetScript(script->GetInstanceID());
    else
        SetScriptByClass(source.GetScriptClass());
}

void MonoBehaviour::CheckScriptPresent()
{
    if (GetScriptClass() == nullptr)
        LogWarning("The referenced script on this Behaviour is missing!", GetInstanceID());
}

ScriptingClassPtr MonoBehaviour::GetScriptClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptClass() : nullptr;
}

int MonoBehaviour::GetScriptStatus() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetStatus() : kScriptStatusBuilding;
}

bool MonoBehaviour::IsScriptableObjectKind() const
{
    return GetScriptStatus() == kScriptStatusScriptableObject;
}

std::string MonoBehaviour::GetScriptClassName() const
{
    // The asset is asked first, so a name can be given even when no cache was built. The class is
    // the fallback, and an empty string means neither is there.
    if (MonoScript* script = GetScript())
        return script->GetScriptClassName();
    if (ScriptingClassPtr klass = GetScriptClass())
        return GetScriptingClassName(klass);
    return std::string();
}

std::string MonoBehaviour::GetScriptClassFullName() const
{
    if (MonoScript* script = GetScript())
        return script->GetScriptFullClassName();
    if (ScriptingClassPtr klass = GetScriptClass())
        return GetScriptingClassFullName(klass);
    return std::string();
}

bool MonoBehaviour::HasLiveInstance() const
{
    // A bound wrapper alone is not enough: its native pointer must lead back to this object, so a
    // cleared pointer counts as dead.
    ScriptingObjectPtr instance = GetManagedWrapper();
    return instance != nullptr && GetScriptingObjectNativePointer(instance) == this;
}

ScriptingMethodRecord* MonoBehaviour::GetMethod(int index) const
{
    // The table is used only with a usable script and a bound instance, so callers may pass the
    // result straight to CallMethod or InvokeMessage, which accept null.
    if (m_ScriptCache == nullptr || !IsUsableScriptStatus(m_ScriptCache->GetStatus()) ||
        GetInstance() == nullptr)
        return nullptr;
    // Engine messages are offset by kBuiltinScriptMessageCount, so an ID beyond this script's
    // table ends here as null instead of reading past it.
    if (index < 0 || index >= m_ScriptCache->GetMethodCount())
        return nullptr;
    return m_ScriptCache->GetMethod(index);
}

// Replaces cache and instance together. It can end without an instance (no cache, unusable status,
// failed allocation), so callers must check GetInstance afterwards.
void MonoBehaviour::InstantiateScript(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    ReleaseManagedInstance();
    // The asset's class wins; a component cloned or added without an asset keeps the class.
    if (MonoScript* script = GetScript())
        klass = script->GetScriptClass();
    // The reference retained here is the one ReleaseManagedInstance gives back, which is why the
    // release comes before this line and the pointer is cleared there.
    m_ScriptCache = BuildAndRetainMonoScriptCache(klass, GetInstanceID());
    if (m_ScriptCache == nullptr)
        return;
    const int status = m_ScriptCache->GetStatus();
    // The cache is kept although no instance is made: GetScriptStatus and GetScriptClass still
    // answer from it, and FinishLoading sees it and does not try again.
    if (!IsUsableScriptStatus(status))
    {
        LogWarning(FormatScriptCacheError(status, GetScriptClassFullName()), GetInstanceID());
        return;
    }
    // An instance passed in already exists on the managed side, so it is only bound; its
    // constructor is not run here.
    if (instance != nullptr)
    {
        BindScriptingObject(instance, this);
        return;
    }
    ScriptingObjectPtr created = NewScriptingObject(m_ScriptCache->GetScriptClass());
    if (created == nullptr)
    {
        LogWarning("The script behaviour '" + GetScriptClassFullName() + "' could not be instantiated!",
                   GetInstanceID());
        return;
    }
    // Bound before the constructor runs, so that constructor code reaching for the engine object
    // finds it.
    BindScriptingObject(created, this);
    const int32_t instanceID = GetInstanceID();
    ScriptingExceptionPtr thrown = nullptr;
    RunDefaultConstructor(created, thrown);
    // An exception in the constructor is only logged; the object is not unbound. The ID was saved
    // beforehand because the constructor is script code.
    if (thrown != nullptr)
        LogScriptingException(reinterpret_cast<ScriptingObjectPtr>(thrown), instanceID);
}

void MonoBehaviour::ReleaseManagedInstance()
{
    // Instance ID and native pointer are cleared while the wrapper is still at hand; once unbound,
    // the object could not be reached from here.
    if (ScriptingObjectPtr instance = GetManagedWrapper())
    {
        SetScriptingObjectInstanceID(instance, 0);
        SetScriptingObjectNativePointer(instance, nullptr);
        BindManagedWrapper(nullptr);
    }
    MonoScriptCache::Release(m_ScriptCache);
    m_ScriptCache = nullptr;
}

// --- Calls into the script ---

bool MonoBehaviour::CallMethod(ScriptingMethodRecord* method)
{
    // Nothing to call counts as success. CallAwake relies on this: a script without an Awake
    // method must not be disabled as if it had thrown.
    if (method == nullptr || GetInstance() == nullptr)
        return true;
    ScriptingInvocation invocation(method);
    invocation.target = GetInstance();
    invocation.logContext = GetInstanceID();
    invocation.TrimArgumentsToSignature();
    invocation.CheckAndInvoke();
    return invocation.exception == nullptr;
}

void MonoBehaviour::InvokeMessage(ScriptingMethodRecord* method)
{
    // Unlike CallMethod, this keeps the return value, since a message method may be written as an
    // enumerator.
    if (method == nullptr || GetInstance() == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.target = GetInstance();
    invocation.logContext = GetInstanceID();
    invocation.TrimArgumentsToSignature();
    ScriptingObjectPtr result = invocation.CheckAndInvoke();
    // The saved logContext is used instead of GetInstanceID, because this object may be gone after
    // the call. No coroutine is started on a dead behaviour or after an exception.
    if (result != nullptr && invocation.exception == nullptr && IsStillAlive(this, invocation.logContext))
        StartCoroutineFromMethodResult(*this, m_ActiveCoroutines, method, result);
}

void MonoBehaviour::CallStartIfNeeded()
{
    // Start can be reached from the delayed call, the first update or a render call; whichever
    // comes first runs it, and the flag turns the others away.
    if (m_StartCalled != 0 || GetInstance() == nullptr)
        return;
    // Set before the script runs, so that a call coming back here from inside Main or Start does
    // not run them a second time.
    m_StartCalled = 1;
    const int32_t instanceID = GetInstanceID();
    InvokeMessage(GetMethod(kScriptMessageCoroutineMain));
    // Main may have destroyed the behaviour, and GetMethod for Start would then read freed memory.
    if (!IsStillAlive(this, instanceID))
        return;
    InvokeMessage(GetMethod(kScriptMessageCoroutineStart));
}

// An exception in Awake disables the behaviour. RegisterWithManager therefore looks at GetEnabled
// afterwards and skips OnEnable and the render hooks.
void MonoBehaviour::CallAwake()
{
    // Marks that Awake was entered, even when it throws or is absent. The disable callbacks in
    // UnregisterFromManager and OnDestroy depend on this flag.
    m_AwakeCalled = 1;
    const int32_t instanceID = GetInstanceID();
    if (!CallMethod(GetMethod(kScriptMessageAwake)) && Object::IDToPointer(instanceID) == this)
        SetEnabled(false);
}

void MonoBehaviour::CallUpdateMethod(int index)
{
    if (GetInstance() == nullptr)
        return;
    const int32_t instanceID = GetInstanceID();
    if (m_StartCalled == 0)
    {
        CallStartIfNeeded();
        // Start may have destroyed the behaviour; without it nothing here can.
        if (!IsStillAlive(this, instanceID))
            return;
    }
    // Looked up after Start, which may have changed the script or deactivated the game object; in
    // the latter case this frame's update is dropped.
    ScriptingMethodRecord* method = GetMethod(index);
    if (method == nullptr || !IsActiveInHierarchy())
        return;
    // Update methods take no argument and their result is dropped, so an enumerator returned from
    // one starts no coroutine.
    ScriptingInvocationNoArgs invocation(method);
    invocation.target = GetInstance();
    invocation.logContext = instanceID;
    invocation.InvokeIgnoringResult();
}

bool MonoBehaviour::CallStartBeforeRenderCall()
{
    if (GetInstance() == nullptr)
        return false;
    // Saved before Start, so that the answer can be given without reading a member of a destroyed
    // object.
    const int32_t instanceID = GetInstanceID();
    CallStartIfNeeded();
    return IsStillAlive(this, instanceID);
}

void MonoBehaviour::CallOnRenderObject()
{
    if (!CallStartBeforeRenderCall())
        return;
    ScriptingMethodRecord* method = GetMethod(kScriptMessageOnRenderObject);
    // Checked after Start has run, since Start may have deactivated the game object.
    if (method != nullptr && IsActiveInHierarchy())
        CallMethod(method);
}

void MonoBehaviour::RenderImageFilter(Object* source, Object* destination)
{
    if (!CallStartBeforeRenderCall())
        return;
    ScriptingMethodRecord* method = GetMethod(kScriptMessageOnRenderImage);
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.target = GetInstance();
    invocation.logContext = GetInstanceID();
    // The order of the arguments is the order of the script's parameters: source first, then
    // destination.
    invocation.arguments.AddObject(GetOrCreateScriptingObject(source));
    invocation.arguments.AddObject(GetOrCreateScriptingObject(destination));
    invocation.Invoke();
}

void MonoBehaviour::CallDisableCallbacks()
{
    // OnDisable may destroy the behaviour, so the second callback is looked up only after a
    // liveness check.
    const int32_t instanceID = GetInstanceID();
    CallMethod(GetMethod(kScriptMessageOnDisable));
    if (IsStillAlive(this, instanceID))
        CallMethod(GetMethod(kScriptMessageOnDisableINTERNAL));
}

bool MonoBehaviour::WillUnloadAsset()
{
    if (GetInstance() == nullptr || GetScript() == nullptr)
        return true;
    const int32_t instanceID = GetInstanceID();
    // Only scriptable objects are told here; a component gets its disable callbacks in
    // UnregisterFromManager.
    if (IsScriptableObjectKind())
        CallDisableCallbacks();
    return IsStillAlive(this, instanceID);
}

bool MonoBehaviour::HandlesEngineMessage(int messageID) const
{
    // Engine messages follow the built-in ones in the method table, so message 3 is entry
    // kBuiltinScriptMessageCount + 3. A negative ID would land among the built-in entries and is
    // refused.
    return messageID >= 0 && GetMethod(kBuiltinScriptMessageCount + messageID) != nullptr;
}

void MonoBehaviour::HandleEngineMessage(int messageID, MessageData& data)
{
    if (messageID < 0)
        return;
    ScriptingMethodRecord* method = GetMethod(kBuiltinScriptMessageCount + messageID);
    const MessageDispatchTable* table = GetMessageDispatchTable();
    if (method == nullptr || table == nullptr || messageID >= table->GetMessageCount())
        return;
    // A disabled behaviour still receives messages that lack this option.
    if (!GetEnabled() && table->GetMessage(messageID).HasOption(kMessageDontSendToDisabled))
        return;

    ScriptingInvocation invocation(method);
    invocation.target = GetInstance();
    invocation.logContext = GetInstanceID();
    // A managed datum takes precedence over the typed one, and data.type is then not looked at.
    if (data.scriptingObject != nullptr)
    {
        ScriptingClassPtr expected =
            GetScriptingMethodFirstParameterClass(*method, GetScriptingManager().GetTypeRegistry());
        ScriptingClassPtr actual = GetScriptingObjectClass(data.scriptingObject);
        // The argument's class must equal the parameter's class or derive from it; the false
        // argument leaves interfaces out of the test. A mismatch is logged and the method is not
        // called. Without an expected class the test is passed over.
        if (expected != nullptr && actual != expected && !mono_class_is_subclass_of(actual, expected, false))
        {
            LogError(std::string(GetScriptingMethodName(*method)) +
                         " couldn't be called because the expected parameter " +
                         GetScriptingClassName(expected) + " doesn't match " + GetScriptingClassName(actual) +
                         ".",
                     GetInstanceID());
            return;
        }
        invocation.arguments.AddObject(data.scriptingObject);
    }
    else
    {
        switch (data.type)
        {
        case kNoParameter:
            break;
        case kIntParameter:
            invocation.arguments.AddInt(data.GetInt());
            break;
        case kBoolParameter:
            invocation.arguments.AddBool(data.GetBool());
            break;
        case kFloatParameter:
            invocation.arguments.AddFloat(data.GetFloat());
            break;
        case kCollisionParameter:
        {
            // The physics module makes the Collision this receiver's side sees.
            ScriptingObjectPtr collision =
                GetPhysics().ConvertNativeCollisionToMono(reinterpret_cast<const void*>(data.data));
            // Without a managed collision the script is not called at all, rather than called with
            // null.
            if (collision == nullptr)
                return;
            invocation.arguments.AddObject(collision);
            break;
        }
        case kCollision2DParameter:
        {
            ScriptingObjectPtr collision =
                GetPhysics2D().ConvertNativeCollision2DToMono(reinterpret_cast<const void*>(data.data));
            if (collision == nullptr)
                return;
            invocation.arguments.AddObject(collision);
            break;
        }
        default:
            // Other records become managed objects only through their modules; other kinds name
            // an engine object, passed as its wrapper.
            if (data.type >= kFirstValueParameterKind)
                return;
            invocation.arguments.AddObject(GetOrCreateScriptingObject(data.GetObject()));
            break;
        }
    }
    // A script may declare fewer parameters than the message offers: for OnCollisionEnter()
    // without parameters, the one collision added above is dropped before the call.
    invocation.TrimArgumentsToSignature();
    ScriptingExceptionPtr thrown = nullptr;
    ScriptingObjectPtr result = invocation.InvokeWithException(thrown);
    // Only the saved ID is used to ask whether this object still exists, as the method may have
    // destroyed it.
    if (thrown == nullptr && result != nullptr && Object::IDToPointer(invocation.logContext) == this)
        StartCoroutineFromMethodResult(*this, m_ActiveCoroutines, method, result);
}

void MonoBehaviour::StopAllCoroutines()
{
    ::StopAllCoroutines(*this, m_ActiveCoroutines);
}

// --- Engine-facing life cycle ---

void MonoBehaviour::FinishLoading(int mode)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr)
        gameObject->UpdateMessageMask();
    // Read from a file: the script asset is known, its instance not made yet.
    if (GetInstance() == nullptr && m_ScriptCache == nullptr && !m_Script.IsNull())
        InstantiateScript(nullptr, nullptr);
    const int32_t instanceID = GetInstanceID();
    if (GetInstance() != nullptr)
    {
        // False without a game object, so scriptable objects take the branches that ask for their
        // kind.
        const bool active = gameObject != nullptr && gameObject->IsActiveInHierarchy();
        if ((mode & kDidApplyAnimationPropertiesMode) != 0 && active)
        {
            CallMethod(GetMethod(kScriptMessageOnDidApplyAnimationProperties));
            if (!IsStillAlive(this, instanceID))
                return;
        }
        // Awake is called here only for behaviours that are disabled or not active; an enabled and
        // active one gets it in RegisterWithManager. An inactive component gets none yet, and its
        // flag stays 0.
        if (!(GetEnabled() && active) && m_AwakeCalled == 0)
        {
            if (active || IsScriptableObjectKind())
            {
                CallAwake();
                if (!IsStillAlive(this, instanceID))
                    return;
            }
            // A scriptable object has no game object to activate it, so OnEnable follows its Awake
            // directly.
            if (IsScriptableObjectKind())
            {
                CallMethod(GetMethod(kScriptMessageOnEnable));
                if (!IsStillAlive(this, instanceID))
                    return;
            }
        }
    }
    Behaviour::FinishLoading(mode);
}

void MonoBehaviour::RegisterWithManager()
{
    // Without an instance there are no methods, so nothing is scheduled or linked.
    if (GetInstance() == nullptr)
        return;
    const int32_t instanceID = GetInstanceID();
    // Scheduled before Awake and OnEnable run, but only for scripts that have something to start.
    // If an update comes first, CallStartIfNeeded has already run it and the delayed call does
    // nothing.
    if (GetMethod(kScriptMessageCoroutineStart) != nullptr ||
        GetMethod(kScriptMessageCoroutineMain) != nullptr)
    {
        if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
            calls->ScheduleCall(&CallStartCallback, this, kStartCallDelay, nullptr, 0.0f, nullptr,
                                kScriptStartMode);
    }
    AddToUpdateLists();
    if (m_AwakeCalled == 0)
    {
        CallAwake();
        // Awake may destroy the behaviour or disable it; in both cases neither OnEnable nor the
        // hooks may follow.
        if (!IsStillAlive(this, instanceID) || !GetEnabled())
            return;
    }
    if (GetMethod(kScriptMessageOnEnable) != nullptr && IsActiveInHierarchy())
    {
        CallMethod(GetMethod(kScriptMessageOnEnable));
        if (!IsStillAlive(this, instanceID) || !GetEnabled())
            return;
    }
    AddRenderAndAudioHooks();
}

void MonoBehaviour::AddToUpdateLists()
{
    // The three update managers get the same order value, so a script's place relative to others
    // is decided once for all of them.
    const int order = MonoScriptExecutionOrder::ScriptExecutionOrderOf(*this);
    if (GetMethod(kScriptMessageUpdate) != nullptr)
        GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (GetMethod(kScriptMessageFixedUpdate) != nullptr)
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (GetMethod(kScriptMessageLateUpdate) != nullptr)
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    if (GetMethod(kScriptMessageOnGUI) != nullptr)
        GetScriptGUI().AddOnGUIScript(*this);
    // The flag keeps the behaviour from being entered twice, and the destructor and
    // UnregisterFromManager use it to decide whether there is an entry to remove.
    if (GetMethod(kScriptMessageOnRenderObject) != nullptr && m_InRenderObjectList == 0)
    {
        GetCameras().AddScriptRenderObject(*this);
        m_InRenderObjectList = 1;
    }
}

void MonoBehaviour::AddRenderAndAudioHooks()
{
    ScriptingMethodRecord* method = GetMethod(kScriptMessageOnRenderImage);
    GameObject* gameObject = GetGameObject();
    // The filter belongs to a camera on the same game object; OnRenderImage on an object without
    // one is not hooked up.
    Component* camera =
        gameObject != nullptr ? gameObject->FindComponentDerivedFrom(kCameraClassID) : nullptr;
    if (method != nullptr && camera != nullptr && m_IsImageFilter == 0)
    {
        const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
        // The two attributes on the method are passed as flags, so they are read only once, when
        // the filter is added.
        GetCameras().AddScriptImageFilter(
            *camera, *this, MethodHasAttribute(*method, common.Class(kCommonClassImageEffectTransformsToLDR)),
            MethodHasAttribute(*method, common.Class(kCommonClassImageEffectOpaque)));
        m_IsImageFilter = 1;
    }
    SetAudioFilterBypass(false);
}

void MonoBehaviour::SetAudioFilterBypass(bool bypass)
{
    if (IAudio* audio = GetIAudio())
        audio->SetScriptFilterBypass(*this, bypass);
}

// Also when the instance has gone meanwhile: the camera must not keep calling this behaviour.
void MonoBehaviour::RemoveImageFilter()
{
    if (m_IsImageFilter == 0)
        return;
    // Cleared before the camera is looked up, so the behaviour no longer counts as a filter even
    // when game object or camera is already gone.
    m_IsImageFilter = 0;
    GameObject* gameObject = GetGameObject();
    if (Component* camera =
            gameObject != nullptr ? gameObject->FindComponentDerivedFrom(kCameraClassID) : nullptr)
        GetCameras().RemoveScriptImageFilter(*camera, *this);
}

void MonoBehaviour::UnregisterFromManager()
{
    // Lists and render hooks go first and without asking for an instance, so a behaviour whose
    // instance is lost is still taken out.
    m_UpdateNode.Unlink();
    m_FixedUpdateNode.Unlink();
    m_LateUpdateNode.Unlink();
    m_GUINode.Unlink();
    if (m_InRenderObjectList != 0)
    {
        GetCameras().RemoveScriptRenderObject(*this);
        m_InRenderObjectList = 0;
    }
    RemoveImageFilter();
    if (GetInstance() == nullptr)
        return;
    const int32_t instanceID = GetInstanceID();
    // A script that never had Awake gets no OnDisable either.
    if (HasLiveInstance() && m_AwakeCalled != 0)
    {
        CallDisableCallbacks();
        if (Object::IDToPointer(instanceID) != this)
            return;
    }
    // The behaviour can survive its callbacks while its instance does not; GetMethod below needs
    // the instance.
    if (!HasLiveInstance())
        return;
    if (GetMethod(kScriptMessageCoroutineStart) != nullptr ||
        GetMethod(kScriptMessageCoroutineMain) != nullptr)
    {
        // A Start still pending must not fire while the behaviour is out of the managers;
        // registering again schedules it anew.
        if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
            calls->CancelCalls(this, &CallStartCallback);
    }
    SetAudioFilterBypass(true);
}

void MonoBehaviour::Deactivate(DeactivateOperation operation)
{
    // Stopped before the base class acts.
    StopAllCoroutines();
    Behaviour::Deactivate(operation);
}

void MonoBehaviour::PrepareForDestroy()
{
    // Entered a second time when OnDisable or OnDestroy destroys the same object again; the second
    // call is logged and ends, so OnDestroy runs once.
    if (m_DestroyInProgress != 0)
    {
        LogError(
            "DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour",
            GetInstanceID());
        return;
    }
    m_DestroyInProgress = 1;
    // Taken out of the GUI list before any callback, so OnGUI is not called on a script being
    // destroyed.
    m_GUINode.Unlink();
    // Only a script whose OnGUI ran has anything kept by the GUI.
    if (m_GUIData != nullptr)
        GetScriptGUI().ScriptDestroyed(GetInstanceID());
    // OnDestroy is the counterpart of Awake: a script that never woke up is not told of its end.
    if (GetInstance() == nullptr || m_AwakeCalled == 0)
        return;
    const int32_t instanceID = GetInstanceID();
    if (IsScriptableObjectKind())
    {
        CallDisableCallbacks();
        if (!IsStillAlive(this, instanceID))
            return;
    }
    // Liveness is asked here also for components, whose callbacks were not run in this method.
    if (HasLiveInstance())
        CallMethod(GetMethod(kScriptMessageOnDestroy));
}

uint32_t MonoBehaviour::GetHandledMessageMask() const
{
    if (GetInstance() == nullptr || m_ScriptCache == nullptr)
        return 0;
    const MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return 0;
    uint32_t mask = 0;
    // The bits are matched by message name, since message IDs are positions in the dispatch table.
    // Built-in methods such as Update play no part.
    for (int i = 0; i < table->GetMessageCount(); ++i)
    {
        const char* name = table->GetMessageName(i);
        for (const MessageMaskBit& entry : kMessageMaskBits)
        {
            if (strcmp(name, entry.name) == 0 && GetMethod(kBuiltinScriptMessageCount + i) != nullptr)
                mask |= entry.bit;
        }
    }
    return mask;
}

// A component shows its game object's name; m_Name counts only without one. SetName follows the
// same split, so renaming a component renames the game object.
const char* MonoBehaviour::GetName() const
{
    if (GameObject* gameObject = GetGameObject())
        return gameObject->GetName();
    return m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

// --- Serialization: the native fields, then the script's own fields ---

void MonoBehaviour::SerializeWrite(BinaryWriteSerializer& transfer)
{
    // Native fields come first and the script's own last. SerializeRead depends on this order,
    // because it must know the script before it can read fields of the script's class.
    SerializeFields(transfer);
    TransferScriptingFields(transfer, GetInstance(), GetScriptClass(), m_ScriptCache);
}

void MonoBehaviour::SerializeRead(BinaryReadSerializer& transfer)
{
    // The fields of SerializeFields are read one by one here, so that the script can be
    // instantiated between them and its own fields. Names, order, flags and the final Align must
    // stay the same in both places, or the data is read out of step.
    Super::SerializeFields(transfer);
    // Read into a local on purpose: with the new ID already in m_Script, SetScript would find the
    // two equal and make no instance.
    PPtr<MonoScript> script;
    transfer.Transfer(script, "m_Script", 0);
    transfer.Transfer(m_Name, "m_Name", 1);
    transfer.Align();
    // Instantiating runs managed code: a thread outside the runtime leaves it to FinishLoading,
    // and the script's fields unread.
    if (!CanRunScriptsOnThisThread())
    {
        // FinishLoading sees a script reference without cache or instance and instantiates then.
        m_Script = script;
        return;
    }
    // Must come before the fields are transferred, since it provides the instance, class and cache
    // they are read into.
    SetScript(script.GetInstanceID());
    TransferScriptingFields(transfer, GetInstance(), GetScriptClass(), m_ScriptCache);
}

void MonoBehaviour::SerializeRemap(ReferenceRemapSerializer& transfer)
{
    Super::SerializeFields(transfer);
    const int32_t script = m_Script.GetInstanceID();
    const int32_t remapped = transfer.RemapInstanceID(script, 0);
    // Only a write-back pass changes the reference. An unchanged ID leaves the instance alone,
    // while a different one replaces it before the fields below are visited. On a thread outside
    // the runtime just the ID is stored.
    if (transfer.GetWriteBack() && CanRunScriptsOnThisThread())
        SetScript(remapped);
    else if (transfer.GetWriteBack())
        m_Script.SetInstanceID(remapped);
    TransferScriptingFields(transfer, GetInstance(), GetScriptClass(), m_ScriptCache);
}

void MonoBehaviour::SerializeTypeTree(TypeTreeGenerator& transfer)
{
    transfer.BeginNode("Base", GetClassStringStatic(), this, kNoTransferMetaFlags);
    // The nodes must come in the order in which SerializeWrite writes the data. The script's
    // fields are part of the tree, so it differs from one script class to another.
    SerializeFields(transfer);
    TransferScriptingFields(transfer, GetInstance(), GetScriptClass(), m_ScriptCache);
    transfer.EndNode();
}
