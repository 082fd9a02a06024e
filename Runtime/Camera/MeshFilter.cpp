/*
 * Passes the filter's mesh on to the mesh renderer and particle emitter of the same game object.
 * SetSharedMesh pushes it unconditionally, while loading and the component-added message go
 * through AssignMeshToRenderer, which pushes only on a difference. Between them, the order in
 * which filter and renderer appear doesn't matter.
 */
#include "Runtime/Camera/MeshFilter.h"

#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Modules/IParticles.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(MeshFilter, kConcreteClass, &MeshFilter::InitializeClass, nullptr,
                                            nullptr)
VORNA_IMPLEMENT_SERIALIZE(MeshFilter)

namespace
{
MeshRenderer* FindMeshRendererOf(const MeshFilter& filter)
{
    // The exact class match also makes the cast below valid. A filter without a game object finds
    // nothing.
    const GameObject* gameObject = filter.GetGameObject();
    // Exactly the mesh renderer class: derived renderers take their mesh elsewhere.
    return gameObject != nullptr
               ? static_cast<MeshRenderer*>(gameObject->FindComponentOfExactClass(MeshRenderer::kClassID))
               : nullptr;
}
} // namespace

MeshFilter::MeshFilter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

MeshFilter::~MeshFilter() = default;

void MeshFilter::InitializeClass()
{
    // Data saved under the older field and type names still loads into m_Mesh.
    RegisterRenamedField("MeshFilter", "m_LodMesh", "m_Mesh");
    RegisterTypeNameConversion("PPtr<LodMesh>", "PPtr<Mesh>");
    // Without this handler, a renderer added after the filter was loaded would not get the mesh
    // until the next SetSharedMesh.
    RegisterEngineMessageHandler(kClassID, kOnDidAddComponent, &MeshFilter::OnDidAddComponentMessage,
                                 kComponentClassID);
}

void MeshFilter::OnDidAddComponentMessage(Object* receiver, int, MessageData&)
{
    static_cast<MeshFilter*>(receiver)->AssignMeshToRenderer();
}

void MeshFilter::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    AssignMeshToRenderer();
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh)
{
    // Stored first, since both hand-overs below read m_Mesh. A null reference is passed on as
    // well, which clears the renderer's mesh.
    m_Mesh = mesh;
    if (MeshRenderer* renderer = FindMeshRendererOf(*this))
        renderer->SetSharedMesh(m_Mesh);
    if (GetGameObject() != nullptr)
        GetParticles().HandMeshToEmitter(GetGameObject()->GetInstanceID(), m_Mesh.GetInstanceID());
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* instance = InstantiateMesh(m_Mesh.Dereference(), *this);
    // A differing ID means that a new mesh was made; it has to be stored and handed on, or the
    // renderer would go on drawing the shared one. When the filter already owns its mesh, nothing
    // is pushed.
    if (instance != nullptr && instance->GetInstanceID() != m_Mesh.GetInstanceID())
        SetSharedMesh(PPtr<Mesh>(instance));
    return instance;
}

void MeshFilter::AssignMeshToRenderer()
{
    const GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    MeshRenderer* renderer = FindMeshRendererOf(*this);
    if (renderer != nullptr && renderer->GetSharedMeshPPtr().GetInstanceID() != m_Mesh.GetInstanceID())
        renderer->SetSharedMesh(m_Mesh);
    // Filled in by GetEmitterMesh and compared only if that call succeeds, so a game object for
    // which it fails is left alone.
    int emitterMesh = 0;
    if (GetParticles().GetEmitterMesh(gameObject->GetInstanceID(), emitterMesh) &&
        emitterMesh != m_Mesh.GetInstanceID())
        GetParticles().HandMeshToEmitter(gameObject->GetInstanceID(), m_Mesh.GetInstanceID());
}
