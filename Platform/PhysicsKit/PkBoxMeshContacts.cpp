#include "Platform/PhysicsKit/Internal/PkBoxMeshContacts.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btMinkowskiPenetrationDepthSolver.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btAlignedObjectArray.h>

#include <algorithm>
#include <cmath>

namespace
{
// Depth beyond the box's approach in one step that still counts as a landing: what the solver
// leaves of a resting contact.
constexpr btScalar kPkLandingSlop = 0.01f;

// Cosine above which a held contact's normal is the triangle's.
constexpr btScalar kPkSameNormal = 0.999f;

// Contacts this close in depth count as equally deep when the four kept are chosen.
constexpr btScalar kPkEqualDepth = 0.001f;

// The most points one face clipped by a triangle's three side planes can have.
constexpr int kPkMaxClippedPoints = 8;

btVector3 PkVelocityOf(const btCollisionObject* object)
{
    const btRigidBody* body = btRigidBody::upcast(object);
    return body != nullptr ? body->getLinearVelocity() : btVector3(0, 0, 0);
}

// Keeps the part of the polygon on the positive side of the plane (normal, point), at most
// kPkMaxClippedPoints points (a convex polygon gains at most one; rounding may claim more).
int PkClipPolygon(const btVector3* in, int count, const btVector3& normal, const btVector3& point,
                  btVector3* out)
{
    int made = 0;
    for (int i = 0; i < count && made < kPkMaxClippedPoints; ++i)
    {
        const btVector3& a = in[i];
        const btVector3& b = in[(i + 1) % count];
        const btScalar da = normal.dot(a - point), db = normal.dot(b - point);
        if (da >= 0)
            out[made++] = a;
        if ((da >= 0) != (db >= 0) && made < kPkMaxClippedPoints)
            out[made++] = a + (b - a) * (da / (da - db));
    }
    return made;
}

class PkBoxTriangleAlgorithm final : public btConvexConvexAlgorithm
{
  public:
    using btConvexConvexAlgorithm::btConvexConvexAlgorithm;

    void processCollision(const btCollisionObjectWrapper* body0Wrap,
                          const btCollisionObjectWrapper* body1Wrap, const btDispatcherInfo& dispatchInfo,
                          btManifoldResult* resultOut) override
    {
        if (!FaceContacts(body0Wrap, body1Wrap, dispatchInfo, resultOut))
            btConvexConvexAlgorithm::processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
    }

  private:
    // False when the pair is left to Bullet's test.
    bool FaceContacts(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                      const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) const
    {
        const bool boxFirst = body0Wrap->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
        const btCollisionObjectWrapper* boxWrap = boxFirst ? body0Wrap : body1Wrap;
        const btCollisionObjectWrapper* triangleWrap = boxFirst ? body1Wrap : body0Wrap;
        if (boxWrap->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE ||
            triangleWrap->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE ||
            resultOut->getPersistentManifold() == nullptr || dispatchInfo.m_timeStep <= 0)
            return false;
        const btBoxShape* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
        const btTriangleShape* triangle =
            static_cast<const btTriangleShape*>(triangleWrap->getCollisionShape());
        const btTransform& triangleFrame = triangleWrap->getWorldTransform();
        const btVector3 v[3] = {triangleFrame * triangle->m_vertices1[0],
                                triangleFrame * triangle->m_vertices1[1],
                                triangleFrame * triangle->m_vertices1[2]};
        btVector3 normal = (v[1] - v[0]).cross(v[2] - v[0]);
        if (normal.length2() < SIMD_EPSILON)
            return false;
        normal.normalize();
        const btTransform& boxFrame = boxWrap->getWorldTransform();
        const btVector3 centre = boxFrame.getOrigin();
        // Meshes are two-sided: the box is pushed back to the side its centre was on a step ago,
        // so a box whose centre passed the triangle's plane in the step is still caught.
        const btVector3 relative =
            PkVelocityOf(boxWrap->getCollisionObject()) - PkVelocityOf(triangleWrap->getCollisionObject());
        const btScalar side = normal.dot(centre - relative * dispatchInfo.m_timeStep - v[0]);
        if (std::fabs(side) < SIMD_EPSILON)
            return false;
        if (side < 0)
            normal = -normal;

        // Every face of the box that looks at the triangle, clipped to the triangle's prism.
        const btVector3 half = box->getHalfExtentsWithMargin();
        const btMatrix3x3& basis = boxFrame.getBasis();
        btVector3 points[3 * kPkMaxClippedPoints];
        int pointCount = 0;
        for (int axis = 0; axis < 3; ++axis)
        {
            const btVector3 axisDir = basis.getColumn(axis);
            const btScalar facing = axisDir.dot(normal);
            if (std::fabs(facing) < SIMD_EPSILON)
                continue;
            const btScalar sign = facing > 0 ? -1.0f : 1.0f;
            const int u = (axis + 1) % 3, w = (axis + 2) % 3;
            const btVector3 faceCentre = centre + axisDir * (sign * half[axis]);
            const btVector3 du = basis.getColumn(u) * half[u], dw = basis.getColumn(w) * half[w];
            btVector3 a[kPkMaxClippedPoints] = {faceCentre + du + dw, faceCentre - du + dw,
                                                faceCentre - du - dw, faceCentre + du - dw};
            btVector3 b[kPkMaxClippedPoints];
            int count = 4;
            for (int edge = 0; edge < 3 && count > 0; ++edge)
            {
                const btVector3& p0 = v[edge];
                const btVector3& p1 = v[(edge + 1) % 3];
                btVector3 inward = normal.cross(p1 - p0);
                if (inward.dot(v[(edge + 2) % 3] - p0) < 0)
                    inward = -inward;
                count = PkClipPolygon(edge % 2 == 0 ? a : b, count, inward, p0, edge % 2 == 0 ? b : a);
            }
            // Three clips leave the result in b.
            for (int i = 0; i < count; ++i)
                points[pointCount++] = b[i];
        }
        if (pointCount == 0)
            return false;

        btScalar deepest = 0;
        for (int i = 0; i < pointCount; ++i)
            deepest = std::max(deepest, -normal.dot(points[i] - v[0]));
        btScalar reach = std::max(btScalar(0), -relative.dot(normal)) * dispatchInfo.m_timeStep;
        // A landing the solver is still pushing out of: the pair already holds points this deep
        // along the same normal.
        const btPersistentManifold& manifold = *resultOut->getPersistentManifold();
        for (int i = 0; i < manifold.getNumContacts(); ++i)
        {
            const btManifoldPoint& held = manifold.getContactPoint(i);
            if (std::fabs(held.m_normalWorldOnB.dot(normal)) > kPkSameNormal)
                reach = std::max(reach, -held.getDistance());
        }
        if (deepest > reach + kPkLandingSlop)
            return false;

        const btScalar threshold = resultOut->getPersistentManifold()->getContactBreakingThreshold();
        for (int i = 0; i < pointCount; ++i)
        {
            const btScalar depth = normal.dot(points[i] - v[0]);
            if (depth >= threshold)
                continue;
            // The normal is on the second object, pointing at the first; the point lies on the second.
            if (boxFirst)
                resultOut->addContactPoint(normal, points[i] - normal * depth, depth);
            else
                resultOut->addContactPoint(-normal, points[i], depth);
        }
        return true;
    }
};

class PkBoxTriangleCreateFunc final : public btCollisionAlgorithmCreateFunc
{
  public:
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0Wrap,
                                                   const btCollisionObjectWrapper* body1Wrap) override
    {
        // The dispatcher's pool holds convex-convex algorithms; this one adds no fields.
        static_assert(sizeof(PkBoxTriangleAlgorithm) == sizeof(btConvexConvexAlgorithm));
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(PkBoxTriangleAlgorithm));
        return new (memory)
            PkBoxTriangleAlgorithm(info.m_manifold, info, body0Wrap, body1Wrap, &m_Solver, 0, 3);
    }

  private:
    btMinkowskiPenetrationDepthSolver m_Solver;
};

// One contact of a triangle, seen from the mesh: the normal points at the box, the point lies on
// the mesh.
struct PkMeshContact
{
    btVector3 normal, point;
    btScalar depth;
    int partId, index;
};

// Gathers the triangles' contacts of one box and mesh pair instead of adding them one by one to
// the pair's manifold. A point on an inner edge takes its face's normal here, while the triangle
// it came from is known.
class PkMeshContactGatherer final : public btManifoldResult
{
  public:
    PkMeshContactGatherer(const btCollisionObjectWrapper* body0Wrap,
                          const btCollisionObjectWrapper* body1Wrap, btScalar closestPointDistanceThreshold)
        : btManifoldResult(body0Wrap, body1Wrap)
    {
        m_closestPointDistanceThreshold = closestPointDistanceThreshold;
    }

    void addContactPoint(const btVector3& normalOnBInWorld, const btVector3& pointInWorld,
                         btScalar depth) override
    {
        if (depth > m_manifoldPtr->getContactBreakingThreshold())
            return;
        const bool triangleIsB = m_body1Wrap->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
        const btCollisionObjectWrapper* triangleWrap = triangleIsB ? m_body1Wrap : m_body0Wrap;
        const btCollisionObjectWrapper* boxWrap = triangleIsB ? m_body0Wrap : m_body1Wrap;
        const int partId = triangleIsB ? m_partId1 : m_partId0;
        const int index = triangleIsB ? m_index1 : m_index0;
        btManifoldPoint point;
        point.m_normalWorldOnB = triangleIsB ? normalOnBInWorld : -normalOnBInWorld;
        point.m_positionWorldOnB = triangleIsB ? pointInWorld : pointInWorld + normalOnBInWorld * depth;
        point.m_distance1 = depth;
        point.m_positionWorldOnA = point.m_positionWorldOnB + point.m_normalWorldOnB * depth;
        point.m_localPointB = triangleWrap->getWorldTransform().invXform(point.m_positionWorldOnB);
        point.m_localPointA = boxWrap->getWorldTransform().invXform(point.m_positionWorldOnA);
        if (triangleWrap->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
            btAdjustInternalEdgeContacts(point, triangleWrap, boxWrap, partId, index);
        m_Contacts.push_back(
            {point.m_normalWorldOnB, point.m_positionWorldOnB, point.m_distance1, partId, index});
    }

    // The deepest contact and the three that, with it, span the largest area, into the manifold.
    void AddReduced(btManifoldResult& result, bool meshIsB)
    {
        const int count = m_Contacts.size();
        int chosen[4] = {-1, -1, -1, -1};
        int chosenCount = 0;
        if (count <= 4)
        {
            for (int i = 0; i < count; ++i)
                chosen[chosenCount++] = i;
        }
        else
        {
            // The deepest; among points about as deep (a face flat on the mesh), the one farthest
            // from their middle, so that a flat face keeps its corners.
            btScalar least = m_Contacts[0].depth;
            btVector3 middle(0, 0, 0);
            for (int i = 0; i < count; ++i)
            {
                least = std::min(least, m_Contacts[i].depth);
                middle += m_Contacts[i].point;
            }
            middle /= btScalar(count);
            int deepest = -1;
            btScalar deepestReach = -1;
            for (int i = 0; i < count; ++i)
                if (m_Contacts[i].depth <= least + kPkEqualDepth)
                    if (btScalar reach = (m_Contacts[i].point - middle).length2(); reach > deepestReach)
                        deepestReach = reach, deepest = i;
            const btVector3 up = m_Contacts[deepest].normal;
            const btVector3& a = m_Contacts[deepest].point;
            int far = -1;
            btScalar farDistance = 0;
            for (int i = 0; i < count; ++i)
                if (btScalar d = (m_Contacts[i].point - a).length2(); d > farDistance)
                    farDistance = d, far = i;
            chosen[chosenCount++] = deepest;
            if (far >= 0)
            {
                const btVector3& b = m_Contacts[far].point;
                // The third on the side of the line a-b where it spans the most area, the fourth the
                // farthest on the other side.
                int third = -1, fourth = -1;
                btScalar most = 0, fewest = 0;
                for (int i = 0; i < count; ++i)
                {
                    const btScalar area = (b - a).cross(m_Contacts[i].point - a).dot(up);
                    if (area > most)
                        most = area, third = i;
                    if (area < fewest)
                        fewest = area, fourth = i;
                }
                // In order around the patch.
                if (third >= 0)
                    chosen[chosenCount++] = third;
                chosen[chosenCount++] = far;
                if (fourth >= 0)
                    chosen[chosenCount++] = fourth;
            }
        }
        for (int c = 0; c < chosenCount; ++c)
        {
            const PkMeshContact& contact = m_Contacts[chosen[c]];
            if (meshIsB)
            {
                result.setShapeIdentifiersB(contact.partId, contact.index);
                result.addContactPoint(contact.normal, contact.point, contact.depth);
            }
            else
            {
                result.setShapeIdentifiersA(contact.partId, contact.index);
                result.addContactPoint(-contact.normal, contact.point + contact.normal * contact.depth,
                                       contact.depth);
            }
        }
    }

  private:
    btAlignedObjectArray<PkMeshContact> m_Contacts;
};

class PkBoxMeshAlgorithm final : public btConvexConcaveCollisionAlgorithm
{
  public:
    using btConvexConcaveCollisionAlgorithm::btConvexConcaveCollisionAlgorithm;

    void processCollision(const btCollisionObjectWrapper* body0Wrap,
                          const btCollisionObjectWrapper* body1Wrap, const btDispatcherInfo& dispatchInfo,
                          btManifoldResult* resultOut) override
    {
        PkMeshContactGatherer gatherer(body0Wrap, body1Wrap, resultOut->m_closestPointDistanceThreshold);
        btConvexConcaveCollisionAlgorithm::processCollision(body0Wrap, body1Wrap, dispatchInfo, &gatherer);
        if (gatherer.getPersistentManifold() == nullptr)
            return;
        resultOut->setPersistentManifold(gatherer.getPersistentManifold());
        gatherer.AddReduced(*resultOut, body1Wrap->getCollisionShape()->isConcave());
    }
};

class PkBoxMeshCreateFunc final : public btCollisionAlgorithmCreateFunc
{
  public:
    explicit PkBoxMeshCreateFunc(bool swapped) : m_Swapped(swapped) {}

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0Wrap,
                                                   const btCollisionObjectWrapper* body1Wrap) override
    {
        static_assert(sizeof(PkBoxMeshAlgorithm) == sizeof(btConvexConcaveCollisionAlgorithm));
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(PkBoxMeshAlgorithm));
        return new (memory) PkBoxMeshAlgorithm(info, body0Wrap, body1Wrap, m_Swapped);
    }

  private:
    bool m_Swapped;
};
} // namespace

void PkRegisterBoxMeshContacts(btCollisionDispatcher& dispatcher)
{
    static PkBoxTriangleCreateFunc triangle;
    static PkBoxMeshCreateFunc mesh(false), swappedMesh(true);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE, &triangle);
    dispatcher.registerCollisionCreateFunc(TRIANGLE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &triangle);
    for (const int concave :
         {TRIANGLE_MESH_SHAPE_PROXYTYPE, SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE})
    {
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, concave, &mesh);
        dispatcher.registerCollisionCreateFunc(concave, BOX_SHAPE_PROXYTYPE, &swappedMesh);
    }
}
