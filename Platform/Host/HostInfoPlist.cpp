/*
 * Reads an XML property list into a map of typed values through libxml2. Load treats a missing
 * file as an empty list and hands the text of an existing one to Parse, which walks the top-level
 * dictionary in key and value pairs. Both clear the map first, and a failed parse clears it again,
 * so a half-read list is never left behind. The getters then look up a key and check its stored
 * kind.
 */
#include "Platform/Host/HostInfoPlist.h"

#include "Runtime/Core/Files/WholeFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/stat.h>

namespace
{
// An application's Info.plist is a few kilobytes.
constexpr size_t kMaxInfoPlistBytes = 1024 * 1024;

bool IsElement(const xmlNode* node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && std::strcmp((const char*)node->name, name) == 0;
}

// The content is a copy allocated by libxml2, so it is freed here once the string holds its own;
// null content gives an empty string.
std::string NodeText(const xmlNode* node)
{
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? (const char*)content : "";
    xmlFree(content);
    return text;
}

// Whitespace and comments between tags are nodes of their own in the tree, so every step to a
// sibling or child has to skip them.
const xmlNode* NextElement(const xmlNode* node)
{
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

bool ParseInteger(const std::string& text, long long& out)
{
    // Without this check an empty text could pass as 0, because strtoll would stop at once on the
    // terminator that the test below accepts.
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Rejects a value out of range, and trailing text: "12x" stops at the x and fails.
    if (errno != 0 || *end != '\0')
        return false;
    out = value;
    return true;
}
} // namespace

bool HostInfoPlist::Load(const std::string& path, std::string& error)
{
    m_Values.clear();
    struct stat info = {};
    // Only a path that does not exist counts as missing; another stat failure goes on to the read
    // below.
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT)
        return true;
    std::string text;
    if (!ReadRegularFile(path, kMaxInfoPlistBytes, text, error))
    {
        error = "'" + path + "' " + error;
        return false;
    }
    return Parse(text, path, error);
}

bool HostInfoPlist::Parse(const std::string& text, const std::string& source, std::string& error)
{
    m_Values.clear();
    // No network and no entity expansion: the file names nothing else to read.
    xmlDoc* document = xmlReadMemory(text.data(), (int)text.size(), source.c_str(), nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // A null document gives a null root and then a null dict, which IsElement accepts, so the one
    // test below covers text that did not parse as well as a wrong structure.
    const xmlNode* root = document ? xmlDocGetRootElement(document) : nullptr;
    const xmlNode* dict = IsElement(root, "plist") ? NextElement(root->children) : nullptr;
    if (!IsElement(dict, "dict"))
    {
        xmlFreeDoc(document);
        error = "'" + source + "' is not a property list with a dictionary";
        return false;
    }
    for (const xmlNode* key = NextElement(dict->children); key; key = NextElement(key->next))
    {
        // A pair is a key element followed by any element; a last key with nothing after it ends
        // here as an error.
        const xmlNode* value = IsElement(key, "key") ? NextElement(key->next) : nullptr;
        if (!value)
        {
            xmlFreeDoc(document);
            m_Values.clear();
            error = "'" + source + "' has a dictionary entry without its key and value";
            return false;
        }
        Value read;
        bool known = true;
        if (IsElement(value, "string"))
            read.text = NodeText(value);
        else if (IsElement(value, "integer"))
        {
            read.kind = Value::kInteger;
            if (!ParseInteger(NodeText(value), read.integer))
            {
                // The message is built before the document is freed, since NodeText still reads
                // its nodes.
                error = "'" + source + "': the key '" + NodeText(key) + "' holds the integer '" +
                        NodeText(value) + "', which is no number";
                xmlFreeDoc(document);
                m_Values.clear();
                return false;
            }
        }
        else if (IsElement(value, "true") || IsElement(value, "false"))
        {
            read.kind = Value::kBool;
            read.boolean = IsElement(value, "true");
        }
        else if (IsElement(value, "array"))
        {
            read.kind = Value::kStringArray;
            // Items that are not strings are left out without an error, so the stored array can be
            // shorter than the one in the file.
            for (const xmlNode* item = NextElement(value->children); item; item = NextElement(item->next))
                if (IsElement(item, "string"))
                    read.items.push_back(NodeText(item));
        }
        else
            known = false;
        // A repeated key keeps its last value of a supported kind.
        if (known)
            m_Values[NodeText(key)] = std::move(read);
        // Moves onto the value, so the loop's own step lands on the next key.
        key = value;
    }
    xmlFreeDoc(document);
    return true;
}

// Kinds are not converted, here or in the getters below: an integer 1 is not read as a boolean. On
// false, out keeps its earlier value, so a caller can put a default in it first.
bool HostInfoPlist::GetString(const std::string& key, std::string& out) const
{
    auto it = m_Values.find(key);
    if (it == m_Values.end() || it->second.kind != Value::kString)
        return false;
    out = it->second.text;
    return true;
}

bool HostInfoPlist::GetInteger(const std::string& key, long long& out) const
{
    auto it = m_Values.find(key);
    if (it == m_Values.end() || it->second.kind != Value::kInteger)
        return false;
    out = it->second.integer;
    return true;
}

bool HostInfoPlist::GetBool(const std::string& key, bool& out) const
{
    auto it = m_Values.find(key);
    if (it == m_Values.end() || it->second.kind != Value::kBool)
        return false;
    out = it->second.boolean;
    return true;
}

bool HostInfoPlist::GetStringArray(const std::string& key, std::vector<std::string>& out) const
{
    auto it = m_Values.find(key);
    if (it == m_Values.end() || it->second.kind != Value::kStringArray)
        return false;
    out = it->second.items;
    return true;
}

HostInfoPlist& GetHostInfoPlist()
{
    static HostInfoPlist s_InfoPlist;
    return s_InfoPlist;
}
