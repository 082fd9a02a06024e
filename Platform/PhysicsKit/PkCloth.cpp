// Cloth: the scene's dynamics world that steps it, making and releasing cloth, its settings and
// attachments. The step itself (constraints, self-collision, tearing, sleep, the receive buffers)
// is in PkClothStep.cpp.
#include "Platform/PhysicsKit/Internal/PkClothImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletSoftBody/btSoftBodyInternals.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Bullet scales a cloth's friction by the friction of the collision object it touches; the kit's
// bodies keep Bullet's default (their contacts take the materials' friction instead).
constexpr float kPkBodyFriction = 0.5f;
// The inner pressure at the rest volume per unit of the pressure setting and of density.
constexpr float kPkClothPressureScale = 100.0f;
// How much heavier a held particle is than its share of the cloth.
constexpr float kPkHeldMassFactor = 100.0f;

// Steps the scene's cloth inside each substep: predicted with the bodies, solved after them.
class PkDynamicsWorld final : public btDiscreteDynamicsWorld
{
  public:
    PkDynamicsWorld(PkSceneImpl& scene, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                    btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), m_Scene(scene)
    {
    }

  protected:
    // The base step calls this before it looks for contacts, so by the time collision detection
    // runs the cloth is already at its predicted place, beside the predicted bodies.
    void predictUnconstraintMotion(btScalar dt) override
    {
        btDiscreteDynamicsWorld::predictUnconstraintMotion(dt);
        m_Scene.PredictCloths(dt);
    }
    // The base call runs the bodies' whole substep, the override above included, and the cloth is
    // solved after it returns. Solving first would work against body positions that the substep
    // has yet to change.
    void internalSingleStepSimulation(btScalar dt) override
    {
        btDiscreteDynamicsWorld::internalSingleStepSimulation(dt);
        m_Scene.SolveCloths(dt);
    }

  private:
    // Held by reference, so the scene has to outlive this world.
    PkSceneImpl& m_Scene;
};

// A NaN fails both comparisons, so the setters that use this refuse it without a test of its own.
bool PkInUnit(float value)
{
    return value >= 0.0f && value <= 1.0f;
}

// The comparison turns away NaN and negatives; isfinite is there for +infinity, which would pass
// it.
bool PkNotNegative(float value)
{
    return value >= 0.0f && std::isfinite(value);
}
} // namespace

// The world comes from a plain new and nothing here keeps it, so the caller owns it. It calls back
// into the scene in every substep.
btDiscreteDynamicsWorld* PkMakeDynamicsWorld(PkSceneImpl& scene, btDispatcher* dispatcher,
                                             btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                                             btCollisionConfiguration* configuration)
{
    return new PkDynamicsWorld(scene, dispatcher, broadphase, solver, configuration);
}

btDefaultCollisionConfiguration* PkMakeCollisionConfiguration()
{
    // Adds the soft-against-rigid algorithms to Bullet's default set. With the plain default
    // configuration, a cloth overlapping a body would get no contacts.
    return new btSoftBodyRigidBodyCollisionConfiguration();
}

// The first argument must be a soft body's shape, since it is cast unchecked to reach the body
// behind it. If either side is not one of the kit's objects the answer is true, so this filter
// refuses pairs it knows and no others.
bool PkClothMayMeetShape(const btCollisionShape* clothShape, const btCollisionShape* other)
{
    const PkClothImpl* cloth =
        PkClothOfObject(static_cast<const btSoftBodyCollisionShape*>(clothShape)->m_body);
    const PkShapeImpl* shape = PkShapeOfBtShape(other);
    if (cloth == nullptr || shape == nullptr)
        return true;
    // A shape that is not solid never meets cloth, whatever the layers say. For a solid one the
    // scene's layer table decides between the two groups.
    return shape->IsSolid() &&
           shape->GetActorImpl().GetSceneImpl().LayersCollide(cloth->GetGroup(), shape->getGroup());
}

// ---- The scene's cloth -------------------------------------------------------------------------

PkCloth* PkSceneImpl::createCloth(const PkClothDesc& desc)
{
    // The mesh first: the description's check reads it.
    if (desc.clothMesh != nullptr && !m_Sdk->OwnsClothMesh(desc.clothMesh))
    {
        PK_REPORT_INVALID("createCloth: the cloth mesh is not a live mesh of this SDK.");
        return nullptr;
    }
    // A null mesh gets past the ownership test above and is left to this check; the constructor
    // uses the mesh without testing it.
    if (!desc.IsValid())
    {
        PK_REPORT_INVALID("createCloth: the cloth description is invalid.");
        return nullptr;
    }
    // Made with the first cloth, so a scene without cloth has none. It must exist before the
    // constructor runs, which takes the address of its info and solver for the Bullet body.
    if (m_ClothSystem == nullptr)
    {
        m_ClothSystem = PkNew<PkClothSystem>();
        btSoftBodyWorldInfo& info = m_ClothSystem->info;
        info.m_broadphase = m_Broadphase.get();
        info.m_dispatcher = m_Dispatcher.get();
        // Each cloth adds its own gravity, or none.
        info.m_gravity = btVector3(0, 0, 0);
        // Bullet's lift and drag scale with the air density, so 0 turns them off.
        info.air_density = 0;
        info.m_sparsesdf.Initialize();
    }
    PkClothImpl* cloth = PkNew<PkClothImpl>(*this, desc);
    m_Cloths.push_back(cloth);
    return cloth;
}

void PkSceneImpl::releaseCloth(PkCloth& cloth)
{
    // Searched by address before anything is read through the pointer, so a cloth of another scene
    // ends in the report below.
    auto it = std::find(m_Cloths.begin(), m_Cloths.end(), static_cast<PkClothImpl*>(&cloth));
    if (it == m_Cloths.end())
    {
        PK_REPORT_INVALID("releaseCloth: the cloth is not in this scene.");
        return;
    }
    PkClothImpl* impl = *it;
    // Taken off the list before it is deleted, so the loops over m_Cloths never meet a dead cloth.
    // The destructor takes the body out of the world.
    m_Cloths.erase(it);
    PkDelete(impl);
}

// Attachments hold plain shape pointers, so this has to run before the shape is destroyed;
// otherwise they would go on pointing at it.
void PkSceneImpl::ReleaseClothAttachments(const PkShapeImpl& shape)
{
    for (PkClothImpl* cloth : m_Cloths)
        cloth->ReleaseAttachments(shape);
}

void PkSceneImpl::ForgetBtShape(btCollisionShape* shape)
{
    // The distance cache files its cells under the shape's address. If they stayed, a later shape
    // allocated at the same address could be given the old one's distances. With no cloth system
    // there is no cache to clear.
    if (m_ClothSystem != nullptr && shape != nullptr)
        m_ClothSystem->info.m_sparsesdf.RemoveReferences(shape);
}

void PkSceneImpl::PredictCloths(float dt)
{
    for (PkClothImpl* cloth : m_Cloths)
        cloth->Predict(dt, m_Gravity);
}

void PkSceneImpl::SolveCloths(float dt)
{
    // Also covers a scene that never had a cloth, where m_ClothSystem is still null and the last
    // line would dereference it.
    if (m_Cloths.empty())
        return;
    for (PkClothImpl* cloth : m_Cloths)
        cloth->Solve(dt);
    // The cache is shared by the scene's cloths, so it is aged once per substep, after the last of
    // them has used it. Cells not looked up for a long while are dropped, which keeps it from
    // growing as shapes move about.
    m_ClothSystem->info.m_sparsesdf.GarbageCollect();
}

// Cloths go before the system, because each Bullet body points at the system's info and solver.
// The world must still exist, as each cloth's destructor removes its body from it. Clearing the
// pointer lets createCloth make a new system later.
void PkSceneImpl::DestroyCloths()
{
    for (PkClothImpl* cloth : m_Cloths)
        PkDelete(cloth);
    m_Cloths.clear();
    PkDelete(m_ClothSystem);
    m_ClothSystem = nullptr;
}

// ---- Making a cloth ----------------------------------------------------------------------------

PkClothImpl::PkClothImpl(PkSceneImpl& scene, const PkClothDesc& desc)
    : m_Scene(&scene), m_Mesh(static_cast<PkClothMeshImpl*>(desc.clothMesh)), m_Flags(desc.flags),
      m_Thickness(desc.thickness), m_SelfCollisionThickness(desc.selfCollisionThickness),
      m_Density(desc.density), m_BendingStiffness(desc.bendingStiffness),
      m_StretchingStiffness(desc.stretchingStiffness), m_Damping(desc.dampingCoefficient),
      m_Friction(desc.friction), m_Pressure(desc.pressure), m_TearFactor(desc.tearFactor),
      m_CollisionResponse(desc.collisionResponseCoefficient),
      m_AttachmentTearFactor(desc.attachmentTearFactor),
      m_AttachmentResponse(desc.attachmentResponseCoefficient), m_WakeUpCounter(desc.wakeUpCounter),
      m_Group(desc.collisionGroup), m_UserData(desc.userData), m_Receive(desc.meshData),
      m_WakeCounter(desc.wakeUpCounter)
{
    // Paired with ReleaseMeshUser in the destructor; the count tells the SDK that the mesh is
    // still in use.
    m_Mesh->AddUser();
    // A negative velocity in the description asks for the SDK's default. That parameter is stored
    // squared, hence the root: 0.04 gives a velocity of 0.2.
    m_SleepVelocity =
        desc.sleepLinearVelocity >= 0.0f
            ? desc.sleepLinearVelocity
            : std::sqrt(std::max(0.0f, m_Scene->GetSdk().getParameter(kPkDefaultSleepLinVelSquared)));
    const uint32_t vertexCount = m_Mesh->getVertexCount();
    // Particles made by tearing need room in every buffer the cloth writes.
    m_MaxParticles = vertexCount;
    // The smallest buffer sets the limit, but never below the mesh itself. With 100 vertices, room
    // for 150 positions and for 120 parent indices, the limit is 120 (if the kit's maximum is no
    // lower); with room for 80 positions it is 100, which leaves nothing for tearing.
    if (m_Mesh->isTearable())
    {
        uint32_t room = kPkMaxClothVertices;
        if (m_Receive.positions != nullptr || m_Receive.normals != nullptr)
            room = std::min(room, m_Receive.maxVertices);
        if (m_Receive.parentIndices != nullptr)
            room = std::min(room, m_Receive.maxParentIndices);
        m_MaxParticles = std::max(vertexCount, room);
    }

    PkClothSystem& system = *m_Scene->GetClothSystem();
    m_Body = new btSoftBody(&system.info);
    m_Body->setSoftBodySolver(&system.solver);
    m_Body->setUserPointer(this);
    m_Body->setUserIndex(kPkObjectCloth);
    // Cloth forms no simulation island with the bodies it overlaps: their sleep is their own.
    m_Body->setCollisionFlags(m_Body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Nodes never move in memory: links and faces point at them.
    m_Body->m_nodes.reserve((int)m_MaxParticles);
    // The first material is every node's and the stretching links'; bending links have their own.
    m_StretchMaterial = m_Body->m_materials.size() > 0 ? m_Body->m_materials[0] : m_Body->appendMaterial();
    m_BendMaterial = m_Body->appendMaterial();
    // Starting values; the linear stiffness of both is replaced from the settings in
    // UpdateLinkConstants.
    for (btSoftBody::Material* material : {m_StretchMaterial, m_BendMaterial})
    {
        material->m_kLST = material->m_kAST = material->m_kVST = 1.0f;
        material->m_flags = btSoftBody::fMaterial::Default;
    }
    const btTransform pose = PkToBt(desc.globalPose);
    const Vector3f* vertices = m_Mesh->getVertices();
    m_RestPositions.reserve(m_MaxParticles);
    m_Parents.reserve(m_MaxParticles);
    // Rest positions are the mesh's vertices in the starting pose, and every rest length and area
    // is measured from them. The mass of 1 is a placeholder until UpdateMasses. A particle of the
    // mesh is its own parent.
    for (uint32_t i = 0; i < vertexCount; ++i)
    {
        const btVector3 x = pose * PkToBt(vertices[i]);
        m_Body->appendNode(x, 1.0f);
        m_RestPositions.push_back(x);
        m_Parents.push_back(i);
    }
    const uint32_t* triangles = m_Mesh->getTriangles();
    m_Triangles.assign(triangles, triangles + m_Mesh->getTriangleCount() * 3);
    m_FaceOfTriangle.assign(m_Mesh->getTriangleCount(), -1);
    for (uint32_t t = 0; t < m_Mesh->getTriangleCount(); ++t)
    {
        const uint32_t a = m_Triangles[t * 3], b = m_Triangles[t * 3 + 1], c = m_Triangles[t * 3 + 2];
        // A triangle that repeats a corner has no area and gets no face. Its entry stays -1, so
        // m_Triangles keeps the mesh's order while face numbers may lag behind: if triangle 0 is
        // (4, 4, 7), triangle 1 gets face 0. Links and masses skip the -1 entries.
        if (a == b || b == c || c == a)
            continue;
        m_FaceOfTriangle[t] = m_Body->m_faces.size();
        m_Body->appendFace((int)a, (int)b, (int)c, m_StretchMaterial);
    }

    btSoftBody::Config& config = m_Body->m_cfg;
    config.piterations = (int)desc.solverIterations;
    // Bullet multiplies this by the body's friction, so dividing first makes the product the
    // setting: 0.4 / 0.5 = 0.8, and 0.8 * 0.5 = 0.4 at the contact.
    config.kDF = m_Friction / kPkBodyFriction;
    // Bullet's contacts stop the approach and give friction; depth is taken out by the kit's own
    // projection (PkClothImpl::ProjectContacts), as Bullet's would push a resting particle off
    // the shape by twice its approach. Attachments are the kit's own too (PkClothImpl::Hold):
    // Bullet's anchors hold softly and rock a held particle about its place.
    config.kCHR = 0.0f;
    config.kKHR = 0.0f;
    config.kDP = (m_Flags & kPkClothDamping) != 0 ? m_Damping : 0.0f;
    // Links first, then contacts: each iteration ends with the cloth out of the shapes.
    config.m_psequence.resize(0);
    config.m_psequence.push_back(btSoftBody::ePSolver::Linear);
    config.m_psequence.push_back(btSoftBody::ePSolver::RContacts);
    // The order matters. BuildLinks needs the faces and finds the mean edge length that
    // UpdateMargin uses. UpdateMasses then replaces the placeholder masses and refreshes the link
    // constants that depend on them. UpdatePressure reads the rest volume.
    BuildLinks();
    UpdateMasses();
    UpdateMargin();
    // The sign of the volume follows the winding of the triangles, so it is dropped. A flat sheet
    // comes out at about 0 and so gets little or no pressure.
    m_RestVolume = std::fabs(m_Body->getVolume());
    UpdatePressure();
    // The world reads the body's box when the object is added, so the bounds must be up to date
    // first.
    m_Body->updateBounds();
    m_Scene->GetWorld().addCollisionObject(m_Body);
}

PkClothImpl::~PkClothImpl()
{
    // The world keeps a plain pointer to the body, so it must let go before the delete.
    m_Scene->GetWorld().removeCollisionObject(m_Body);
    delete m_Body;
    // With no SDK left there is no user count to give back.
    if (PkSdkImpl* sdk = PkGetSdkImpl())
        sdk->ReleaseMeshUser(m_Mesh);
}

// Rebuilds edges, bending pairs and links from the triangles, so it can run again when bending is
// turned on or off. For triangles (0, 1, 2) and (2, 1, 3) it finds five edges, with 1-2 shared,
// and one bending pair, 0-3.
void PkClothImpl::BuildLinks()
{
    // Each triangle edge once, with the corner across from it; an edge two triangles share also
    // gives the bending pair of their far corners.
    struct Corner
    {
        uint64_t edge;
        uint32_t opposite;
        bool operator<(const Corner& other) const
        {
            // Sorting by edge puts the corners of a shared edge side by side; the second key makes
            // the order of each pair the same on every run.
            return edge != other.edge ? edge < other.edge : opposite < other.opposite;
        }
    };
    PkVector<Corner> corners;
    corners.reserve(m_Triangles.size());
    for (size_t t = 0; t + 2 < m_Triangles.size(); t += 3)
    {
        if (m_FaceOfTriangle[t / 3] < 0)
            continue;
        for (int k = 0; k < 3; ++k)
        {
            const uint32_t a = m_Triangles[t + k], b = m_Triangles[t + (k + 1) % 3];
            // The smaller index goes in the high half, so an edge gets the same key whichever way
            // a triangle runs along it: 7-3 and 3-7 both give 3 high and 7 low.
            const uint64_t edge = ((uint64_t)std::min(a, b) << 32) | std::max(a, b);
            corners.push_back(Corner{edge, m_Triangles[t + (k + 2) % 3]});
        }
    }
    std::sort(corners.begin(), corners.end());
    m_Edges.clear();
    m_BendPairs.clear();
    for (size_t i = 0; i < corners.size();)
    {
        size_t end = i + 1;
        while (end < corners.size() && corners[end].edge == corners[i].edge)
            ++end;
        m_Edges.push_back(Edge{(uint32_t)(corners[i].edge >> 32), (uint32_t)corners[i].edge});
        // A border edge has one corner and gives no pair, nor does an edge shared by three or more
        // triangles, where no two corners belong together. Equal corners mean the same triangle
        // twice, and a link from a particle to itself would have no length.
        if (end - i == 2 && corners[i].opposite != corners[i + 1].opposite)
            m_BendPairs.push_back(Edge{corners[i].opposite, corners[i + 1].opposite});
        i = end;
    }
    m_Body->m_links.resize(0);
    double total = 0.0;
    // Edges are unique by now, so Bullet's search for an existing link is switched off. Stretching
    // links go in first, so link e is edge e and the bending links follow.
    for (const Edge& edge : m_Edges)
    {
        m_Body->appendLink((int)edge.a, (int)edge.b, m_StretchMaterial, false);
        total += (m_RestPositions[edge.a] - m_RestPositions[edge.b]).length();
    }
    m_MeanEdgeLength = m_Edges.empty() ? 0.0f : (float)(total / (double)m_Edges.size());
    if ((m_Flags & kPkClothBending) != 0 && m_BendingStiffness > 0.0f)
        for (const Edge& pair : m_BendPairs)
            m_Body->appendLink((int)pair.a, (int)pair.b, m_BendMaterial, false);
    // Each particle's edges, for the attachments' tear test.
    m_EdgesOfParticle.assign((size_t)m_Body->m_nodes.size() + 1, 0);
    // Counts are stored one place ahead, so that the running sum below turns them into start
    // offsets.
    for (const Edge& edge : m_Edges)
    {
        ++m_EdgesOfParticle[edge.a + 1];
        ++m_EdgesOfParticle[edge.b + 1];
    }
    // Afterwards the edges of particle i are the entries of m_ParticleEdges from
    // m_EdgesOfParticle[i] up to, not including, m_EdgesOfParticle[i + 1]. In the two-triangle
    // example the particles have 2, 3, 3 and 2 edges, so the offsets are 0, 2, 5, 8, 10.
    for (size_t i = 1; i < m_EdgesOfParticle.size(); ++i)
        m_EdgesOfParticle[i] += m_EdgesOfParticle[i - 1];
    m_ParticleEdges.assign(m_EdgesOfParticle.back(), 0);
    {
        // A copy of the start offsets, moved on as each particle's range fills; the offsets
        // themselves must stay as they are.
        PkVector<uint32_t> fill(m_EdgesOfParticle.begin(), m_EdgesOfParticle.end() - 1);
        for (uint32_t e = 0; e < (uint32_t)m_Edges.size(); ++e)
        {
            m_ParticleEdges[fill[m_Edges[e].a]++] = e;
            m_ParticleEdges[fill[m_Edges[e].b]++] = e;
        }
    }
    UpdateLinkConstants();
}

// Has to run after any change of stiffness, mass or links, as Bullet's constant for a link
// combines the inverse masses of its ends with the stiffness of its material.
void PkClothImpl::UpdateLinkConstants()
{
    m_StretchMaterial->m_kLST = m_StretchingStiffness;
    // Bullet divides by this stiffness, so it is kept above 0 even when the setting is 0 and there
    // are no bending links.
    m_BendMaterial->m_kLST = std::max(m_BendingStiffness, 1e-6f);
    const btSoftBody::Node* first = &m_Body->m_nodes[0];
    for (int i = 0; i < m_Body->m_links.size(); ++i)
    {
        btSoftBody::Link& link = m_Body->m_links[i];
        // Nodes lie in one array, so the distance from the first one is the particle's index.
        // Lengths come from the rest positions, not the current ones, so a change of settings on a
        // stretched cloth does not make the stretch permanent.
        const btScalar rest =
            (m_RestPositions[(size_t)(link.m_n[0] - first)] - m_RestPositions[(size_t)(link.m_n[1] - first)])
                .length();
        link.m_rl = rest;
        link.m_c1 = rest * rest;
    }
    m_Body->updateLinkConstants();
    m_Body->updateArea(true);
    // Bullet would otherwise take the current lengths as rest lengths at the next step.
    m_Body->m_bUpdateRtCst = false;
}

// Reads the held marks, so MarkAttached must come first when attachments change. It ends in
// UpdateLinkConstants, which also clears the flag that setMass raises on the body.
void PkClothImpl::UpdateMasses()
{
    // A particle carries a third of the area of each of its triangles.
    const size_t count = (size_t)m_Body->m_nodes.size();
    PkVector<float> area(count, 0.0f);
    for (size_t t = 0; t + 2 < m_Triangles.size(); t += 3)
    {
        if (m_FaceOfTriangle[t / 3] < 0)
            continue;
        const btVector3& a = m_RestPositions[m_Triangles[t]];
        // The cross product's length is twice the triangle's area, so a sixth of it is a third of
        // the area. Legs of 1 and 1 at a right angle give 1 / 6, a third of 0.5.
        const float third =
            btCross(m_RestPositions[m_Triangles[t + 1]] - a, m_RestPositions[m_Triangles[t + 2]] - a)
                .length() /
            6.0f;
        for (int k = 0; k < 3; ++k)
            area[m_Triangles[t + k]] += third;
    }
    double total = 0.0;
    size_t carried = 0;
    for (float a : area)
        if (a > 0.0f)
        {
            total += a;
            ++carried;
        }
    // A particle in no triangle gets the mean share. A held particle weighs far more: the links
    // hardly move it, and what they do move it by times its mass is what the cloth pulls its
    // holder with.
    const float mean = carried > 0 ? (float)(total / (double)carried) : 1e-4f;
    // With a density of 0.2 and an area share of 0.3 a free particle weighs 0.06 and a held one 6.
    // The floor on the mean keeps the area above 0, since Bullet treats a mass of 0 as immovable.
    for (size_t i = 0; i < count; ++i)
        m_Body->setMass((int)i, m_Density * (area[i] > 0.0f ? area[i] : std::max(mean, 1e-6f)) *
                                    (m_Body->m_nodes[(int)i].m_battach != 0 ? kPkHeldMassFactor : 1.0f));
    UpdateLinkConstants();
}

void PkClothImpl::UpdateMargin()
{
    // Contacts are found half an edge early, so a step's motion does not carry a particle deep
    // into a shape before it has one.
    m_Body->getCollisionShape()->setMargin(std::max(m_Thickness, kPkClothMinMargin) +
                                           0.5f * m_MeanEdgeLength);
}

void PkClothImpl::UpdatePressure()
{
    const bool pressurised = (m_Flags & kPkClothPressure) != 0 && m_Pressure > 0.0f && m_RestVolume > 0.0f;
    // Bullet divides this value by the current volume. Multiplying by the rest volume makes the
    // pressure at rest setting * 100 * density, and twice that once the cloth is squeezed to half
    // its volume.
    m_Body->m_cfg.kPR = pressurised ? m_Pressure * kPkClothPressureScale * m_Density * m_RestVolume : 0.0f;
}

// ---- Settings ----------------------------------------------------------------------------------

void PkClothImpl::setExternalAcceleration(const Vector3f& acceleration)
{
    if (!std::isfinite(acceleration.x) || !std::isfinite(acceleration.y) || !std::isfinite(acceleration.z))
    {
        PK_REPORT_INVALID("setExternalAcceleration: the acceleration is not finite.");
        return;
    }
    m_ExternalAcceleration = acceleration;
}

void PkClothImpl::putToSleep()
{
    m_Sleeping = true;
    m_WakeCounter = 0.0f;
    // Without this the cloth would set off again on waking with the speed it had when it was put
    // to sleep.
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
        m_Body->m_nodes[i].m_v.setZero();
    // Forced, because Bullet's ordinary call leaves some activation states unchanged.
    m_Body->forceActivationState(ISLAND_SLEEPING);
}

void PkClothImpl::wakeUp(float wakeCounter)
{
    m_Sleeping = false;
    // Zero, negative, NaN or infinite values fall back to the counter from the description.
    m_WakeCounter = wakeCounter > 0.0f && std::isfinite(wakeCounter) ? wakeCounter : m_WakeUpCounter;
    m_Body->forceActivationState(ACTIVE_TAG);
}

void PkClothImpl::setFlags(uint32_t flags)
{
    const uint32_t changed = m_Flags ^ flags;
    // Stored before the updates below, because BuildLinks and UpdatePressure read m_Flags. The XOR
    // limits the work to flags that differ; setting the same flags again does nothing.
    m_Flags = flags;
    if ((changed & kPkClothDisableCollision) != 0)
        m_Scene->RefilterObject(*m_Body);
    if ((changed & kPkClothBending) != 0)
        BuildLinks();
    if ((changed & kPkClothDamping) != 0)
        m_Body->m_cfg.kDP = (m_Flags & kPkClothDamping) != 0 ? m_Damping : 0.0f;
    if ((changed & kPkClothPressure) != 0)
        UpdatePressure();
}

void PkClothImpl::setThickness(float thickness)
{
    if (!PkNotNegative(thickness) || thickness > kPkMaxShapeSize)
    {
        PK_REPORT_INVALID("setThickness: the thickness must be 0 or more.");
        return;
    }
    m_Thickness = thickness;
    // The thickness is part of the collision margin, so the margin must follow it.
    UpdateMargin();
}

void PkClothImpl::setSelfCollisionThickness(float thickness)
{
    if (!PkNotNegative(thickness) || thickness > kPkMaxShapeSize)
    {
        PK_REPORT_INVALID("setSelfCollisionThickness: the thickness must be 0 or more.");
        return;
    }
    m_SelfCollisionThickness = thickness;
}

void PkClothImpl::setBendingStiffness(float stiffness)
{
    if (!PkInUnit(stiffness))
    {
        PK_REPORT_INVALID("setBendingStiffness: the stiffness must be in [0, 1].");
        return;
    }
    // Bending links come and go with a stiffness of 0.
    const bool rebuild = (m_BendingStiffness > 0.0f) != (stiffness > 0.0f);
    m_BendingStiffness = stiffness;
    // Going from 0 to 0.5 has to add the links, and back to 0 remove them; from 0.5 to 0.3 the
    // links stay and new constants are enough.
    if (rebuild)
        BuildLinks();
    else
        UpdateLinkConstants();
}

void PkClothImpl::setStretchingStiffness(float stiffness)
{
    // Zero is refused because Bullet divides by the stiffness. Written as a negated range so that
    // NaN is refused too.
    if (!(stiffness > 0.0f && stiffness <= 1.0f))
    {
        PK_REPORT_INVALID("setStretchingStiffness: the stiffness must be in (0, 1].");
        return;
    }
    m_StretchingStiffness = stiffness;
    UpdateLinkConstants();
}

void PkClothImpl::setDampingCoefficient(float damping)
{
    if (!PkInUnit(damping))
    {
        PK_REPORT_INVALID("setDampingCoefficient: the damping must be in [0, 1].");
        return;
    }
    m_Damping = damping;
    // With the damping flag off the value is kept but not applied; setFlags puts it in force when
    // the flag comes on.
    m_Body->m_cfg.kDP = (m_Flags & kPkClothDamping) != 0 ? m_Damping : 0.0f;
}

void PkClothImpl::setFriction(float friction)
{
    if (!PkInUnit(friction))
    {
        PK_REPORT_INVALID("setFriction: the friction must be in [0, 1].");
        return;
    }
    m_Friction = friction;
    m_Body->m_cfg.kDF = friction / kPkBodyFriction;
}

void PkClothImpl::setPressure(float pressure)
{
    if (!PkNotNegative(pressure))
    {
        PK_REPORT_INVALID("setPressure: the pressure must be 0 or more.");
        return;
    }
    m_Pressure = pressure;
    UpdatePressure();
}

void PkClothImpl::setCollisionResponseCoefficient(float coefficient)
{
    if (!PkNotNegative(coefficient))
    {
        PK_REPORT_INVALID("setCollisionResponseCoefficient: the coefficient must be 0 or more.");
        return;
    }
    m_CollisionResponse = coefficient;
}

void PkClothImpl::setTearFactor(float factor)
{
    // The negated comparison catches NaN, which "factor < 1" would let through.
    if (!(factor >= 1.0f) || !std::isfinite(factor))
    {
        PK_REPORT_INVALID("setTearFactor: the factor must be 1 or more.");
        return;
    }
    m_TearFactor = factor;
}

void PkClothImpl::setAttachmentTearFactor(float factor)
{
    if (!(factor >= 1.0f) || !std::isfinite(factor))
    {
        PK_REPORT_INVALID("setAttachmentTearFactor: the factor must be 1 or more.");
        return;
    }
    m_AttachmentTearFactor = factor;
}

void PkClothImpl::setAttachmentResponseCoefficient(float coefficient)
{
    if (!PkInUnit(coefficient))
    {
        PK_REPORT_INVALID("setAttachmentResponseCoefficient: the coefficient must be in [0, 1].");
        return;
    }
    m_AttachmentResponse = coefficient;
}

// ---- Attachments -------------------------------------------------------------------------------

btTransform PkClothImpl::ShapeWorld(const PkShapeImpl& shape) const
{
    return shape.GetBtWorldTransform();
}

// Holds the particles that are inside the shape or near its surface at this moment; ones that come
// close later are not picked up. A second call adds to the earlier attachments, so one particle
// can have several.
void PkClothImpl::attachToShape(const PkShape& shape, uint32_t attachmentFlags)
{
    const PkShapeImpl& impl = static_cast<const PkShapeImpl&>(shape);
    if (&impl.GetActorImpl().GetSceneImpl() != m_Scene)
    {
        PK_REPORT_INVALID("attachToShape: the shape is not in the cloth's scene.");
        return;
    }
    const btCollisionShape* bt = impl.GetBtShape();
    // The distance query below works on convex shapes, and the cast that follows relies on this
    // test.
    if (bt == nullptr || !bt->isConvex() || !impl.IsSolid())
    {
        PK_REPORT_INVALID("attachToShape: only boxes, spheres, capsules and convex meshes hold cloth.");
        return;
    }
    const btConvexShape* convex = static_cast<const btConvexShape*>(bt);
    const btTransform world = ShapeWorld(impl);
    // Each hold point is kept in the shape's own space, so it travels with the shape as that moves
    // and turns.
    const btTransform toShape = world.inverse();
    const float reach = std::max(m_Thickness, kPkClothMinMargin);
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
    {
        const btVector3& x = m_Body->m_nodes[i].m_x;
        btGjkEpaSolver2::sResults result;
        // The distance is negative inside the shape, so particles deep within it are taken as well
        // as those within reach of the surface.
        if (btGjkEpaSolver2::SignedDistance(x, 0.0f, convex, world, result) <= reach)
            m_Attachments.push_back(Attachment{(uint32_t)i, &impl, toShape * x, attachmentFlags});
    }
    // Marks first, then masses: UpdateMasses makes a particle heavy by its mark.
    MarkAttached();
    UpdateMasses();
}

uint32_t PkClothImpl::getNbAttachedParticles() const
{
    PkVector<uint32_t> nodes;
    for (const Attachment& attachment : m_Attachments)
        nodes.push_back(attachment.node);
    // A particle held by two shapes has two entries but counts once: nodes 3, 5, 3 give 2.
    std::sort(nodes.begin(), nodes.end());
    return (uint32_t)(std::unique(nodes.begin(), nodes.end()) - nodes.begin());
}

void PkClothImpl::MarkAttached()
{
    // Held particles meet no shape: they are where their holders put them.
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
        m_Body->m_nodes[i].m_battach = 0;
    for (const Attachment& attachment : m_Attachments)
        m_Body->m_nodes[(int)attachment.node].m_battach = 1;
}

void PkClothImpl::ReleaseAttachments(const PkShapeImpl& shape)
{
    const size_t before = m_Attachments.size();
    m_Attachments.erase(std::remove_if(m_Attachments.begin(), m_Attachments.end(),
                                       [&](const Attachment& attachment)
                                       { return attachment.shape == &shape; }),
                        m_Attachments.end());
    // The marks are rebuilt from the attachments that are left, so a particle that another shape
    // still holds stays held and heavy. If nothing was removed, masses and links need no work.
    if (m_Attachments.size() != before)
    {
        MarkAttached();
        UpdateMasses();
    }
}

// ---- Skinned cloth -----------------------------------------------------------------------------

void PkClothImpl::setConstrainCoefficients(const void* coefficients, uint32_t stride)
{
    if (coefficients == nullptr || stride < sizeof(Coefficients))
    {
        PK_REPORT_INVALID("setConstrainCoefficients: no coefficients, or a stride below 16 bytes.");
        return;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(coefficients);
    // One entry is read per current particle, including any made by tearing, so the caller's array
    // must reach that far.
    const size_t count = (size_t)m_Body->m_nodes.size();
    m_Coefficients.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        Coefficients c;
        // Copied byte by byte, since a free stride need not leave the entries aligned.
        std::memcpy(&c, bytes + i * stride, sizeof(c));
        // Values that are no distance hold nothing.
        auto distance = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
        // Unlike the other distances, one that is not finite becomes the largest float: NaN leaves
        // the particle free, where 0 would pin it. A value of -2 becomes 0, and a bias of 3
        // becomes 1.
        c.maxDistance = std::isfinite(c.maxDistance) ? std::max(c.maxDistance, 0.0f) : FLT_MAX;
        c.maxDistanceBias =
            std::isfinite(c.maxDistanceBias) ? std::clamp(c.maxDistanceBias, -1.0f, 1.0f) : 0.0f;
        c.collisionSphereRadius = distance(c.collisionSphereRadius);
        c.collisionSphereDistance = distance(c.collisionSphereDistance);
        m_Coefficients[i] = c;
    }
}

namespace
{
// One finite vector per particle from a strided array, or false.
bool PkReadStrided(const Vector3f* source, uint32_t stride, size_t count, PkVector<btVector3>& out)
{
    if (source == nullptr || stride < sizeof(Vector3f))
        return false;
    // Read into a local and swapped in at the end, so a bad value halfway through leaves the
    // caller's array as it was.
    PkVector<btVector3> read(count);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(source);
    for (size_t i = 0; i < count; ++i)
    {
        Vector3f v;
        std::memcpy(&v, bytes + i * stride, sizeof(v));
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return false;
        read[i] = PkToBt(v);
    }
    out.swap(read);
    return true;
}
} // namespace

void PkClothImpl::setConstrainPositions(const Vector3f* positions, uint32_t stride)
{
    PkVector<btVector3> previous;
    // The old positions are set aside for the comparison at the end and put back if the read
    // fails. Sending the same positions again does not wake a sleeping cloth; the first set ever
    // given does, as it differs from an empty one.
    previous.swap(m_ConstrainPositions);
    if (!PkReadStrided(positions, stride, (size_t)m_Body->m_nodes.size(), m_ConstrainPositions))
    {
        m_ConstrainPositions.swap(previous);
        PK_REPORT_INVALID(
            "setConstrainPositions: no positions, a stride below 12 bytes or a value not finite.");
        return;
    }
    // A moving shape wakes the cloth that follows it.
    if (m_Sleeping && previous != m_ConstrainPositions)
        wakeUp(m_WakeUpCounter);
}

void PkClothImpl::setConstrainNormals(const Vector3f* normals, uint32_t stride)
{
    // A failed read leaves the earlier normals in place. New normals alone do not wake the cloth.
    if (!PkReadStrided(normals, stride, (size_t)m_Body->m_nodes.size(), m_ConstrainNormals))
        PK_REPORT_INVALID("setConstrainNormals: no normals, a stride below 12 bytes or a value not finite.");
}

void PkClothImpl::setPositions(const Vector3f* positions, uint32_t stride)
{
    PkVector<btVector3> read;
    if (!PkReadStrided(positions, stride, (size_t)m_Body->m_nodes.size(), read))
    {
        PK_REPORT_INVALID("setPositions: no positions, a stride below 12 bytes or a value not finite.");
        return;
    }
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
    {
        btSoftBody::Node& node = m_Body->m_nodes[i];
        // Current and previous position are set together and the velocity cleared, so the jump is
        // not taken for motion and turned into speed.
        node.m_x = node.m_q = read[(size_t)i];
        node.m_v.setZero();
    }
    // Normals and bounds are derived from the positions and would otherwise still describe the old
    // place.
    m_Body->updateNormals();
    m_Body->updateBounds();
    m_Written = true;
}
