/*
 * Holds a name in one word that is either the address of a common string or a tagged pointer to a
 * reference-counted heap copy. Set looks the text up among the common names first and allocates
 * only when none matches; Assign shares an existing copy, and Release gives a reference back,
 * freeing the block with the last one. The common table is built and torn down through the
 * start-up registration, and a static empty string stands in while there is no table.
 */
#include "Runtime/Objects/SharedName.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"

#include <atomic>
#include <cstring>
#include <new>

struct SharedName::Header
{
    std::atomic<uint32_t> count;
    uint32_t label;
};
static_assert(sizeof(std::atomic<uint32_t>) == 4, "the count is a plain 32-bit word");

namespace
{
constexpr const char* kCommonNames[] = {"", "TextMesh"};

dynamic_array<char*>* s_CommonNames = nullptr;

// Handles made before start-up (or after cleanup) name this one instead of the table's entry.
// Aligned so its address never carries the owned bit: a lone byte may sit at an odd address.
alignas(2) constexpr char kEmptyName[] = "";

void CreateCommonNames()
{
    if (s_CommonNames)
        return;
    void* memory = AllocateWithLabel(sizeof(dynamic_array<char*>), 16, MemoryLabel::String);
    if (!memory)
        throw std::bad_alloc();
    s_CommonNames = new (memory) dynamic_array<char*>(MemoryLabel::String);
    for (const char* name : kCommonNames)
    {
        const size_t size = std::strlen(name) + 1;
        // The 16-byte alignment keeps bit 0 of the address clear, so a handle naming this string
        // never looks owned.
        char* copy = static_cast<char*>(AllocateWithLabel(size, 16, MemoryLabel::StaticString));
        if (!copy)
            throw std::bad_alloc();
        std::memcpy(copy, name, size);
        s_CommonNames->push_back(copy);
    }
}

void DestroyCommonNames()
{
    if (!s_CommonNames)
        return;
    for (char* name : *s_CommonNames)
        FreeWithLabel(name, MemoryLabel::StaticString);
    s_CommonNames->~dynamic_array<char*>();
    FreeWithLabel(s_CommonNames, MemoryLabel::String);
    s_CommonNames = nullptr;
}

const bool s_SharedNameRegistered =
    (RegisterInitAndCleanup(&CreateCommonNames, &DestroyCommonNames, 0), true);

const char* EmptyCommonName()
{
    return s_CommonNames && !s_CommonNames->empty() ? (*s_CommonNames)[0] : kEmptyName;
}
} // namespace

const char* FindCommonName(const char* text)
{
    if (!text)
        return nullptr;
    // Without the table only the empty text has a common form; "TextMesh" set at that time gets a
    // heap copy like other text.
    if (!s_CommonNames)
        return text[0] == '\0' ? kEmptyName : nullptr;
    for (const char* name : *s_CommonNames)
        if (std::strcmp(name, text) == 0)
            return name;
    return nullptr;
}

SharedName::SharedName() : m_Word(reinterpret_cast<uintptr_t>(EmptyCommonName())) {}

SharedName::SharedName(const SharedName& other) : m_Word(0)
{
    Assign(other);
}

SharedName& SharedName::operator=(const SharedName& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

SharedName::Header* SharedName::GetHeader() const
{
    // Masks off the owned bit, then steps back over the 8 header bytes. Call this only when the
    // owned bit is set, since a common name has no header in front of it.
    return reinterpret_cast<Header*>((m_Word & ~kOwnedBit) - sizeof(Header));
}

void SharedName::Set(const char* text, MemoryLabel label)
{
    if (!text)
        text = "";
    // Copy first: the text may be this handle's own.
    const char* common = FindCommonName(text);
    if (common)
    {
        Release();
        m_Word = reinterpret_cast<uintptr_t>(common);
        return;
    }
    const size_t length = std::strlen(text);
    // For "Player" this asks for 8 + 6 + 1 = 15 bytes. With 16-byte alignment the characters start
    // 8 bytes in, at an even address, which leaves bit 0 free for the owned bit.
    void* block = AllocateWithLabel(sizeof(Header) + length + 1, 16, label);
    if (!block)
        throw std::bad_alloc();
    Header* header = new (block) Header{{1u}, (uint32_t)label};
    char* characters = reinterpret_cast<char*>(header + 1);
    std::memcpy(characters, text, length);
    characters[length] = '\0';
    Release();
    m_Word = reinterpret_cast<uintptr_t>(characters) | kOwnedBit;
}

void SharedName::Assign(const SharedName& other)
{
    if (this == &other)
        return;
    // Take the reference first, so releasing our own (possibly the same) copy cannot free it.
    const uintptr_t word = other.m_Word;
    if (word & kOwnedBit)
        other.GetHeader()->count.fetch_add(1, std::memory_order_acq_rel);
    Release();
    m_Word = word;
}

void SharedName::Release()
{
    if (m_Word & kOwnedBit)
    {
        Header* header = GetHeader();
        // fetch_sub returns the count before the subtraction, so 1 means this was the last holder.
        // The label is read before the header is destroyed because freeing the block needs it.
        if (header->count.fetch_sub(1, std::memory_order_acq_rel) == 1)
        {
            const MemoryLabel label = (MemoryLabel)header->label;
            header->~Header();
            FreeWithLabel(header, label);
        }
    }
    m_Word = 0;
}

const char* SharedName::GetText() const
{
    const char* text = reinterpret_cast<const char*>(m_Word & ~kOwnedBit);
    return text ? text : kEmptyName;
}

uint32_t SharedName::GetReferenceCount() const
{
    return (m_Word & kOwnedBit) ? GetHeader()->count.load(std::memory_order_acquire) : 0;
}

MemoryLabel SharedName::GetCopyLabel() const
{
    return (m_Word & kOwnedBit) ? (MemoryLabel)GetHeader()->label : MemoryLabel::Default;
}
