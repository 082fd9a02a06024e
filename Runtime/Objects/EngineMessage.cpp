/*
 * Keeps the process-wide chain of message records, which grows at the tail as records are
 * constructed. Copies carry the values but stay outside the chain.
 */
#include "Runtime/Objects/EngineMessage.h"

namespace
{
// Constant-initialised, so records of any translation unit may append during static
// initialisation. The list is intrusive: appending allocates nothing.
constinit EngineMessage* gFirstMessage = nullptr;
constinit EngineMessage* gLastMessage = nullptr;
} // namespace

EngineMessage::EngineMessage(const char* inName, int inParameterKind, int inOptions,
                             const char* inManagedParameterTypeName)
    : name(inName), managedParameterTypeName(inManagedParameterTypeName), id(-1),
      parameterKind(inParameterKind), options(inOptions), m_Next(nullptr)
{
    // The first record becomes the head; later ones hang off the old tail, so the order of
    // construction is kept.
    if (gLastMessage != nullptr)
        gLastMessage->m_Next = this;
    else
        gFirstMessage = this;
    gLastMessage = this;
}

EngineMessage::EngineMessage(const EngineMessage& other)
    : name(other.name), managedParameterTypeName(other.managedParameterTypeName), id(other.id),
      parameterKind(other.parameterKind), options(other.options), m_Next(nullptr)
{
}

// `m_Next` is left alone, so a linked record keeps its place and an unlinked one stays unlinked.
EngineMessage& EngineMessage::operator=(const EngineMessage& other)
{
    name = other.name;
    managedParameterTypeName = other.managedParameterTypeName;
    id = other.id;
    parameterKind = other.parameterKind;
    options = other.options;
    return *this;
}

EngineMessage* EngineMessage::GetFirst()
{
    return gFirstMessage;
}
