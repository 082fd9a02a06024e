// Native side of the managed GUIStyle, GUIStyleState, RectOffset and GUISettings. A style, state
// or offset is a handle (its first field) on a native record. Records made by Init and InitCopy
// belong to their wrapper and are freed by Cleanup, which the finalizer thread calls: it frees the
// record alone (the engine allocator takes frees from any thread) and nothing keeps a pointer to a
// style's record past the call that uses it. Wrappers a style hands out point into the style's
// record and never free it. A missing record raises NullReferenceException "GetRef"; a state or
// offset index outside the record raises ArgumentOutOfRangeException.
#include "Runtime/Bindings/ScriptingGUIContent.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/IMGUI/GUIContentRecord.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/AssetCollectionClasses.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ManagedRecordLayout.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Text/TextLayoutCache.h"

#include <cstddef>

namespace
{
constexpr MemoryLabel kStyleRecordLabel = MemoryLabel::Utility;
// The cursor's flash period on this platform, in seconds.
constexpr float kCursorFlashSpeed = 2.0f;

template <class T> T& StyleRecordOf(MonoObject* self)
{
    return *static_cast<T*>(ScriptingHandleToRecord(self));
}

GUIStyle& StyleOf(MonoObject* self)
{
    return StyleRecordOf<GUIStyle>(self);
}

// A style about to change in a field its measures read: measures kept by callers no longer hold.
// The name, offsets of the content and stretch flags measure nothing, and text fields set the clip
// offset every frame.
GUIStyle& ChangedStyleOf(MonoObject* self)
{
    GUIStyle& style = StyleOf(self);
    TextLayoutCache::InvalidateMeasures();
    return style;
}

GUIStyle& NativeStyleFromPointer(void* pointer)
{
    if (pointer == nullptr)
        RaiseNullReferenceException("GetRef");
    return *static_cast<GUIStyle*>(pointer);
}

template <class T> void FreeOwnRecord(MonoObject* self)
{
    auto* record = static_cast<T*>(GetScriptingHandleRecord(self));
    if (record == nullptr)
        return;
    SetScriptingHandleRecord(self, nullptr);
    DeleteWithLabel(record, kStyleRecordLabel);
}

// ---- GUIStyle ----

void GUIStyle_Init(MonoObject* self)
{
    SetScriptingHandleRecord(self, NewWithLabel<GUIStyle>(kStyleRecordLabel));
}

void GUIStyle_InitCopy(MonoObject* self, MonoObject* other)
{
    const GUIStyle& source = StyleOf(other);
    SetScriptingHandleRecord(self, NewWithLabel<GUIStyle>(kStyleRecordLabel, source));
}

void GUIStyle_Cleanup(MonoObject* self)
{
    FreeOwnRecord<GUIStyle>(self);
}

MonoString* GUIStyle_get_name(MonoObject* self)
{
    return CreateScriptingStringFromStdString(StyleOf(self).m_Name);
}

void GUIStyle_set_name(MonoObject* self, MonoString* name)
{
    StyleOf(self).m_Name = ScriptingStringArgumentToString(name);
}

void* GUIStyle_GetStyleStatePtr(MonoObject* self, int index)
{
    GUIStyleState* state = StyleOf(self).GetStyleStatePtr(index);
    if (state == nullptr)
        RaiseSystemException("ArgumentOutOfRangeException", "A style has states 0 to 7, not %d", index);
    return state;
}

void* GUIStyle_GetRectOffsetPtr(MonoObject* self, int index)
{
    RectOffset* offset = StyleOf(self).GetRectOffsetPtr(index);
    if (offset == nullptr)
        RaiseSystemException("ArgumentOutOfRangeException", "A style has offsets 0 to 3, not %d", index);
    return offset;
}

void GUIStyle_AssignRectOffset(MonoObject* self, int index, void* source)
{
    GUIStyle& style = ChangedStyleOf(self);
    if (source == nullptr)
        RaiseNullReferenceException("GetRef");
    if (!style.AssignRectOffset(index, *static_cast<const RectOffset*>(source)))
        RaiseSystemException("ArgumentOutOfRangeException", "A style has offsets 0 to 3, not %d", index);
}

int GUIStyle_get_imagePosition(MonoObject* self)
{
    return StyleOf(self).m_ImagePosition;
}

void GUIStyle_set_imagePosition(MonoObject* self, int value)
{
    ChangedStyleOf(self).m_ImagePosition = value;
}

int GUIStyle_get_alignment(MonoObject* self)
{
    return StyleOf(self).m_Alignment;
}

void GUIStyle_set_alignment(MonoObject* self, int value)
{
    ChangedStyleOf(self).m_Alignment = value;
}

MonoBoolean GUIStyle_get_wordWrap(MonoObject* self)
{
    return StyleOf(self).m_WordWrap ? 1 : 0;
}

void GUIStyle_set_wordWrap(MonoObject* self, MonoBoolean value)
{
    ChangedStyleOf(self).m_WordWrap = value != 0;
}

void GUIStyle_get_contentOffset(MonoObject* self, Vector2f* value)
{
    *EnsureNotNull(value) = StyleOf(self).m_ContentOffset;
}

void GUIStyle_set_contentOffset(MonoObject* self, const Vector2f* value)
{
    StyleOf(self).m_ContentOffset = *EnsureNotNull(value);
}

void GUIStyle_set_clipOffset(MonoObject* self, const Vector2f* value)
{
    StyleOf(self).m_ClipOffset = *EnsureNotNull(value);
}

float GUIStyle_get_fixedWidth(MonoObject* self)
{
    return StyleOf(self).m_FixedWidth;
}

void GUIStyle_set_fixedWidth(MonoObject* self, float value)
{
    ChangedStyleOf(self).m_FixedWidth = value;
}

float GUIStyle_get_fixedHeight(MonoObject* self)
{
    return StyleOf(self).m_FixedHeight;
}

void GUIStyle_set_fixedHeight(MonoObject* self, float value)
{
    ChangedStyleOf(self).m_FixedHeight = value;
}

MonoBoolean GUIStyle_get_stretchWidth(MonoObject* self)
{
    return StyleOf(self).m_StretchWidth ? 1 : 0;
}

void GUIStyle_set_stretchWidth(MonoObject* self, MonoBoolean value)
{
    StyleOf(self).m_StretchWidth = value != 0;
}

MonoBoolean GUIStyle_get_stretchHeight(MonoObject* self)
{
    return StyleOf(self).m_StretchHeight ? 1 : 0;
}

void GUIStyle_set_stretchHeight(MonoObject* self, MonoBoolean value)
{
    StyleOf(self).m_StretchHeight = value != 0;
}

int GUIStyle_get_fontSize(MonoObject* self)
{
    return StyleOf(self).m_FontSize;
}

void GUIStyle_set_fontSize(MonoObject* self, int value)
{
    ChangedStyleOf(self).m_FontSize = value;
}

int GUIStyle_get_fontStyle(MonoObject* self)
{
    return StyleOf(self).m_FontStyle;
}

void GUIStyle_set_fontStyle(MonoObject* self, int value)
{
    ChangedStyleOf(self).m_FontStyle = value;
}

MonoBoolean GUIStyle_get_richText(MonoObject* self)
{
    return StyleOf(self).m_RichText ? 1 : 0;
}

void GUIStyle_set_richText(MonoObject* self, MonoBoolean value)
{
    ChangedStyleOf(self).m_RichText = value != 0;
}

MonoObject* GUIStyle_get_font(MonoObject* self)
{
    return GetOrCreateScriptingObject(StyleOf(self).m_Font.Dereference());
}

void GUIStyle_set_font(MonoObject* self, MonoObject* font)
{
    ChangedStyleOf(self).m_Font = PPtr<Font>(ScriptingToObject<Font>(font));
}

float GUIStyle_GetLineHeight(void* style)
{
    return NativeStyleFromPointer(style).GetLineHeight();
}

// The record Internal_Draw takes: the style pointer, the rectangle and four flags.
struct StyleDrawArguments
{
    void* style;
    Rectf position;
    int32_t hover;
    int32_t active;
    int32_t on;
    int32_t keyboardFocus;
};

const ManagedRecordLayout
    s_DrawArgumentsLayout("Internal_DrawArguments", sizeof(StyleDrawArguments),
                          {{"style", offsetof(StyleDrawArguments, style)},
                           {"position", offsetof(StyleDrawArguments, position)},
                           {"hover", offsetof(StyleDrawArguments, hover)},
                           {"active", offsetof(StyleDrawArguments, active)},
                           {"on", offsetof(StyleDrawArguments, on)},
                           {"keyboardFocus", offsetof(StyleDrawArguments, keyboardFocus)}});

void GUIStyle_Internal_Draw(MonoObject* content, const StyleDrawArguments* arguments)
{
    if (!s_DrawArgumentsLayout.Matches())
        RaiseArgumentException("VornaEngine.Internal_DrawArguments does not lie as the engine reads it");
    const StyleDrawArguments& args = *EnsureNotNull(arguments);
    const GUIStyle& style = NativeStyleFromPointer(args.style);
    GUIState* state = GetGUIState();
    if (state == nullptr)
        return;
    style.Draw(*state, args.position, GetTempGUIContent(content), args.hover != 0, args.active != 0,
               args.on != 0, args.keyboardFocus != 0);
}

void GUIStyle_Internal_Draw2(void* stylePointer, const Rectf* position, MonoObject* content, int controlID,
                             MonoBoolean on)
{
    const GUIStyle& style = NativeStyleFromPointer(stylePointer);
    GUIState* state = GetGUIState();
    if (state == nullptr)
        return;
    style.DrawForControl(*state, *EnsureNotNull(position), GetTempGUIContent(content), controlID, on != 0);
}

float GUIStyle_GetCursorFlashOffset()
{
    const GUIEventDispatcher* dispatcher = GetGUIEventDispatcher();
    return dispatcher != nullptr ? dispatcher->GetLastInputEventTime() : 0.0f;
}

void GUIStyle_SetDefaultFont(MonoObject* font)
{
    GUIStyle::SetDefaultFont(ScriptingToObject<Font>(font));
}

// The record Internal_DrawWithTextSelection takes.
struct StyleDrawWithTextSelectionArguments
{
    void* style;
    Rectf position;
    int32_t selectionStart;
    int32_t selectionEnd;
    ColorRGBAf cursorColor;
    ColorRGBAf selectionColor;
    int32_t hover;
    int32_t active;
    int32_t on;
    int32_t keyboardFocus;
    int32_t asComposition;
};

const ManagedRecordLayout s_DrawWithTextSelectionArgumentsLayout(
    "Internal_DrawWithTextSelectionArguments", sizeof(StyleDrawWithTextSelectionArguments),
    {{"style", offsetof(StyleDrawWithTextSelectionArguments, style)},
     {"position", offsetof(StyleDrawWithTextSelectionArguments, position)},
     {"selectionStart", offsetof(StyleDrawWithTextSelectionArguments, selectionStart)},
     {"selectionEnd", offsetof(StyleDrawWithTextSelectionArguments, selectionEnd)},
     {"cursorColor", offsetof(StyleDrawWithTextSelectionArguments, cursorColor)},
     {"selectionColor", offsetof(StyleDrawWithTextSelectionArguments, selectionColor)},
     {"hover", offsetof(StyleDrawWithTextSelectionArguments, hover)},
     {"active", offsetof(StyleDrawWithTextSelectionArguments, active)},
     {"on", offsetof(StyleDrawWithTextSelectionArguments, on)},
     {"keyboardFocus", offsetof(StyleDrawWithTextSelectionArguments, keyboardFocus)},
     {"asComposition", offsetof(StyleDrawWithTextSelectionArguments, asComposition)}});

void GUIStyle_Internal_DrawWithTextSelection(MonoObject* content,
                                             const StyleDrawWithTextSelectionArguments* arguments)
{
    if (!s_DrawWithTextSelectionArgumentsLayout.Matches())
        RaiseArgumentException(
            "VornaEngine.Internal_DrawWithTextSelectionArguments does not lie as the engine reads it");
    const StyleDrawWithTextSelectionArguments& args = *EnsureNotNull(arguments);
    const GUIStyle& style = NativeStyleFromPointer(args.style);
    GUIState* state = GetGUIState();
    if (state == nullptr)
        return;
    style.DrawWithTextSelection(*state, args.position, GetTempGUIContent(content), args.hover != 0,
                                args.active != 0, args.on != 0, args.keyboardFocus != 0,
                                args.asComposition != 0, args.selectionStart, args.selectionEnd,
                                args.cursorColor, args.selectionColor);
}

void GUIStyle_Internal_DrawCursor(void* stylePointer, const Rectf* position, MonoObject* content, int index,
                                  const ColorRGBAf* cursorColor)
{
    const GUIStyle& style = NativeStyleFromPointer(stylePointer);
    const Rectf& rect = *EnsureNotNull(position);
    const ColorRGBAf& color = *EnsureNotNull(cursorColor);
    if (GUIState* state = GetGUIState())
        style.DrawCursor(*state, rect, GetTempGUIContent(content), index, color);
}

void GUIStyle_Internal_GetCursorPixelPosition(void* stylePointer, const Rectf* position, MonoObject* content,
                                              int index, Vector2f* point)
{
    const GUIStyle& style = NativeStyleFromPointer(stylePointer);
    const Rectf& rect = *EnsureNotNull(position);
    Vector2f& out = *EnsureNotNull(point);
    if (const GUIState* state = GetGUIState())
    {
        out = style.GetCursorPixelPosition(*state, rect, GetTempGUIContent(content), index);
        return;
    }
    const GUIState outsideGUI;
    out = style.GetCursorPixelPosition(outsideGUI, rect, GetTempGUIContent(content), index);
}

int GUIStyle_Internal_GetCursorStringIndex(void* stylePointer, const Rectf* position, MonoObject* content,
                                           const Vector2f* point)
{
    const GUIStyle& style = NativeStyleFromPointer(stylePointer);
    const Rectf& rect = *EnsureNotNull(position);
    const Vector2f& at = *EnsureNotNull(point);
    if (const GUIState* state = GetGUIState())
        return style.GetCursorStringIndex(*state, rect, GetTempGUIContent(content), at);
    const GUIState outsideGUI;
    return style.GetCursorStringIndex(outsideGUI, rect, GetTempGUIContent(content), at);
}

void GUIStyle_RegisterObjectForAssetGarbageCollection(MonoObject* self)
{
    if (self != nullptr)
        MarkClassForAssetGarbageCollection(mono_object_get_class(self));
}

void GUIStyle_CalcSize(void* stylePointer, MonoObject* content, Vector2f* size)
{
    const GUIStyle& style = NativeStyleFromPointer(stylePointer);
    Vector2f& out = *EnsureNotNull(size);
    if (const GUIState* state = GetGUIState())
    {
        out = style.CalcSize(*state, GetTempGUIContent(content));
        return;
    }
    const GUIState outsideGUI;
    out = style.CalcSize(outsideGUI, GetTempGUIContent(content));
}

float GUIStyle_CalcHeight(void* stylePointer, MonoObject* content, float width)
{
    const GUIStyle& style = NativeStyleFromPointer(stylePointer);
    if (const GUIState* state = GetGUIState())
        return style.CalcHeight(*state, GetTempGUIContent(content), width);
    const GUIState outsideGUI;
    return style.CalcHeight(outsideGUI, GetTempGUIContent(content), width);
}

// The managed layout reads the count in place; it only ever reads it.
void* GUIStyle_GetMeasureEpochAddress()
{
    return const_cast<uint32_t*>(TextLayoutCache::GetMeasureEpochAddress());
}

void GUIStyle_CalcMinMaxWidth(void* stylePointer, MonoObject* content, float* minWidth, float* maxWidth)
{
    NativeStyleFromPointer(stylePointer)
        .CalcMinMaxWidth(GetTempGUIContent(content), *EnsureNotNull(minWidth), *EnsureNotNull(maxWidth));
}

// ---- GUIStyleState ----

void GUIStyleState_Init(MonoObject* self)
{
    SetScriptingHandleRecord(self, NewWithLabel<GUIStyleState>(kStyleRecordLabel));
}

void GUIStyleState_Cleanup(MonoObject* self)
{
    FreeOwnRecord<GUIStyleState>(self);
}

void GUIStyleState_get_textColor(MonoObject* self, ColorRGBAf* value)
{
    *EnsureNotNull(value) = StyleRecordOf<GUIStyleState>(self).textColor;
}

void GUIStyleState_set_textColor(MonoObject* self, const ColorRGBAf* value)
{
    StyleRecordOf<GUIStyleState>(self).textColor = *EnsureNotNull(value);
}

MonoObject* GUIStyleState_get_background(MonoObject* self)
{
    return GetOrCreateScriptingObject(StyleRecordOf<GUIStyleState>(self).background.Dereference());
}

void GUIStyleState_set_background(MonoObject* self, MonoObject* texture)
{
    StyleRecordOf<GUIStyleState>(self).background = PPtr<Texture2D>(ScriptingToObject<Texture2D>(texture));
}

// ---- RectOffset ----

RectOffset& RectOffsetOf(MonoObject* self)
{
    return StyleRecordOf<RectOffset>(self);
}

// An offset about to change, maybe one inside a style's record.
RectOffset& ChangedRectOffsetOf(MonoObject* self)
{
    RectOffset& offset = RectOffsetOf(self);
    TextLayoutCache::InvalidateMeasures();
    return offset;
}

void RectOffset_Init(MonoObject* self)
{
    SetScriptingHandleRecord(self, NewWithLabel<RectOffset>(kStyleRecordLabel));
}

void RectOffset_Cleanup(MonoObject* self)
{
    FreeOwnRecord<RectOffset>(self);
}

int RectOffset_get_left(MonoObject* self)
{
    return RectOffsetOf(self).left;
}

void RectOffset_set_left(MonoObject* self, int value)
{
    ChangedRectOffsetOf(self).left = value;
}

int RectOffset_get_right(MonoObject* self)
{
    return RectOffsetOf(self).right;
}

void RectOffset_set_right(MonoObject* self, int value)
{
    ChangedRectOffsetOf(self).right = value;
}

int RectOffset_get_top(MonoObject* self)
{
    return RectOffsetOf(self).top;
}

void RectOffset_set_top(MonoObject* self, int value)
{
    ChangedRectOffsetOf(self).top = value;
}

int RectOffset_get_bottom(MonoObject* self)
{
    return RectOffsetOf(self).bottom;
}

void RectOffset_set_bottom(MonoObject* self, int value)
{
    ChangedRectOffsetOf(self).bottom = value;
}

// Wrapping like the 32-bit sums they are.
int RectOffset_get_horizontal(MonoObject* self)
{
    const RectOffset& offset = RectOffsetOf(self);
    return (int)((uint32_t)offset.left + (uint32_t)offset.right);
}

int RectOffset_get_vertical(MonoObject* self)
{
    const RectOffset& offset = RectOffsetOf(self);
    return (int)((uint32_t)offset.top + (uint32_t)offset.bottom);
}

Rectf RectOffset_Add(MonoObject* self, const Rectf* rect)
{
    return RectOffsetOf(self).Add(*EnsureNotNull(rect));
}

Rectf RectOffset_Remove(MonoObject* self, const Rectf* rect)
{
    return RectOffsetOf(self).Remove(*EnsureNotNull(rect));
}

float GUISettings_GetCursorFlashSpeed()
{
    return kCursorFlashSpeed;
}

const InternalCallBindingUnit s_GUIStyleBindings(
    "GUIStyle",
    {
        {"VornaEngine.GUIStyle::Init", BindInternalCall<&GUIStyle_Init>()},
        {"VornaEngine.GUIStyle::InitCopy", BindInternalCall<&GUIStyle_InitCopy>()},
        {"VornaEngine.GUIStyle::Cleanup", BindInternalCall<&GUIStyle_Cleanup>()},
        {"VornaEngine.GUIStyle::get_name", BindInternalCall<&GUIStyle_get_name>()},
        {"VornaEngine.GUIStyle::set_name", BindInternalCall<&GUIStyle_set_name>()},
        {"VornaEngine.GUIStyle::GetStyleStatePtr", BindInternalCall<&GUIStyle_GetStyleStatePtr>()},
        {"VornaEngine.GUIStyle::GetRectOffsetPtr", BindInternalCall<&GUIStyle_GetRectOffsetPtr>()},
        {"VornaEngine.GUIStyle::AssignRectOffset", BindInternalCall<&GUIStyle_AssignRectOffset>()},
        {"VornaEngine.GUIStyle::get_imagePosition", BindInternalCall<&GUIStyle_get_imagePosition>()},
        {"VornaEngine.GUIStyle::set_imagePosition", BindInternalCall<&GUIStyle_set_imagePosition>()},
        {"VornaEngine.GUIStyle::get_alignment", BindInternalCall<&GUIStyle_get_alignment>()},
        {"VornaEngine.GUIStyle::set_alignment", BindInternalCall<&GUIStyle_set_alignment>()},
        {"VornaEngine.GUIStyle::get_wordWrap", BindInternalCall<&GUIStyle_get_wordWrap>()},
        {"VornaEngine.GUIStyle::set_wordWrap", BindInternalCall<&GUIStyle_set_wordWrap>()},
        {"VornaEngine.GUIStyle::INTERNAL_get_contentOffset", BindInternalCall<&GUIStyle_get_contentOffset>()},
        {"VornaEngine.GUIStyle::INTERNAL_set_contentOffset", BindInternalCall<&GUIStyle_set_contentOffset>()},
        {"VornaEngine.GUIStyle::INTERNAL_set_Internal_clipOffset",
         BindInternalCall<&GUIStyle_set_clipOffset>()},
        {"VornaEngine.GUIStyle::get_fixedWidth", BindInternalCall<&GUIStyle_get_fixedWidth>()},
        {"VornaEngine.GUIStyle::set_fixedWidth", BindInternalCall<&GUIStyle_set_fixedWidth>()},
        {"VornaEngine.GUIStyle::get_fixedHeight", BindInternalCall<&GUIStyle_get_fixedHeight>()},
        {"VornaEngine.GUIStyle::set_fixedHeight", BindInternalCall<&GUIStyle_set_fixedHeight>()},
        {"VornaEngine.GUIStyle::get_stretchWidth", BindInternalCall<&GUIStyle_get_stretchWidth>()},
        {"VornaEngine.GUIStyle::set_stretchWidth", BindInternalCall<&GUIStyle_set_stretchWidth>()},
        {"VornaEngine.GUIStyle::get_stretchHeight", BindInternalCall<&GUIStyle_get_stretchHeight>()},
        {"VornaEngine.GUIStyle::set_stretchHeight", BindInternalCall<&GUIStyle_set_stretchHeight>()},
        {"VornaEngine.GUIStyle::get_fontSize", BindInternalCall<&GUIStyle_get_fontSize>()},
        {"VornaEngine.GUIStyle::set_fontSize", BindInternalCall<&GUIStyle_set_fontSize>()},
        {"VornaEngine.GUIStyle::get_fontStyle", BindInternalCall<&GUIStyle_get_fontStyle>()},
        {"VornaEngine.GUIStyle::set_fontStyle", BindInternalCall<&GUIStyle_set_fontStyle>()},
        {"VornaEngine.GUIStyle::get_richText", BindInternalCall<&GUIStyle_get_richText>()},
        {"VornaEngine.GUIStyle::set_richText", BindInternalCall<&GUIStyle_set_richText>()},
        {"VornaEngine.GUIStyle::get_font", BindInternalCall<&GUIStyle_get_font>()},
        {"VornaEngine.GUIStyle::set_font", BindInternalCall<&GUIStyle_set_font>()},
        {"VornaEngine.GUIStyle::Internal_GetLineHeight", BindInternalCall<&GUIStyle_GetLineHeight>()},
        {"VornaEngine.GUIStyle::Internal_Draw", BindInternalCall<&GUIStyle_Internal_Draw>()},
        {"VornaEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2", BindInternalCall<&GUIStyle_Internal_Draw2>()},
        {"VornaEngine.GUIStyle::RegisterObjectForAssetGarbageCollection",
         BindInternalCall<&GUIStyle_RegisterObjectForAssetGarbageCollection>()},
        {"VornaEngine.GUIStyle::Internal_DrawWithTextSelection",
         BindInternalCall<&GUIStyle_Internal_DrawWithTextSelection>()},
        {"VornaEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor",
         BindInternalCall<&GUIStyle_Internal_DrawCursor>()},
        {"VornaEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",
         BindInternalCall<&GUIStyle_Internal_GetCursorPixelPosition>()},
        {"VornaEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex",
         BindInternalCall<&GUIStyle_Internal_GetCursorStringIndex>()},
        {"VornaEngine.GUIStyle::Internal_GetCursorFlashOffset",
         BindInternalCall<&GUIStyle_GetCursorFlashOffset>()},
        {"VornaEngine.GUIStyle::SetDefaultFont", BindInternalCall<&GUIStyle_SetDefaultFont>()},
        {"VornaEngine.GUIStyle::Internal_CalcSize", BindInternalCall<&GUIStyle_CalcSize>()},
        {"VornaEngine.GUIStyle::Internal_CalcHeight", BindInternalCall<&GUIStyle_CalcHeight>()},
        {"VornaEngine.GUIStyle::Internal_CalcMinMaxWidth", BindInternalCall<&GUIStyle_CalcMinMaxWidth>()},
        {"VornaEngine.GUIStyle::Internal_GetMeasureEpochAddress",
         BindInternalCall<&GUIStyle_GetMeasureEpochAddress>()},
        {"VornaEngine.GUIStyleState::Init", BindInternalCall<&GUIStyleState_Init>()},
        {"VornaEngine.GUIStyleState::Cleanup", BindInternalCall<&GUIStyleState_Cleanup>()},
        {"VornaEngine.GUIStyleState::INTERNAL_get_textColor",
         BindInternalCall<&GUIStyleState_get_textColor>()},
        {"VornaEngine.GUIStyleState::INTERNAL_set_textColor",
         BindInternalCall<&GUIStyleState_set_textColor>()},
        {"VornaEngine.GUIStyleState::get_background", BindInternalCall<&GUIStyleState_get_background>()},
        {"VornaEngine.GUIStyleState::set_background", BindInternalCall<&GUIStyleState_set_background>()},
        {"VornaEngine.RectOffset::Init", BindInternalCall<&RectOffset_Init>()},
        {"VornaEngine.RectOffset::Cleanup", BindInternalCall<&RectOffset_Cleanup>()},
        {"VornaEngine.RectOffset::get_left", BindInternalCall<&RectOffset_get_left>()},
        {"VornaEngine.RectOffset::set_left", BindInternalCall<&RectOffset_set_left>()},
        {"VornaEngine.RectOffset::get_right", BindInternalCall<&RectOffset_get_right>()},
        {"VornaEngine.RectOffset::set_right", BindInternalCall<&RectOffset_set_right>()},
        {"VornaEngine.RectOffset::get_top", BindInternalCall<&RectOffset_get_top>()},
        {"VornaEngine.RectOffset::set_top", BindInternalCall<&RectOffset_set_top>()},
        {"VornaEngine.RectOffset::get_bottom", BindInternalCall<&RectOffset_get_bottom>()},
        {"VornaEngine.RectOffset::set_bottom", BindInternalCall<&RectOffset_set_bottom>()},
        {"VornaEngine.RectOffset::get_horizontal", BindInternalCall<&RectOffset_get_horizontal>()},
        {"VornaEngine.RectOffset::get_vertical", BindInternalCall<&RectOffset_get_vertical>()},
        {"VornaEngine.RectOffset::INTERNAL_CALL_Add", BindInternalCall<&RectOffset_Add>()},
        {"VornaEngine.RectOffset::INTERNAL_CALL_Remove", BindInternalCall<&RectOffset_Remove>()},
        {"VornaEngine.GUISettings::Internal_GetCursorFlashSpeed",
         BindInternalCall<&GUISettings_GetCursorFlashSpeed>()},
    });
} // namespace
