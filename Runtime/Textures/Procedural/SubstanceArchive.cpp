/*
 * Stores a private copy of linked graph data under each prototype name and frees the copies with
 * the archive. Callers get pointers into that storage, which they must not free or use after the
 * archive is gone.
 */
#include "Runtime/Textures/Procedural/SubstanceArchive.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstring>

VORNA_IMPLEMENT_OBJECT_CLASS(SubstanceArchive, kConcreteClass)

SubstanceArchive::SubstanceArchive(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

SubstanceArchive::~SubstanceArchive()
{
    for (auto& [name, data] : m_LinkedData)
        FreeWithLabel(data.bytes, MemoryLabel::ProceduralTexture);
}

bool SubstanceArchive::SaveLinkedBinaryData(const std::string& name, const uint8_t* data, size_t size)
{
    // The first copy wins, because pointers to it may already be in use.
    if (m_LinkedData.count(name))
    {
        WarningString("Trying to save linked substance data to a package that already has it");
        return false;
    }
    // Empty data still gets one byte, so a stored entry has a non-null pointer and differs from a
    // missing name, while its recorded size stays 0.
    auto* bytes = static_cast<uint8_t*>(
        AllocateWithLabel(size ? size : 1, 32, MemoryLabel::ProceduralTexture, kAllocateOptionMayFail));
    if (!bytes)
    {
        WarningString("Could not allocate memory for a Substance package linked data");
        return false;
    }
    // The data pointer may be null when the size is 0, and memcpy does not allow that.
    if (size)
        std::memcpy(bytes, data, size);
    m_LinkedData[name] = {bytes, size};
    return true;
}

bool SubstanceArchive::IsLinkedBinaryDataAvailable(const std::string& name) const
{
    return m_LinkedData.count(name) != 0;
}

uint8_t* SubstanceArchive::GetLinkedBinaryData(const std::string& name) const
{
    auto found = m_LinkedData.find(name);
    return found != m_LinkedData.end() ? found->second.bytes : nullptr;
}

size_t SubstanceArchive::GetLinkedBinarySize(const std::string& name) const
{
    auto found = m_LinkedData.find(name);
    return found != m_LinkedData.end() ? found->second.size : 0;
}
