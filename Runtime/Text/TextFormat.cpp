#include "Runtime/Text/TextFormat.h"

void TextFormatStack::Apply(const TextFormatChange& change)
{
    if (change.flags & kFormatClosing)
    {
        // Unbalanced markup never reaches here (the parser drops it); keep the base format anyway.
        if (m_Formats.size() > 1)
            m_Formats.pop_back();
        return;
    }
    TextFormat format = m_Formats.back();
    if (change.flags & kFormatBold)
        format.style |= kFontStyleBold;
    if (change.flags & kFormatItalic)
        format.style |= kFontStyleItalic;
    if (change.flags & kFormatColor)
        format.color = change.color;
    if (change.flags & kFormatSize)
        format.size = change.size;
    if (change.flags & kFormatMaterial)
        format.material = change.material;
    m_Formats.push_back(format);
}
