/*
 * Connects scripts to the GUI: it registers them for OnGUI, releases the GUI data kept for them,
 * and transfers the styles and rect offsets in their fields. The transfer overloads all lead to
 * one template, which puts a default record in place of a missing one so that the stream keeps its
 * shape. The minimum record size is measured by writing a default record down that same path, so
 * it follows changes to the format.
 */
#include "Runtime/IMGUI/ScriptGUIService.h"

#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/ScriptOnGUI.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/ReferenceRemapSerializer.h"
#include "Runtime/Serialize/TypeTreeGenerator.h"

namespace
{
// The record, or a default one in its place (its read values dropped).
template <class Transfer>
void TransferGUIRecord(ScriptGUIRecord kind, void* record, Transfer& transfer, const char* name,
                       uint32_t metaFlags = kNoTransferMetaFlags)
{
    // The kind alone decides the cast, so it must match what the pointer refers to. On reading
    // with a null record, the default one still takes in its full share of the stream, and the
    // next field starts in the right place.
    if (kind == ScriptGUIRecord::Style)
    {
        GUIStyle fresh;
        transfer.Transfer(record != nullptr ? *static_cast<GUIStyle*>(record) : fresh, name, metaFlags);
    }
    else
    {
        RectOffset fresh;
        transfer.Transfer(record != nullptr ? *static_cast<RectOffset*>(record) : fresh, name, metaFlags);
    }
}

// A default record's stream bytes; its name is empty, so no record takes fewer.
int32_t DefaultRecordBytes(ScriptGUIRecord kind)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    MemoryCacheWriter cache(bytes);
    BinaryWriteSerializer writer(kNoTransferOptions);
    writer.GetStream().Init(cache);
    TransferGUIRecord(kind, nullptr, writer, "record");
    // The size is read only after the writing is completed, so that it covers the whole record.
    writer.GetStream().CompleteWriting();
    return static_cast<int32_t>(bytes.size());
}
} // namespace

void ScriptGUIService::AddOnGUIScript(MonoBehaviour& script)
{
    // Without a dispatcher the script is simply not registered, and no error is raised.
    if (GUIEventDispatcher* dispatcher = GetGUIEventDispatcher())
        dispatcher->AddOnGUIScript(script.GetGUINode());
}

void ScriptGUIService::ScriptDestroyed(int instanceID)
{
    RemoveScriptLayoutCache(instanceID);
}

void ScriptGUIService::ReleaseGUIData(void* data)
{
    ReleaseScriptControlIDHistory(data);
}

void ScriptGUIService::TransferScriptFieldRecord(ScriptGUIRecord kind, void* record,
                                                 BinaryWriteSerializer& transfer, const char* name)
{
    TransferGUIRecord(kind, record, transfer, name);
}

void ScriptGUIService::TransferScriptFieldRecord(ScriptGUIRecord kind, void* record,
                                                 BinaryReadSerializer& transfer, const char* name)
{
    TransferGUIRecord(kind, record, transfer, name);
}

void ScriptGUIService::TransferScriptFieldRecord(ScriptGUIRecord kind, void* record,
                                                 ReferenceRemapSerializer& transfer, const char* name)
{
    TransferGUIRecord(kind, record, transfer, name);
}

void ScriptGUIService::TransferScriptFieldRecord(ScriptGUIRecord kind, void* record,
                                                 TypeTreeGenerator& transfer, const char* name,
                                                 uint32_t metaFlags)
{
    TransferGUIRecord(kind, record, transfer, name, metaFlags);
}

int32_t ScriptGUIService::GetScriptFieldRecordMinimumBytes(ScriptGUIRecord kind)
{
    // Both sizes are measured once, on the first call, whichever kind is asked for; later calls
    // only return the stored numbers.
    static const int32_t s_StyleBytes = DefaultRecordBytes(ScriptGUIRecord::Style);
    static const int32_t s_OffsetBytes = DefaultRecordBytes(ScriptGUIRecord::RectOffset);
    return kind == ScriptGUIRecord::Style ? s_StyleBytes : s_OffsetBytes;
}

void ScriptGUIService::MarkStyleRecordReferences(const void* record, ManagedLivenessHost::Marker& marker)
{
    if (record == nullptr)
        return;
    GUIStyle& style = *const_cast<GUIStyle*>(static_cast<const GUIStyle*>(record));
    // Reports the background of each state and then the font by instance ID. A new object
    // reference added to the style has to be marked here as well, or the liveness pass won't learn
    // of it from this record.
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
        marker.MarkInstanceID(style.GetStyleStatePtr(i)->background.GetInstanceID());
    marker.MarkInstanceID(style.m_Font.GetInstanceID());
}
