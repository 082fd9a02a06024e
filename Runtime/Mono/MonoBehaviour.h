#pragma once
// A script component: the engine object that hosts one instance of a script class. On a game
// object it is a behaviour whose life-cycle events become calls of the script's message methods
// (Awake, OnEnable, Start, Update, FixedUpdate, LateUpdate, OnDisable, OnDestroy, OnRenderObject,
// OnRenderImage), found once through the script class's cache; without a game object it hosts a
// scriptable object. The managed instance is the component's bound wrapper. Main thread only,
// except the destructor.
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/BehaviourListNode.h"
#include "Runtime/Objects/PPtr.h"

#include <cstdint>
#include <string>

class Coroutine;
class MonoScript;
class MonoScriptCache;
struct MessageData;
struct ScriptingMethodRecord;

class MonoBehaviour : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(MonoBehaviour, Behaviour, 114)
  public:
    MonoBehaviour(MemoryLabel label, ObjectCreationMode mode);

    // --- The script ---
    // A different script is stored and its class instantiated; the same one is only checked.
    void SetScript(int32_t scriptInstanceID, ScriptingObjectPtr instance = nullptr);
    // By managed class: through its script asset when one is known, else the class alone.
    void SetScriptByClass(ScriptingClassPtr klass, ScriptingObjectPtr instance = nullptr);
    // Leaves the managers around the new instance when the behaviour is in them.
    void SetScriptClass(ScriptingClassPtr klass, ScriptingObjectPtr instance = nullptr);
    // Warns when the script's class is missing.
    void CheckScriptPresent();
    // A clone's script: the source's script asset when it resolves, else its class.
    void CopyScriptFrom(const MonoBehaviour& source);

    MonoScript* GetScript() const;
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    ScriptingClassPtr GetScriptClass() const;
    // The cache status; -1 without a cache.
    int GetScriptStatus() const;
    bool IsScriptableObjectKind() const;
    std::string GetScriptClassName() const;
    // Namespace + "." + class name, or the class name alone in the global namespace.
    std::string GetScriptClassFullName() const;

    // The managed instance, or null.
    ScriptingObjectPtr GetInstance() const { return GetManagedWrapper(); }
    // The instance still exists while its native pointer is set.
    bool HasLiveInstance() const;
    // Method-table entry (built-in messages first, then engine messages); null where the
    // script lacks it or has no instance.
    ScriptingMethodRecord* GetMethod(int index) const;

    // --- Calls into the script (logged with this behaviour's instance ID) ---
    // False only when the method threw.
    bool CallMethod(ScriptingMethodRecord* method);
    // Start (and Main) once; a returned enumerator runs as a coroutine.
    void CallStartIfNeeded();
    void CallAwake();
    // index 0 Update, 1 LateUpdate, 2 FixedUpdate.
    void CallUpdateMethod(int index);
    // Disable callbacks of a scriptable object about to be unloaded; whether the instance lives.
    bool WillUnloadAsset();
    // An engine message the game object routes to its components: the script's method of that
    // name, with the message's datum as its argument.
    void HandleEngineMessage(int messageID, MessageData& data);
    bool HandlesEngineMessage(int messageID) const;
    // OnRenderObject, after a camera's geometry; Start first when it has not run.
    void CallOnRenderObject();
    // OnRenderImage as its camera's image filter, with the wrappers of both render textures.
    void RenderImageFilter(Object* source, Object* destination);

    bool IsDestroying() const { return m_DestroyInProgress != 0; }

    // --- The immediate-mode GUI ---
    // In the GUI's list of OnGUI scripts while linked.
    UpdateListNode<MonoBehaviour>& GetGUINode() { return m_GUINode; }
    // Whether the script gets a Layout pass before every GUI event (on by default).
    bool GetUseGUILayout() const { return m_UseGUILayout != 0; }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use ? 1 : 0; }
    // What the GUI keeps for this script (its control IDs); released through the GUI's seam.
    void* GetGUIData() const { return m_GUIData; }
    void SetGUIData(void* data) { m_GUIData = data; }
    bool HasStartBeenCalled() const { return m_StartCalled != 0; }

    // The behaviour's coroutines (Coroutine.h).
    UpdateListHead<Coroutine>& GetActiveCoroutines() { return m_ActiveCoroutines; }
    void StopAllCoroutines();

    // --- Engine-facing life cycle ---
    void FinishLoading(int mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void PrepareForDestroy() override;
    uint32_t GetHandledMessageMask() const override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool IsTypeTreeInstanceDependent() const override { return true; }

    void Update() override { CallUpdateMethod(0); }
    void LateUpdate() override { CallUpdateMethod(1); }
    void FixedUpdate() override { CallUpdateMethod(2); }

    // Unbinds the managed instance (its instance ID and native pointer cleared) and drops the
    // script cache; before the assemblies are reloaded and when the behaviour dies.
    void ReleaseManagedInstance();

    static void InitializeClass();
    static void CleanupClass();

    VORNA_DECLARE_SERIALIZE(MonoBehaviour)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~MonoBehaviour() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    void InstantiateScript(ScriptingClassPtr klass, ScriptingObjectPtr instance);
    void AddToUpdateLists();
    // On joining the managers: OnRenderImage as the image filter of the game object's camera
    // (through the cameras module), and the script's audio filter let through.
    void AddRenderAndAudioHooks();
    void RemoveImageFilter();
    // Bypasses (true, out of the managers) or lets through the OnAudioFilterRead filter, through
    // the audio module; nothing without one or without a filter.
    void SetAudioFilterBypass(bool bypass);
    // Start first when it has not run; false without an instance or when Start destroyed it.
    bool CallStartBeforeRenderCall();
    // A message method without argument; an enumerator result starts a coroutine.
    void InvokeMessage(ScriptingMethodRecord* method);
    // The disable callbacks, each only while the instance lives.
    void CallDisableCallbacks();

    PPtr<MonoScript> m_Script;
    std::string m_Name;
    MonoScriptCache* m_ScriptCache = nullptr;
    UpdateListHead<Coroutine> m_ActiveCoroutines;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    BehaviourListNode m_LateUpdateNode;
    UpdateListNode<MonoBehaviour> m_GUINode;
    void* m_GUIData = nullptr;
    uint8_t m_UseGUILayout = 1;
    uint8_t m_AwakeCalled = 0;
    uint8_t m_StartCalled = 0;
    uint8_t m_DestroyInProgress = 0;
    uint8_t m_InRenderObjectList = 0;
    uint8_t m_IsImageFilter = 0;
};

VORNA_DECLARE_CLASS_REGISTRAR(MonoBehaviour)

// The script's own fields follow these once they are serialized.
template <class TransferFunction> void MonoBehaviour::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Script, "m_Script", 0);
    transfer.Transfer(m_Name, "m_Name", 1);
    transfer.Align();
}
