/*
 * Scans the whole text for the keyword and collects the quoted value of each constant it can
 * follow through to an opening quote. It is a plain text search, not a parse; a match without a
 * name, an equals sign and a quote in that order is passed over without an error.
 */
#include "Tools/SpriteTool/Sheet/NameFile.h"

#include "Runtime/Core/Files/WholeFile.h"

#include <cctype>

namespace
{
size_t SkipSpace(const std::string& text, size_t at)
{
    while (at < text.size() && std::isspace((unsigned char)text[at]))
        ++at;
    return at;
}
} // namespace

bool ReadNameFile(const std::string& path, std::set<std::string>& names, std::string& error)
{
    std::string text;
    if (!ReadFileToString(path, text))
    {
        error = "cannot read the names file " + path;
        return false;
    }
    static const std::string kKeyword = "const string ";
    for (size_t at = text.find(kKeyword); at != std::string::npos; at = text.find(kKeyword, at + 1))
    {
        size_t i = SkipSpace(text, at + kKeyword.size());
        while (i < text.size() && (std::isalnum((unsigned char)text[i]) || text[i] == '_'))
            ++i;
        i = SkipSpace(text, i);
        if (i >= text.size() || text[i] != '=')
            continue;
        i = SkipSpace(text, i + 1);
        if (i >= text.size() || text[i] != '"')
            continue;
        std::string value;
        for (++i; i < text.size() && text[i] != '"'; ++i)
        {
            // The backslash is dropped and the character after it kept, so an escaped quote does
            // not end the value.
            if (text[i] == '\\' && i + 1 < text.size())
                ++i;
            value += text[i];
        }
        names.insert(value);
    }
    return true;
}
