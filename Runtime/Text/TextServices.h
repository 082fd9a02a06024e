#pragma once

// What the text code reads of the rest of the engine: the frame numbers that stamp glyphs and
// cached layouts, the built-in default font ("Arial.ttf", class 128, kept once found), and the
// scripts' notification after a font rebuilt its texture (IFontScripts.h). The frames and the
// font have a settable source so that tools and tests run without a player. Main thread.

class Font;

// The player loop's frame counter (glyph stamps) and the time manager's frame count (layout
// cache stamps).
int GetFontFrameCount();
int GetTextLayoutFrameCount();
typedef int (*TextFrameSource)();
// Null puts the engine's source back.
void SetTextFrameSources(TextFrameSource fontFrames, TextFrameSource layoutFrames);

// The built-in font resource, null while there is none.
Font* GetBuiltinDefaultFont();
typedef Font* (*BuiltinFontSource)();
// Null puts the built-in resources back; the kept font is forgotten either way.
void SetBuiltinFontSource(BuiltinFontSource source);

// Called once after the outermost texture rebuild of a font, for its managed callback.
void NotifyFontTextureRebuilt(Font& font);
