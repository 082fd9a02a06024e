/*
 * Builds the GUI benchmarks' shared font and shaders from files on disk. Installing fills a new
 * script mapper first, then registers the font getter as the built-in font source, so benchmarks
 * calling the getter directly share that one font object.
 */
#include "bench/Mono/GUIBenchResources.h"

#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextServices.h"
#include "Runtime/Textures/Texture2D.h"

#include <string>

namespace
{
Font* MakeBenchFont()
{
    std::string bytes;
    if (!ReadFileToString("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", bytes))
        return nullptr;
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    texture->Reset();
    Font* font = CreateObjectFromCode<Font>();
    font->Reset();
    font->SetConvertCase(Font::kDynamicConvertCase);
    font->SetFontSize(14);
    // Metrics scale with the size of 14: ascent 14 × 0.905 = 12.67, line spacing 14 × 1.15 = 16.1.
    font->SetAscent(14.0f * 0.905f);
    font->SetLineSpacingField(14.0f * 1.15f);
    font->SetFontNamesField({"Liberation Sans"});
    font->SetTexture(texture);
    font->GetFontDataForWriting().assign(bytes.begin(), bytes.end());
    font->FinishLoading(kFinishLoadingFromCode);
    return font;
}

void InstallGUIShaders()
{
    ScriptMapper* mapper = CreateObjectFromCode<ScriptMapper>(MemoryLabel::BaseObject);
    SetManagerInTable(kScriptMapperSlot, mapper);
    for (const char* name : {"Internal-GUITextureClip.shader", "Internal-GUITextureClipText.shader",
                             "Internal-GUITexture.shader", "Internal-GUITextureBlit.shader"})
    {
        std::string text;
        // An unreadable shader file is skipped, leaving the mapper without that entry.
        if (!ReadFileToString(JoinPaths(VORNA_SAMPLE_SHADER_DIR, name), text))
            continue;
        Shader* shader = CreateObjectFromCode<Shader>(MemoryLabel::Shader);
        shader->SetScriptDefault(text);
        // Keyed by the shader object, with the name it reports once its text is set, not the file
        // name.
        mapper->GetShaders().GetObjectToName()[PPtr<Shader>(shader)] = shader->GetName();
    }
    mapper->GetShaders().RebuildNameIndex();
}
} // namespace

Font* GetGUIBenchFont()
{
    // A null result is kept too: a failed font read is not retried.
    static Font* s_Font = MakeBenchFont();
    return s_Font;
}

void InstallGUIBenchResources()
{
    static const bool s_Installed = []
    {
        InstallGUIShaders();
        SetBuiltinFontSource(&GetGUIBenchFont);
        return true;
    }();
    (void)s_Installed;
}
