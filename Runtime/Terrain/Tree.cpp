/*
 * Turns the message sent before rendering into a wind vector on the tree's mesh renderer.
 * InitializeClass registers a static handler for the class, and the handler forwards to
 * OnWillRenderObject on the receiving component.
 */
#include "Runtime/Terrain/Tree.h"

#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Meshes/WindZone.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/FastPropertyName.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Tree, kConcreteClass, &Tree::InitializeClass, nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(Tree)

Tree::Tree(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

Tree::~Tree() = default;

void Tree::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnWillRenderObject, &Tree::OnWillRenderObjectMessage);
}

void Tree::OnWillRenderObjectMessage(Object* receiver, int, MessageData&)
{
    // The cast needs no check because the handler is registered under this class's own ID.
    static_cast<Tree*>(receiver)->OnWillRenderObject();
}

void Tree::OnWillRenderObject()
{
    GameObject* object = GetGameObject();
    if (object == nullptr)
        return;
    // Exactly the mesh renderer: skinned and other renderers get no wind.
    auto* renderer = static_cast<MeshRenderer*>(object->FindComponentOfExactClass(MeshRenderer::kClassID));
    if (renderer == nullptr)
        return;
    Vector4f wind;
    ComputeWindForce(renderer->GetWorldAABB(), wind);
    Vector3f local(wind.x, wind.y, wind.z);
    // Only the direction is turned into the tree's axes; w goes through as computed. Without a
    // transform the world direction is used.
    if (const Transform* transform = object->QueryTransform())
        local = transform->InverseTransformDirection(local);
    static const int windID = FastPropertyName::GetID("_Wind");
    MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    // Clearing drops whatever the block held before, so values do not pile up from one render to
    // the next.
    block.Clear();
    block.AddVector(windID, Vector4f(local.x, local.y, local.z, wind.w));
    // Comes after the vector is added, so that the hash covers the new wind.
    renderer->ComputeCustomPropertiesHash();
}
