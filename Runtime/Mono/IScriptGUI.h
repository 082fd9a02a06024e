#pragma once
// What the scripting host asks of the immediate-mode GUI, which sits above it: a script
// component is called for every GUI event while it has an OnGUI method and is in its update
// lists, and what the GUI keeps for it goes when it goes; script fields that hold the GUI's
// record wrappers (GUIStyle, RectOffset) are transferred in the form of their native records,
// which only the GUI knows; and the unused-asset collection learns the assets a style record
// holds. The GUI module installs the working form. The interface is its null form: no GUI,
// nothing kept, no record fields (such fields are then not serialized at all).

#include "Runtime/Objects/ManagedLivenessHost.h"

#include <cstdint>

class BinaryReadSerializer;
class BinaryWriteSerializer;
class MonoBehaviour;
class ReferenceRemapSerializer;
class TypeTreeGenerator;

// The native records behind the GUI's managed wrappers that script fields can hold.
enum class ScriptGUIRecord : uint8_t
{
    Style,
    RectOffset,
};

class IScriptGUI
{
  public:
    virtual ~IScriptGUI() = default;
    // The script (its class has OnGUI) joined its update lists; it leaves the GUI's list by
    // unlinking its GUI node.
    virtual void AddOnGUIScript(MonoBehaviour& /*script*/) {}
    // The script is being destroyed (main thread): what the GUI keeps by its instance ID goes.
    virtual void ScriptDestroyed(int /*instanceID*/) {}
    // The GUI's data of a script whose memory goes; any thread.
    virtual void ReleaseGUIData(void* /*data*/) {}

    // Whether the record transfers below work; the field commands ask once per script class.
    virtual bool TransfersScriptFieldRecords() { return false; }
    // A record through a serializer as the field `name` (a default record in place of a null
    // one, whose read values are dropped). The serializer's thread: the loading thread reads too.
    virtual void TransferScriptFieldRecord(ScriptGUIRecord /*kind*/, void* /*record*/,
                                           BinaryWriteSerializer& /*transfer*/, const char* /*name*/)
    {
    }
    virtual void TransferScriptFieldRecord(ScriptGUIRecord /*kind*/, void* /*record*/,
                                           BinaryReadSerializer& /*transfer*/, const char* /*name*/)
    {
    }
    virtual void TransferScriptFieldRecord(ScriptGUIRecord /*kind*/, void* /*record*/,
                                           ReferenceRemapSerializer& /*transfer*/, const char* /*name*/)
    {
    }
    virtual void TransferScriptFieldRecord(ScriptGUIRecord /*kind*/, void* /*record*/,
                                           TypeTreeGenerator& /*transfer*/, const char* /*name*/,
                                           uint32_t /*metaFlags*/)
    {
    }
    // The fewest stream bytes one record takes, for checking counts before allocating.
    virtual int32_t GetScriptFieldRecordMinimumBytes(ScriptGUIRecord /*kind*/) { return 0; }
    // Tells the marker the assets a style record holds: its backgrounds and its font.
    virtual void MarkStyleRecordReferences(const void* /*record*/, ManagedLivenessHost::Marker& /*marker*/) {}
};

IScriptGUI& GetScriptGUI();
// Null puts the null form back; returns the previous one.
IScriptGUI* SetScriptGUI(IScriptGUI* gui);
