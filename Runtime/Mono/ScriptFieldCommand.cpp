/*
 * Maps field kinds to byte sizes and passes to run-function selectors, and runs finished command
 * lists. The builder picks each command's function once, when the list is made, so the loop at the
 * end only calls through the stored pointer and tests neither kind nor pass.
 */
#include "Runtime/Mono/ScriptFieldCommand.h"

#include "Runtime/Mono/Internal/ScriptFieldRunFunctions.h"

size_t GetScriptFieldValueSize(ScriptFieldKind kind)
{
    switch (kind)
    {
    case ScriptFieldKind::UInt8:
        return 1;
    case ScriptFieldKind::Int:
    case ScriptFieldKind::Float:
    case ScriptFieldKind::Color32:
    case ScriptFieldKind::LayerMask:
        return 4;
    case ScriptFieldKind::Double:
    case ScriptFieldKind::Vector2:
        return 8;
    case ScriptFieldKind::Vector3:
        return 12;
    case ScriptFieldKind::Vector4:
    case ScriptFieldKind::Rect:
    case ScriptFieldKind::Quaternion:
    case ScriptFieldKind::Color:
        return 16;
    case ScriptFieldKind::Bounds:
        return 24;
    case ScriptFieldKind::Matrix4x4:
        return 64;
    case ScriptFieldKind::String:
    case ScriptFieldKind::AnimationCurve:
    case ScriptFieldKind::Gradient:
    case ScriptFieldKind::GUIStyle:
    case ScriptFieldKind::RectOffset:
    case ScriptFieldKind::ObjectReference:
    case ScriptFieldKind::NestedClass:
    case ScriptFieldKind::Callback:
        break;
    }
    // Kinds without a fixed byte image arrive here; the builder takes 0 to mean that there is no
    // size to check.
    return 0;
}

bool ScriptFieldKindHoldsReferences(ScriptFieldKind kind)
{
    // A style's backgrounds and font are references.
    return kind == ScriptFieldKind::ObjectReference || kind == ScriptFieldKind::GUIStyle;
}

ScriptFieldRunFunction SelectScriptFieldRun(ScriptFieldPass pass, const ScriptFieldCommand& command)
{
    switch (pass)
    {
    case kScriptFieldPassRead:
        return SelectScriptFieldReadRun(command);
    case kScriptFieldPassWrite:
        return SelectScriptFieldWriteRun(command);
    case kScriptFieldPassTypeTree:
        return SelectScriptFieldTypeTreeRun(command);
    case kScriptFieldPassRemap:
        return SelectScriptFieldRemapRun(command);
    }
    // A pass outside the four gets no function, and AppendScriptFieldCommand then leaves the
    // command out.
    return nullptr;
}

void RunScriptingFieldCommands(ScriptFieldTransferState& state)
{
    while (state.position < state.end)
    {
        // With a nested head at index 4 and a childCount of 3, position is already 5 when run is
        // called, and the head has to move it to 8.
        const ScriptFieldCommand& command = *state.position++;
        command.run(command, state);
    }
}
