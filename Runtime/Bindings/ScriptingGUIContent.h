#pragma once
// The immediate-mode GUI's text and content records from and to managed values. A borrowed text
// points into the managed string and is valid only during the internal call that made it.
#include "Runtime/Mono/ScriptingTypes.h"

class Texture;
class UTF16String;
struct GUIContentRecord;

// Text and tooltip borrow the content's strings, the image is its texture's instance ID. A null
// content logs the warning "GUIContent is null. Use GUIContent.none." and reads as empty.
void ConvertGUIContent(ScriptingObjectPtr content, GUIContentRecord& record);
// The shared temporary record filled from the content.
GUIContentRecord& GetTempGUIContent(ScriptingObjectPtr content);
// The native texture behind a managed texture; null for null and for anything but a texture.
Texture* GetTextureFromScriptingObject(ScriptingObjectPtr object);

// Points the string at the managed string's characters (empty for null or "").
void BorrowScriptingString(UTF16String& text, ScriptingStringPtr string);
// A new managed string, or null for an empty text.
ScriptingStringPtr UTF16StringToScriptingString(const UTF16String& text);
