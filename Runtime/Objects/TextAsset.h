#pragma once
// A text read from a serialized file; the base of script and shader assets, which keep their
// source text here. The bytes need not be UTF-8.
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <string>
#include <string_view>

class TextAsset : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(TextAsset, NamedObject, 49)
  public:
    TextAsset(MemoryLabel label, ObjectCreationMode mode);

    // Stores the text. Text that is not UTF-8 keeps only its bytes up to 126 unless keepBytes
    // is set. Always true.
    virtual bool SetScript(std::string_view text, bool keepBytes);
    // SetScript without keeping bytes; shaders parse the text here (false: it is not usable).
    virtual bool SetScriptDefault(std::string_view text);
    // Empty for a plain text asset.
    virtual const std::string& GetPathName() const;

    // Assigns the text unchecked.
    void SetText(std::string_view text) { m_Script.assign(text.data(), text.size()); }
    const std::string& GetScript() const { return m_Script; }

    VORNA_DECLARE_SERIALIZE(TextAsset)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~TextAsset() override;

    std::string m_PathName;
    std::string m_Script;
};

VORNA_DECLARE_CLASS_REGISTRAR(TextAsset)

template <class TransferFunction> void TextAsset::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
        return;
    transfer.Transfer(m_Script, "m_Script", 1);
    transfer.Transfer(m_PathName, "m_PathName", 1);
}
