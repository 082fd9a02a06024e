#pragma once

// A cloth of the kit over a Bullet soft body. Only the kit's cloth sources and the scene include
// this header.
//
// - The soft body's nodes are the particles, its faces the triangles and its links the edges
//   (stretching) and, with bending, one link across each inner edge between the two triangles'
//   far corners. Rest lengths come from the rest positions the kit keeps, never from Bullet's
//   reset of them to the current lengths.
// - Each substep the scene adds gravity (when the cloth has it) and the external acceleration to
//   the particles' velocities and lets Bullet predict them; the broadphase then pairs the body
//   with the shapes it may meet and Bullet finds contacts on its distance field. After the rigid
//   solver the kit gives each contact the exact plane a thickness off its shape, Bullet solves
//   links and contacts (stopping the approach, with friction), and the kit puts particles that
//   ended behind a plane back on it, keeps skinned particles near their constrain positions,
//   pushes folds apart (self-collision), holds attached particles where their holders are, tears
//   overstretched edges and decides whether the cloth falls asleep.
// - Bullet's contacts push rigid bodies with their full reaction. The kit keeps each touched
//   body's velocity from before the cloth's solve and scales the change by the response (0 for
//   one-way), and a one-way touch leaves the body's sleep state as it was. A held particle weighs
//   a hundred times its share, so links hardly move it; what they do move it by, times its mass,
//   pulls a two-way holder.
// - Tearing splits the particle at one end of an overstretched edge: the triangles on the far
//   side of the plane through it, across the edge, take a new particle in its place.

#include "Platform/PhysicsKit/Internal/PkWorld.h"

#include <BulletSoftBody/btDefaultSoftBodySolver.h>
#include <BulletSoftBody/btSoftBody.h>

// Contacts need some margin: a thickness of 0 keeps particles this far off.
constexpr float kPkClothMinMargin = 0.001f;

struct PkClothSystem
{
    btSoftBodyWorldInfo info;
    btDefaultSoftBodySolver solver;
};

class PkClothImpl final : public PkCloth
{
  public:
    PkClothImpl(PkSceneImpl& scene, const PkClothDesc& desc);
    ~PkClothImpl();
    PkClothImpl(const PkClothImpl&) = delete;
    PkClothImpl& operator=(const PkClothImpl&) = delete;

    void setExternalAcceleration(const Vector3f& acceleration) override;
    Vector3f getExternalAcceleration() const override { return m_ExternalAcceleration; }
    bool isSleeping() const override { return m_Sleeping; }
    void putToSleep() override;
    void wakeUp(float wakeCounter) override;
    uint32_t getFlags() const override { return m_Flags; }
    void setFlags(uint32_t flags) override;
    void setThickness(float thickness) override;
    float getThickness() const override { return m_Thickness; }
    void setSelfCollisionThickness(float thickness) override;
    float getSelfCollisionThickness() const override { return m_SelfCollisionThickness; }
    void setBendingStiffness(float stiffness) override;
    float getBendingStiffness() const override { return m_BendingStiffness; }
    void setStretchingStiffness(float stiffness) override;
    float getStretchingStiffness() const override { return m_StretchingStiffness; }
    void setDampingCoefficient(float damping) override;
    float getDampingCoefficient() const override { return m_Damping; }
    void setFriction(float friction) override;
    float getFriction() const override { return m_Friction; }
    float getDensity() const override { return m_Density; }
    void setPressure(float pressure) override;
    float getPressure() const override { return m_Pressure; }
    void setCollisionResponseCoefficient(float coefficient) override;
    float getCollisionResponseCoefficient() const override { return m_CollisionResponse; }
    void setTearFactor(float factor) override;
    float getTearFactor() const override { return m_TearFactor; }
    void setAttachmentTearFactor(float factor) override;
    float getAttachmentTearFactor() const override { return m_AttachmentTearFactor; }
    void setAttachmentResponseCoefficient(float coefficient) override;
    float getAttachmentResponseCoefficient() const override { return m_AttachmentResponse; }
    void attachToShape(const PkShape& shape, uint32_t attachmentFlags) override;
    uint32_t getNbAttachedParticles() const override;
    uint32_t getNumberOfParticles() const override { return (uint32_t)m_Body->m_nodes.size(); }
    PkClothMesh* getClothMesh() const override { return m_Mesh; }
    void* getUserData() const override { return m_UserData; }
    void setConstrainCoefficients(const void* coefficients, uint32_t stride) override;
    void setConstrainPositions(const Vector3f* positions, uint32_t stride) override;
    void setConstrainNormals(const Vector3f* normals, uint32_t stride) override;
    void setPositions(const Vector3f* positions, uint32_t stride) override;

    btSoftBody& GetBody() const { return *m_Body; }
    uint16_t GetGroup() const { return m_Group; }
    bool IsCollisionDisabled() const { return (m_Flags & kPkClothDisableCollision) != 0; }
    // Awake and not static.
    bool IsSimulated() const { return !m_Sleeping && (m_Flags & kPkClothStatic) == 0; }
    // The scene's substep hooks (PkClothImpl.h's header note) and the write at fetchResults.
    void Predict(float dt, const Vector3f& gravity);
    void Solve(float dt);
    void WriteResults();
    void ReleaseAttachments(const PkShapeImpl& shape);

  private:
    struct Edge
    {
        uint32_t a, b;
    };
    struct Attachment
    {
        uint32_t node;
        const PkShapeImpl* shape;
        btVector3 local; // in the shape's frame
        uint32_t flags;
    };
    struct TouchedBody
    {
        btRigidBody* body;
        btVector3 linear, angular;
        int activation;
        float deactivationTime;
    };
    // A contact's plane: particles stay on its positive side.
    struct Contact
    {
        btSoftBody::Node* node;
        btVector3 normal;
        btScalar offset;
        const btRigidBody* body; // whose motion moves a plane found before the body's step
        btVector3 arm;
    };
    struct Coefficients
    {
        float maxDistance, maxDistanceBias, collisionSphereRadius, collisionSphereDistance;
    };

    void BuildLinks();
    // Rest lengths from the rest positions and Bullet's link constants from the stiffnesses.
    void UpdateLinkConstants();
    void UpdateMasses();
    void UpdatePressure();
    void UpdateMargin();
    void MarkAttached();
    // Puts held particles where their holders are, pulls two-way holders by what the cloth did to
    // them, and lets tearable attachments that strayed too far go.
    void Hold(float dt);
    // An edge of the particle is longer than the attachment tear factor times its rest length.
    bool IsOverstretched(uint32_t particle) const;
    void RememberTouchedBodies();
    // How much of a body's change by the cloth's contacts the step keeps.
    float ContactResponse() const;
    void RestoreTouchedBodies();
    void RefineContacts(float dt);
    void ProjectContacts();
    void ApplyConstraints(float dt);
    void SolveSelfCollision();
    void Tear();
    bool SplitParticle(uint32_t node, uint32_t other);
    void UpdateSleep(float dt);
    btTransform ShapeWorld(const PkShapeImpl& shape) const;

    PkSceneImpl* m_Scene;
    PkClothMeshImpl* m_Mesh;
    btSoftBody* m_Body = nullptr;
    btSoftBody::Material* m_StretchMaterial = nullptr;
    btSoftBody::Material* m_BendMaterial = nullptr;
    uint32_t m_Flags;
    float m_Thickness;
    float m_SelfCollisionThickness;
    float m_Density;
    float m_BendingStiffness;
    float m_StretchingStiffness;
    float m_Damping;
    float m_Friction;
    float m_Pressure;
    float m_TearFactor;
    float m_CollisionResponse;
    float m_AttachmentTearFactor;
    float m_AttachmentResponse;
    float m_WakeUpCounter;
    float m_SleepVelocity;
    Vector3f m_ExternalAcceleration;
    uint16_t m_Group;
    void* m_UserData;
    PkClothMeshData m_Receive;
    uint32_t m_MaxParticles;

    PkVector<btVector3> m_RestPositions;
    PkVector<uint32_t> m_Parents;
    PkVector<uint32_t> m_Triangles;
    PkVector<int> m_FaceOfTriangle; // -1 for a triangle with two equal corners
    PkVector<Edge> m_Edges;
    PkVector<Edge> m_BendPairs;
    PkVector<uint32_t> m_EdgesOfParticle; // where each particle's edges start in m_ParticleEdges
    PkVector<uint32_t> m_ParticleEdges;
    float m_MeanEdgeLength = 0.0f;
    float m_RestVolume = 0.0f;
    PkVector<Attachment> m_Attachments;
    PkVector<TouchedBody> m_Touched;
    PkVector<Contact> m_Contacts;
    PkVector<btVector3> m_ConstrainPositions;
    PkVector<btVector3> m_ConstrainNormals;
    PkVector<Coefficients> m_Coefficients;

    float m_WakeCounter;
    bool m_Sleeping = false;
    bool m_Written = false; // moved since the last fetchResults
};
