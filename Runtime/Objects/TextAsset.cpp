/*
 * Keeps the asset's text, filtering it only when it is not valid UTF-8 and the caller did not ask
 * to keep the bytes.
 */
#include "Runtime/Objects/TextAsset.h"

#include "Runtime/Core/Strings/UTF8.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(TextAsset, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(TextAsset)

TextAsset::TextAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

TextAsset::~TextAsset() = default;

bool TextAsset::SetScript(std::string_view text, bool keepBytes)
{
    if (keepBytes || IsValidUtf8(text))
    {
        SetText(text);
        return true;
    }
    m_Script.clear();
    for (char byte : text)
    {
        // The cast matters where char is signed: byte 233 would compare as -23 and slip past the
        // limit of 126.
        if (static_cast<unsigned char>(byte) <= 126)
            m_Script += byte;
    }
    return true;
}

bool TextAsset::SetScriptDefault(std::string_view text)
{
    return SetScript(text, false);
}

const std::string& TextAsset::GetPathName() const
{
    static const std::string s_Empty;
    return s_Empty;
}
