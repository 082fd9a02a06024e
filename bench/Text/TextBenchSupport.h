/*
 * Swaps in a recording graphics device and one font folder for the whole process, then builds a
 * font with its texture on top; the destructor takes these down again, the device last. Because
 * the device is global, lifetimes of two instances must not overlap.
 */
#pragma once

// A dynamic Liberation Sans font on the recording device, made for one benchmark.

#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/SystemFonts.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Textures/Texture2D.h"

class TextBenchFont
{
  public:
    explicit TextBenchFont(int size)
    {
        SetGfxDevice(new RecordingGfxDevice());
        SetSystemFontFolders({"/usr/share/fonts/truetype/liberation2"});
        m_Texture = CreateObjectFromCode<Texture2D>();
        m_Texture->Reset();
        font = CreateObjectFromCode<Font>();
        font->Reset();
        font->SetConvertCase(Font::kDynamicConvertCase);
        font->SetFontSize(size);
        // Ascent and line spacing scale with the size: 16 gives 14.48 and 18.4.
        font->SetAscent((float)size * 0.905f);
        font->SetLineSpacingField((float)size * 1.15f);
        font->SetFontNamesField({"Liberation Sans"});
        font->SetTexture(m_Texture);
        font->FinishLoading(kFinishLoadingFromCode);
    }
    ~TextBenchFont()
    {
        // Layout keys hold the font's pointer, so the cache is emptied before the font is deleted.
        TextLayoutCache::Clear();
        DeleteObjectAndUnpersist(font);
        DeleteObjectAndUnpersist(m_Texture);
        SetGfxDevice(nullptr);
    }
    TextBenchFont(const TextBenchFont&) = delete;
    TextBenchFont& operator=(const TextBenchFont&) = delete;

    Font* font;

  private:
    Texture2D* m_Texture;
};
