#pragma once
// The GUI's side of the scripting host's GUI seam: scripts with OnGUI join the engine's GUI
// manager, what the GUI keeps for a script goes with it, script fields of styles and offsets
// transfer their native records, and the unused-asset collection learns a style's assets.

#include "Runtime/Mono/IScriptGUI.h"

class ScriptGUIService final : public IScriptGUI
{
  public:
    void AddOnGUIScript(MonoBehaviour& script) override;
    void ScriptDestroyed(int instanceID) override;
    void ReleaseGUIData(void* data) override;

    bool TransfersScriptFieldRecords() override { return true; }
    void TransferScriptFieldRecord(ScriptGUIRecord kind, void* record, BinaryWriteSerializer& transfer,
                                   const char* name) override;
    void TransferScriptFieldRecord(ScriptGUIRecord kind, void* record, BinaryReadSerializer& transfer,
                                   const char* name) override;
    void TransferScriptFieldRecord(ScriptGUIRecord kind, void* record, ReferenceRemapSerializer& transfer,
                                   const char* name) override;
    void TransferScriptFieldRecord(ScriptGUIRecord kind, void* record, TypeTreeGenerator& transfer,
                                   const char* name, uint32_t metaFlags) override;
    int32_t GetScriptFieldRecordMinimumBytes(ScriptGUIRecord kind) override;
    void MarkStyleRecordReferences(const void* record, ManagedLivenessHost::Marker& marker) override;
};
