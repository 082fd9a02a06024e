#pragma once

// What immediate-mode drawing needs besides the style: the blit, blend and clip-text materials of
// the built-in GUI shaders, the 16 x 16 clip texture that masks everything outside the current
// clip rect, the font styles fall back on and the built-in skin. Each is made or looked up on
// first use and kept for the process; the font and the skin are kept as instance IDs and looked
// up again when they no longer resolve. Main thread, not locked.

class Font;
class Material;
class Object;
class Texture2D;

// Makes the clip texture once (alpha 255 inside, a transparent one-texel frame, point filtered
// and clamped) and publishes it as the global shader texture _GUIClipTexture, whose coordinates
// come from the built-in matrix _GUIClipTextureMatrix through eye-linear generation.
void InitializeGUIClipTexture();
// Null before the first InitializeGUIClipTexture.
Texture2D* GetGUIClipTexture();

// Null while the shader is missing ("Internal-GUITextureBlit.shader", "Internal-GUITextureClip
// .shader", "Internal-GUITextureClipText.shader" among the built-in resources, or their
// "Hidden/…" names through the script mapper); each creation also makes the clip texture.
Material* GetGUIBlitMaterial();
Material* GetGUIBlendMaterial();
Material* GetGUIClipTextMaterial();

// The built-in "Arial.ttf"; logs "Couldn't load default font or font material!" when missing.
Font* GetBuiltinFont();
// Slot 0 is the built-in "GameSkin/GameSkin.guiskin" (looked up again while it does not
// resolve); slots 1 and 2 stay empty; other indices give null.
Object* GetBuiltinSkin(int index);
Object* GetDefaultSkin();
