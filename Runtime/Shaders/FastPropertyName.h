#pragma once

// Shader property IDs. Each distinct name gets one 32-bit ID per process: built-in device
// parameters get their value-block index with tag bits (0x40000000 vectors, 0x80000000 matrices,
// 0xC0000000 texture environments), every other name the next number of a counter that is never
// reset. -1 is "no name". Files store the names, never the IDs. Main thread only.

#include <cstdint>
#include <string>

struct FastPropertyName
{
    int index = -1;

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }

    // Sets the ID of the name, registering it when new.
    void Init(const char* name);
    bool IsValid() const { return index != -1; }
    bool IsBuiltin() const { return index != -1 && ((uint32_t)index & 0xC0000000u) != 0; }
    const char* GetName() const { return GetName(index); }

    // The name of an ID, "<noninit>" for -1, for an ID never given out and for a tagged ID whose
    // index is outside its table.
    static const char* GetName(int id);
    static int GetID(const char* name);
    // The ID of the last name in name order whose hash is the given one, or -1.
    static int FindByNameHash(uint32_t hash);
    // Frees the registry and the built-in tables; the counter continues afterwards.
    static void Cleanup();

    // Serialized as the name's text, so saved values find their property again in another run.
    static const char* GetTypeString() { return "FastPropertyName"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        if constexpr (TransferFunction::kIsRemapping)
            return;
        std::string name = IsValid() ? GetName() : "";
        transfer.Transfer(name, "name");
        if constexpr (TransferFunction::kIsReading)
            Init(name.c_str());
    }

    bool operator==(const FastPropertyName& other) const { return index == other.index; }
    bool operator!=(const FastPropertyName& other) const { return index != other.index; }
    bool operator<(const FastPropertyName& other) const { return index < other.index; }
};

// The low 28 bits of the CRC-32 of the name's bytes.
uint32_t ComputePropertyNameHash(const char* name);
