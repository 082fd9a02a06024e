#pragma once

// A mesh's physics shapes, made through IMeshPhysics: a triangle mesh and a convex mesh, each
// made on first use and kept until the mesh changes. While a loaded mesh waits to be
// integrated, a slot may hold a stream cooked on the loading thread instead of a handle.

class Mesh;

class CollisionMeshData
{
  public:
    CollisionMeshData() = default;
    ~CollisionMeshData() { Cleanup(); }
    CollisionMeshData(const CollisionMeshData&) = delete;
    CollisionMeshData& operator=(const CollisionMeshData&) = delete;

    // Releases both shapes (a pending stream is deleted); both slots empty.
    void Cleanup();
    // The shapes no longer match the mesh: the next request makes new ones.
    void MarkDirty();
    bool IsDirty() const { return m_Dirty; }
    void* GetTriangleMesh(const Mesh& mesh) { return GetShape(mesh, m_Triangle, 0); }
    void* GetConvexMesh(const Mesh& mesh) { return GetShape(mesh, m_Convex, 1); }
    // Loading thread: cooks the shapes the usage flags ask for (4 triangle, 2 convex).
    void PrecookThreaded(const Mesh& mesh, int usageFlags);
    // Main thread: with mode bit 2 the cooked streams become shapes.
    void FinishLoading(int mode);

    bool HasTriangleSlot() const { return m_Triangle.pointer != nullptr; }
    bool HasConvexSlot() const { return m_Convex.pointer != nullptr; }

  private:
    struct Slot
    {
        void* pointer = nullptr;
        bool isStream = false;
    };
    void* GetShape(const Mesh& mesh, Slot& slot, int kind);
    static void ReleaseSlot(Slot& slot, int kind);
    static void ConvertStream(Slot& slot, int kind);

    Slot m_Triangle;
    Slot m_Convex;
    bool m_Dirty = false;
};
