#pragma once
// Classes of this test binary: a mesh user that records the mesh messages it receives.

#include "Runtime/Core/Containers/ListNode.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/EditorExtension.h"

#include <string>
#include <vector>

class MeshUserTestThing : public EditorExtension
{
    VORNA_DECLARE_OBJECT_CLASS(MeshUserTestThing, EditorExtension, 220)
  public:
    MeshUserTestThing(MemoryLabel label, ObjectCreationMode mode);

    // Registers the handlers of "OnDidModifyMesh", "OnDidModifyMeshBounds" and
    // "OnDidModifyMeshDelete".
    static void InitializeClass();

    // "<message> <datum class ID>" per message received.
    std::vector<std::string> received;
    ListNode<Object> meshNode{this};

  protected:
    ~MeshUserTestThing() override;
};

// The dispatch table frozen as the player does after class initialisation.
void EnsureMeshTestDispatchTable();
