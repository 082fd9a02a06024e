/*
 * Connects the text code to the engine's frame counters, built-in font and font scripts. Each
 * frame count, and the font lookup, first asks a replaceable source and otherwise falls back to
 * the engine. The state is file-wide and unlocked.
 */
#include "Runtime/Text/TextServices.h"

#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameTimeSource.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Persistence/BuiltinResourceManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/IFontScripts.h"

namespace
{
TextFrameSource s_FontFrameSource = nullptr;
TextFrameSource s_TextLayoutFrameSource = nullptr;
BuiltinFontSource s_BuiltinFontSource = nullptr;
PPtr<Font> s_BuiltinDefaultFont;

Font* LoadBuiltinFontResource()
{
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    if (!resources.IsReady())
        return nullptr;
    Object* resource = resources.GetResource(Font::kClassID, "Arial.ttf");
    return resource != nullptr && resource->IsDerivedFrom(Font::kClassID) ? static_cast<Font*>(resource)
                                                                          : nullptr;
}
} // namespace

int GetFontFrameCount()
{
    return s_FontFrameSource != nullptr ? s_FontFrameSource() : (int)GetPlayerLoopFrameCount();
}

int GetTextLayoutFrameCount()
{
    if (s_TextLayoutFrameSource != nullptr)
        return s_TextLayoutFrameSource();
    // Without a time source the layout frame stays 0.
    IGameTimeSource* time = GetGameTimeSource();
    return time != nullptr ? time->GetFrameCount() : 0;
}

void SetTextFrameSources(TextFrameSource fontFrames, TextFrameSource layoutFrames)
{
    s_FontFrameSource = fontFrames;
    s_TextLayoutFrameSource = layoutFrames;
}

Font* GetBuiltinDefaultFont()
{
    // Only a font that still resolves is reused. A failed lookup stores null, so the next call
    // tries again, for example once the built-in resources are ready.
    if (Font* kept = s_BuiltinDefaultFont.Dereference())
        return kept;
    Font* font = s_BuiltinFontSource != nullptr ? s_BuiltinFontSource() : LoadBuiltinFontResource();
    s_BuiltinDefaultFont = font;
    return font;
}

void SetBuiltinFontSource(BuiltinFontSource source)
{
    s_BuiltinFontSource = source;
    // The kept font came from the previous source and would otherwise hide the new one.
    s_BuiltinDefaultFont = PPtr<Font>();
}

void NotifyFontTextureRebuilt(Font& font)
{
    GetFontScripts().FontTextureRebuilt(font);
}
