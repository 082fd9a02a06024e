/*
 * Records the mesh messages that reach a test object. Class initialisation registers one shared
 * handler for three messages, and the handler appends a line of text to the receiver's list for
 * each delivery. A test has to have the dispatch table built before it expects messages to arrive.
 */
#include "tests/Meshes/MeshTestClasses.h"

#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(MeshUserTestThing, kConcreteClass,
                                            &MeshUserTestThing::InitializeClass, nullptr, nullptr)

MeshUserTestThing::MeshUserTestThing(MemoryLabel label, ObjectCreationMode mode)
    : EditorExtension(label, mode)
{
}
MeshUserTestThing::~MeshUserTestThing() = default;

namespace
{
void RecordMeshUserMessage(Object* receiver, int messageID, MessageData& data)
{
    // The handler is registered under this class's ID only, which is what makes the unchecked cast
    // valid.
    auto* thing = static_cast<MeshUserTestThing*>(receiver);
    thing->received.push_back(std::string(GetMessageDispatchTable()->GetMessageName(messageID)) + " " +
                              std::to_string(data.type));
}
} // namespace

void MeshUserTestThing::InitializeClass()
{
    // The mesh sends its messages with itself as the datum, an object of class 43.
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMesh, &RecordMeshUserMessage);
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMeshBounds, &RecordMeshUserMessage);
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMeshDelete, &RecordMeshUserMessage);
}

void EnsureMeshTestDispatchTable()
{
    CreateMessageDispatchTable();
    // Several tests may call this in one process; the check keeps the table from being built
    // twice.
    if (!GetMessageDispatchTable()->IsBuilt())
        BuildMessageDispatchTable();
}
