// Character controllers: a kinematic capsule actor moved by sweep and slide in three passes. Up:
// the upward part of the motion plus the step offset when moving sideways. Sideways: slides along
// what it meets, taking every obstacle as an upright wall so that only the up and down passes
// change its height. Down: the downward part plus the step taken back. Landing on a surface
// steeper than the slope limit after a step means the step climbed a slope: the move is made
// again without it, as is one that ends standing higher than the step offset. Controllers keep a gap of the
// skin width to what they touch.
#include "Platform/PhysicsKit/Internal/PkWorld.h"

#include <algorithm>
#include <cmath>

namespace
{
// Moves capsule characters through a scene by sweeps and keeps each one's kinematic actor at the
// same place. The manager creates the actor and its controller together, and the controller
// releases the actor when it is destroyed, so controllers have to go before their scene does. A
// move works on a local centre that PushOut, Sweep and Slide change in turn, and Place alone
// writes the result to the controller and the actor. Radius and height are held twice, here for
// the sweeps and in the actor's shape, and the setters change both.
constexpr int kPkControllerSlideIterations = 5;
// A shorter motion counts as none. Sweep divides by the length of its motion, so this floor also
// keeps that division away from zero.
constexpr float kPkControllerMinMove = 1e-5f;

class PkControllerImpl;

class PkControllerManagerImpl final : public PkControllerManager
{
  public:
    ~PkControllerManagerImpl();
    PkController* createCapsuleController(PkScene& scene, const PkCapsuleControllerDesc& desc) override;
    void releaseController(PkController& controller) override;
    uint32_t getNbControllers() const override { return (uint32_t)m_Controllers.size(); }

  private:
    // Owned: a controller leaves the list just before it is deleted, or is deleted with the
    // manager.
    PkVector<PkControllerImpl*> m_Controllers;
};

// The position is the centre of the capsule and the height is the distance between its two end
// centres. With height 1 and radius 0.3 the capsule reaches 0.8 above and below the position.
class PkControllerImpl final : public PkController
{
  public:
    // Takes over an actor already created from the same description, which must sit at
    // desc.position with desc's radius and height.
    PkControllerImpl(PkSceneImpl& scene, PkActorImpl& actor, const PkCapsuleControllerDesc& desc)
        : m_Scene(&scene), m_Actor(&actor), m_Position(desc.position), m_SlopeLimit(desc.slopeLimit),
          m_SkinWidth(desc.skinWidth), m_StepOffset(desc.stepOffset), m_Callback(desc.callback),
          m_UserData(desc.userData), m_Radius(desc.radius), m_Height(desc.height)
    {
    }
    ~PkControllerImpl() { m_Scene->releaseActor(*m_Actor); }
    // A copy would release the same actor a second time.
    PkControllerImpl(const PkControllerImpl&) = delete;
    PkControllerImpl& operator=(const PkControllerImpl&) = delete;

    void move(const Vector3f& displacement, uint32_t activeGroups, float minDistance,
              uint32_t& collisionFlags, float sharpness) override;
    bool setPosition(const PkExtendedVec3& position) override;
    const PkExtendedVec3& getPosition() const override { return m_Position; }
    void setRadius(float radius) override;
    float getRadius() const override { return m_Radius; }
    void setHeight(float height) override;
    float getHeight() const override { return m_Height; }
    // A negative or NaN offset becomes zero, which turns stepping off in move().
    void setStepOffset(float offset) override { m_StepOffset = std::max(0.0f, offset); }
    // Has two effects: move() stops sweeping, and the actor itself is told to stop colliding.
    void setCollision(bool enabled) override
    {
        m_Collision = enabled;
        m_Actor->SetCollisionDisabled(!enabled);
    }
    // Nothing about the scene is kept between moves, since each move queries it anew, so there is
    // nothing to refresh.
    void reportSceneChanged() override {}
    PkActor* getActor() const override { return m_Actor; }
    void* getUserData() const override { return m_UserData; }

  private:
    // One contact of a sweep. A null shape means nothing was met; the normal points from the
    // obstacle back towards the capsule.
    struct Touch
    {
        PkShapeImpl* shape;
        Vector3f point;
        Vector3f normal;
    };

    Vector3f Centre() const
    {
        return Vector3f((float)m_Position.x, (float)m_Position.y, (float)m_Position.z);
    }
    PkCapsule CapsuleAt(const Vector3f& centre) const
    {
        const Vector3f half(0.0f, 0.5f * m_Height, 0.0f);
        return PkCapsule{centre - half, centre + half, m_Radius};
    }
    // Moves the centre by motion, stopping a skin width before the first shape met. Returns the
    // hit (shape null when none).
    Touch Sweep(Vector3f& centre, const Vector3f& motion, uint32_t groups) const;
    void PushOut(Vector3f& centre, uint32_t groups) const;
    // The sideways pass; adds what it touched.
    void Slide(Vector3f& centre, Vector3f motion, uint32_t groups, float minDistance, uint32_t& flags,
               PkVector<Touch>& touched) const;
    bool Walkable(const Touch& touch) const;
    void Place(const Vector3f& centre);
    static void Remember(PkVector<Touch>& touched, const Touch& touch);

    PkSceneImpl* m_Scene;
    PkActorImpl* m_Actor;
    PkExtendedVec3 m_Position;
    // The least upward component a surface normal may have, so the cosine of the steepest angle;
    // zero makes every surface walkable.
    float m_SlopeLimit;
    float m_SkinWidth;
    float m_StepOffset;
    PkUserControllerHitReport* m_Callback;
    void* m_UserData;
    float m_Radius;
    float m_Height;
    bool m_Collision = true;
};

PkControllerManagerImpl* s_PkControllerManager = nullptr;

// Changes the caller's centre and leaves the actor where it is, so several sweeps can be chained
// or thrown away before Place.
PkControllerImpl::Touch PkControllerImpl::Sweep(Vector3f& centre, const Vector3f& motion,
                                                uint32_t groups) const
{
    Touch touch{nullptr, Vector3f(), Vector3f()};
    const float length = Magnitude(motion);
    if (length < kPkControllerMinMove)
        return touch;
    PkSceneImpl::SweepFilter filter;
    filter.groups = groups;
    // The controller's own capsule sits at the start of the sweep and would otherwise be the first
    // hit.
    filter.skipActor = m_Actor;
    PkSweepHit hit;
    if (m_Scene->SweepCapsule(CapsuleAt(centre), motion, filter, 1, &hit) == 0)
    {
        centre = centre + motion;
        return touch;
    }
    // The skin is taken off along the motion. A hit at t 0.5 of a motion 2 long with a skin of 0.1
    // gives a travel of 0.9; a hit nearer than the skin gives zero, never a step backwards.
    const float travel = std::max(0.0f, hit.t * length - m_SkinWidth);
    centre = centre + motion * (travel / length);
    touch.shape = static_cast<PkShapeImpl*>(hit.hitShape);
    touch.point = hit.point;
    // With no normal from the sweep, the reverse of the motion serves, so that sliding still has a
    // direction to work with.
    touch.normal = SqrMagnitude(hit.normal) > 0.0f ? hit.normal : -motion / length;
    return touch;
}

// Frees the capsule from shapes it already overlaps, which the sweeps that follow take as their
// starting point.
void PkControllerImpl::PushOut(Vector3f& centre, uint32_t groups) const
{
    PkSceneImpl::SweepFilter filter;
    filter.groups = groups;
    filter.skipActor = m_Actor;
    PkVector<PkSceneImpl::Penetration> found;
    // Leaving one shape can push the capsule into another, so the overlaps are looked up again, at
    // most four times in all.
    for (int round = 0; round < 4; ++round)
    {
        found.clear();
        m_Scene->FindCapsulePenetrations(CapsuleAt(centre), filter, found);
        if (found.empty())
            return;
        // Goes half a skin beyond mere contact: a depth of 0.04 with a skin of 0.02 moves the
        // centre by 0.05.
        for (const PkSceneImpl::Penetration& entry : found)
            centre = centre + entry.normal * (entry.depth + 0.5f * m_SkinWidth);
    }
}

// The first touch of a shape wins, so the callback hears of a shape once per move even when
// several passes meet it. Touches without a shape are dropped.
void PkControllerImpl::Remember(PkVector<Touch>& touched, const Touch& touch)
{
    if (touch.shape == nullptr)
        return;
    for (const Touch& known : touched)
        if (known.shape == touch.shape)
            return;
    touched.push_back(touch);
}

void PkControllerImpl::Slide(Vector3f& centre, Vector3f motion, uint32_t groups, float minDistance,
                             uint32_t& flags, PkVector<Touch>& touched) const
{
    // The caller's minimum distance ends the slide early, but can't lower the floor that Sweep
    // needs.
    const float stopBelow = std::max(minDistance, kPkControllerMinMove);
    const Vector3f intended = motion;
    for (int i = 0; i < kPkControllerSlideIterations && Magnitude(motion) >= stopBelow; ++i)
    {
        const Vector3f start = centre;
        const Touch touch = Sweep(centre, motion, groups);
        if (touch.shape == nullptr)
            return;
        flags |= kPkCollisionSides;
        Remember(touched, touch);
        // An upright wall: the height stays with the up and down passes.
        Vector3f wall(touch.normal.x, 0.0f, touch.normal.z);
        // What the sweep did not travel, including the skin width it held back.
        const Vector3f left = motion - (centre - start);
        // The normal is all but vertical, so there is no sideways direction to slide along, and
        // normalising it would divide by almost nothing.
        if (SqrMagnitude(wall) < 1e-8f)
            return;
        wall = Normalize(wall);
        // Removes only the part that goes into the wall. With (1, 0, 1) left and a wall normal of
        // (-1, 0, 0) the product is -1 and (0, 0, 1) remains; motion leading away from the wall is
        // kept whole.
        motion = left - wall * std::min(0.0f, Dot(left, wall));
        motion.y = 0.0f;
        // Never turn back against the intended motion (jitter in corners).
        if (Dot(motion, intended) <= 0.0f)
            return;
    }
}

// Decides whether the down pass may come to rest on a touch or has to slide off it.
bool PkControllerImpl::Walkable(const Touch& touch) const
{
    if (m_SlopeLimit <= 0.0f)
        return true;
    // The contact normal of an edge leans; the surface just past the contact, into the obstacle,
    // tells. On a slope that is the slope again.
    Vector3f normal = touch.normal;
    const Vector3f into(-touch.normal.x, 0.0f, -touch.normal.z);
    const float length = Magnitude(into);
    // Starts 0.02 further into the obstacle and 0.1 above the contact; the ray of 0.3 thus reaches
    // 0.2 below it. A purely vertical normal has no sideways part to divide by, so the probe then
    // stays right above the contact.
    const Vector3f probeOrigin =
        touch.point + (length > 1e-6f ? into * (0.02f / length) : Vector3f()) + Vector3f(0.0f, 0.1f, 0.0f);
    PkRaycastHit surface;
    // Tests the touched shape alone, so neighbours can't answer for it. If the ray misses, the
    // contact normal decides.
    if (touch.shape->raycast(PkRay{probeOrigin, Vector3f(0.0f, -1.0f, 0.0f)}, 0.3f, surface))
        normal = surface.worldNormal;
    // With a limit of 0.707, about 45 degrees, a normal.y of 0.8 is walkable and 0.6 is too steep.
    return normal.y >= m_SlopeLimit;
}

// Keeps the stored position and the actor together; changing one without the other would make
// later sweeps start away from the actor.
void PkControllerImpl::Place(const Vector3f& centre)
{
    m_Position = PkExtendedVec3{centre.x, centre.y, centre.z};
    m_Actor->setGlobalPosition(centre);
}

// The last parameter, the sharpness, has no effect. The flags are overwritten, not added to, and
// are cleared before the first return.
void PkControllerImpl::move(const Vector3f& displacement, uint32_t activeGroups, float minDistance,
                            uint32_t& collisionFlags, float)
{
    collisionFlags = 0;
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z))
    {
        PK_REPORT_INVALID("PkController::move: the displacement is not finite");
        return;
    }
    const Vector3f origin = Centre();
    // Without collision the displacement is applied whole: no sweeps, no flags and no callback.
    if (!m_Collision)
    {
        Place(origin + displacement);
        return;
    }
    PkVector<Touch> touched;
    Vector3f start = origin;
    // Done once, so both attempts below begin at the same freed position.
    PushOut(start, activeGroups);
    const Vector3f side(displacement.x, 0.0f, displacement.z);
    // At most one of rise and fall is above zero; the step is added to the rise later and taken
    // back separately.
    const float rise = std::max(0.0f, displacement.y);
    const float fall = std::max(0.0f, -displacement.y);
    const bool stepping =
        m_StepOffset > 0.0f && SqrMagnitude(side) > kPkControllerMinMove * kPkControllerMinMove;

    const float startBottom = start.y - 0.5f * m_Height - m_Radius;
    Vector3f centre;
    uint32_t flags = 0;
    // The second attempt runs only if the first one stepped and was rejected. It has no step, so
    // it is always accepted.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const float step = attempt == 0 && stepping ? m_StepOffset : 0.0f;
        centre = start;
        flags = 0;
        PkVector<Touch> passTouched;
        // Up.
        const Vector3f beforeUp = centre;
        const Touch above = Sweep(centre, Vector3f(0.0f, rise + step, 0.0f), activeGroups);
        const float lifted = centre.y - beforeUp.y;
        if (above.shape != nullptr)
        {
            Remember(passTouched, above);
            // Only a cut in the motion's own rise counts as hitting the ceiling. With rise 0.1 and
            // step 0.3, a lift of 0.25 sets no flag but a lift of 0.05 does.
            if (rise > 0.0f && lifted < rise)
                flags |= kPkCollisionUp;
        }
        // Sideways.
        Slide(centre, side, activeGroups, minDistance, flags, passTouched);
        // Down: the step taken back, then the downward motion, sliding off steep surfaces.
        const float stepBack = std::max(0.0f, lifted - rise);
        Vector3f down(0.0f, -(stepBack + fall), 0.0f);
        bool steep = false;
        for (int i = 0; i < kPkControllerSlideIterations && Magnitude(down) >= kPkControllerMinMove; ++i)
        {
            const Vector3f before = centre;
            const Touch below = Sweep(centre, down, activeGroups);
            if (below.shape == nullptr)
                break;
            Remember(passTouched, below);
            // Standing on something higher than the step offset above where the move began
            // means the step climbed an obstacle too high for it.
            if (step > 0.0f && below.point.y > startBottom - m_SkinWidth + m_StepOffset + 1e-3f)
            {
                steep = true;
                break;
            }
            if (Walkable(below))
            {
                flags |= kPkCollisionDown;
                break;
            }
            // Stays set even if a later slide reaches walkable ground, so a stepped attempt that
            // met a steep surface is still made again.
            steep = true;
            flags |= kPkCollisionSides;
            const Vector3f left = down - (centre - before);
            // Keeps the part of the remaining fall that runs along the surface, which carries the
            // capsule down the slope.
            down = left - below.normal * Dot(left, below.normal);
            if (down.y >= 0.0f)
                break;
        }
        if (!(steep && step > 0.0f))
        {
            for (const Touch& touch : passTouched)
                Remember(touched, touch);
            break;
        }
    }
    // Comes before the callbacks, so they already see the new position.
    Place(centre);
    collisionFlags = flags;

    if (m_Callback == nullptr || touched.empty())
        return;
    const float length = Magnitude(displacement);
    // Hits report the whole requested displacement, not the pass that met the shape.
    const Vector3f direction = length > 0.0f ? displacement / length : Vector3f();
    for (const Touch& touch : touched)
    {
        PkControllerShapeHit hit;
        hit.controller = this;
        hit.shape = touch.shape;
        hit.worldPos = PkExtendedVec3{touch.point.x, touch.point.y, touch.point.z};
        hit.worldNormal = touch.normal;
        hit.dir = direction;
        hit.length = length;
        m_Callback->onShapeHit(hit);
    }
}

// Jumps there without a sweep. Any overlap at the new place is left to the PushOut of the next
// move; a position that is not finite changes nothing.
bool PkControllerImpl::setPosition(const PkExtendedVec3& position)
{
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return false;
    Place(Vector3f((float)position.x, (float)position.y, (float)position.z));
    return true;
}

// The centre stays put, so a larger radius grows the capsule in all directions. Values that are
// not finite or not positive are ignored.
void PkControllerImpl::setRadius(float radius)
{
    if (!std::isfinite(radius) || !(radius > 0.0f))
        return;
    m_Radius = radius;
    if (m_Actor->getNbShapes() > 0)
        m_Actor->getShapes()[0]->setRadius(radius);
}

// Grows or shrinks both ends about the centre: going from 1 to 2 moves each end by 0.5.
void PkControllerImpl::setHeight(float height)
{
    if (!std::isfinite(height) || !(height > 0.0f))
        return;
    m_Height = height;
    if (m_Actor->getNbShapes() > 0)
        m_Actor->getShapes()[0]->setHeight(height);
}

// Deleting a controller releases its actor, so the scenes of the remaining controllers must still
// exist here.
PkControllerManagerImpl::~PkControllerManagerImpl()
{
    for (PkControllerImpl* controller : m_Controllers)
        PkDelete(controller);
}

// Returns null when the description is invalid or the scene makes no actor; nothing is added to
// the list in either case.
PkController* PkControllerManagerImpl::createCapsuleController(PkScene& scene,
                                                               const PkCapsuleControllerDesc& desc)
{
    if (!desc.IsValid())
    {
        PK_REPORT_INVALID("PkControllerManager::createCapsuleController: invalid description");
        return nullptr;
    }
    PkShapeDesc shape;
    shape.type = kPkShapeCapsule;
    shape.radius = desc.radius;
    shape.height = desc.height;
    PkBodyDesc body;
    // A body description must have a positive mass to be valid; forces don't move a kinematic
    // body, so the value does not shape the motion.
    body.mass = 1.0f;
    body.massSpaceInertia = Vector3f(1.0f, 1.0f, 1.0f);
    body.flags = kPkBodyKinematic | kPkBodyDisableGravity;
    PkActorDesc actorDesc;
    actorDesc.globalPose.position =
        Vector3f((float)desc.position.x, (float)desc.position.y, (float)desc.position.z);
    actorDesc.body = &body;
    actorDesc.shapes = &shape;
    actorDesc.shapeCount = 1;
    PkActor* actor = scene.createActor(actorDesc);
    if (actor == nullptr)
        return nullptr;
    PkSceneImpl& sceneImpl = static_cast<PkSceneImpl&>(scene);
    PkControllerImpl* controller =
        PkNew<PkControllerImpl>(sceneImpl, static_cast<PkActorImpl&>(*actor), desc);
    m_Controllers.push_back(controller);
    return controller;
}

void PkControllerManagerImpl::releaseController(PkController& controller)
{
    // Looked up by address before the cast, so a controller of another manager is reported and
    // left alone.
    auto found = std::find(m_Controllers.begin(), m_Controllers.end(), &controller);
    if (found == m_Controllers.end())
    {
        PkReportError(kPkErrorInvalidOperation, "PkControllerManager::releaseController: not this manager's",
                      __FILE__, __LINE__);
        return;
    }
    m_Controllers.erase(found);
    PkDelete(static_cast<PkControllerImpl*>(&controller));
}
} // namespace

// Every call returns the same manager until it is released.
PkControllerManager* PkCreateControllerManager()
{
    if (s_PkControllerManager == nullptr)
        s_PkControllerManager = PkNew<PkControllerManagerImpl>();
    return s_PkControllerManager;
}

// Also deletes the controllers still in the manager. Clearing the pointer lets the next create
// call make a new one; null or a manager that is not the current one is ignored.
void PkReleaseControllerManager(PkControllerManager* manager)
{
    if (manager == nullptr || manager != s_PkControllerManager)
        return;
    PkDelete(s_PkControllerManager);
    s_PkControllerManager = nullptr;
}
