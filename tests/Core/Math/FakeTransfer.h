#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// A stand-in for the serializers that walks a type's SerializeFields the same way: it records
// every field visited as a path ("m_Curve/data/time"), and either collects the leaf values
// (writing) or hands them back in order (reading). Enough to check field order, names and the
// repairs a type makes after reading, without the serialization library.
template <bool Reading> class FakeTransfer
{
  public:
    static constexpr bool kIsReading = Reading;
    static constexpr bool kIsWriting = !Reading;
    static constexpr bool kIsRemapping = false;
    static constexpr bool kIsTypeTree = false;

    std::vector<std::string> fields;
    std::vector<double> values;
    int version = 0;

    explicit FakeTransfer(std::vector<double> input = {}) : values(std::move(input)) {}

    void SetVersion(int v) { version = v; }
    void Align() { fields.push_back(m_Prefix + "<align>"); }

    template <class T> void Transfer(T& data, const char* name, uint32_t = 0)
    {
        const std::string path = m_Prefix + name;
        if constexpr (std::is_arithmetic_v<T>)
        {
            fields.push_back(path);
            if constexpr (Reading)
                data = T(values[m_Next++]);
            else
                values.push_back(double(data));
        }
        else if constexpr (requires {
                               data.resize(size_t());
                               data.size();
                               data.begin();
                           })
        {
            fields.push_back(path + "[]");
            size_t count = data.size();
            if constexpr (Reading)
                data.resize(count = size_t(values[m_Next++]));
            else
                values.push_back(double(count));
            Nested(path,
                   [&]
                   {
                       for (auto& element : data)
                           Transfer(element, "data");
                   });
        }
        else
        {
            fields.push_back(path + ":" + T::GetTypeString());
            Nested(path, [&] { data.SerializeFields(*this); });
        }
    }

  private:
    template <class F> void Nested(const std::string& path, F f)
    {
        const std::string saved = m_Prefix;
        m_Prefix = path + "/";
        f();
        m_Prefix = saved;
    }

    std::string m_Prefix;
    size_t m_Next = 0;
};

typedef FakeTransfer<false> FakeWriter;
typedef FakeTransfer<true> FakeReader;
