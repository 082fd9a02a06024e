#pragma once

// SharedName: the pointer-sized name handle of game objects and named assets.
//   bit 0 clear: the address of a common name (a process-wide string, never freed here)
//   bit 0 set:   (address of the characters) | 1 of a shared heap copy laid out as
//                [reference count: 32 bits][memory label: 32 bits][characters][NUL]
// The count has a word of its own, so no number of copies can reach the label. Copies of one
// handle may be made and released on different threads (the count changes atomically); a given
// handle is written by one thread at a time.

#include "Runtime/Core/Memory/MemoryLabel.h"

#include <cstdint>

class SharedName
{
  public:
    // Names the common empty string.
    SharedName();
    ~SharedName() { Release(); }
    SharedName(const SharedName& other);
    SharedName& operator=(const SharedName& other);

    // A common name is taken by address; any other text gets a heap copy under the label.
    void Set(const char* text, MemoryLabel label);
    // Shares the other handle's text (one atomic add for a heap copy).
    void Assign(const SharedName& other);
    // Drops this handle's reference; the last one frees the copy under its own label. The word
    // becomes 0 and the handle reads as "" until it is set again.
    void Release();

    const char* GetText() const;

    bool IsCommonName() const { return (m_Word & kOwnedBit) == 0; }
    // The holders of a heap copy; 0 for a common name.
    uint32_t GetReferenceCount() const;
    // The label a heap copy was allocated with.
    MemoryLabel GetCopyLabel() const;

  private:
    static constexpr uintptr_t kOwnedBit = 1;
    struct Header;
    Header* GetHeader() const;

    uintptr_t m_Word;
};

static_assert(sizeof(SharedName) == sizeof(void*), "a name is one pointer-sized word");

// The common names, "" and "TextMesh": created by a start-up initializer, freed by its cleanup.
// Null when the text is not one of them (exact byte-wise match).
const char* FindCommonName(const char* text);
