#pragma once

// A continuous-collision skeleton as the SDK keeps it: the closed mesh a shape was given, which
// Bullet's own continuous collision does not read.

#include "Platform/PhysicsKit/Internal/PkWorld.h"

class PkCcdSkeletonImpl final : public PkCcdSkeleton
{
  public:
    uint32_t getVertexCount() const override { return (uint32_t)vertices.size(); }
    uint32_t getTriangleCount() const override { return (uint32_t)(triangles.size() / 3); }
    const Vector3f* getVertices() const override { return vertices.data(); }
    const uint32_t* getTriangles() const override { return triangles.data(); }

    PkVector<Vector3f> vertices;
    PkVector<uint32_t> triangles;
};
