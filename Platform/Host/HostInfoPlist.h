#pragma once
// The application's Info.plist as the shell reads it: the XML property list "Info.plist" of the
// application folder, its top-level keys with string, integer, boolean and string-array values
// (other values are skipped). A missing file has no keys. Main thread.
#include <map>
#include <string>
#include <vector>

class HostInfoPlist
{
  public:
    // Reads the file, replacing what was read before. A missing file leaves no keys and
    // succeeds; an unreadable, oversized or malformed one leaves no keys and fails with a
    // message naming the file.
    bool Load(const std::string& path, std::string& error);
    // From text, as Load reads the file's; the error names `source`.
    bool Parse(const std::string& text, const std::string& source, std::string& error);
    void Clear() { m_Values.clear(); }

    bool Has(const std::string& key) const { return m_Values.count(key) != 0; }
    // False when the key is absent or holds another kind of value.
    bool GetString(const std::string& key, std::string& out) const;
    bool GetInteger(const std::string& key, long long& out) const;
    bool GetBool(const std::string& key, bool& out) const;
    bool GetStringArray(const std::string& key, std::vector<std::string>& out) const;

  private:
    struct Value
    {
        enum Kind
        {
            kString,
            kInteger,
            kBool,
            kStringArray,
        };
        Kind kind = kString;
        std::string text;
        long long integer = 0;
        bool boolean = false;
        std::vector<std::string> items;
    };
    std::map<std::string, Value> m_Values;
};

// The process's Info.plist (empty until the application controller loads it).
HostInfoPlist& GetHostInfoPlist();
