#pragma once

// What a scene reports from fetchResults, on the thread that calls it: trigger crossings, the
// contact events of actor pairs whose groups ask for them, and broken joints. The stream of a
// contact pair is valid during the callback only.

#include "Platform/PhysicsKit/PkTypes.h"

#include <cstdint>

class PkActor;
class PkShape;
class PkScene;

struct PkContactStreamPoint
{
    Vector3f point;
    float separation = 0.0f;
};

// Points that share a normal (one contact manifold).
struct PkContactStreamPatch
{
    Vector3f normal; // from actor 1 towards actor 0
    uint32_t firstPoint = 0;
    uint32_t pointCount = 0;
};

struct PkContactStreamShapePair
{
    PkShape* shapes[2] = {nullptr, nullptr}; // of actor 0 and actor 1; null when deleted
    uint32_t firstPatch = 0;
    uint32_t patchCount = 0;
};

struct PkContactPair
{
    PkActor* actors[2] = {nullptr, nullptr};
    Vector3f sumNormalForce;   // on actor 0
    Vector3f sumFrictionForce; // on actor 0
    const PkContactStreamShapePair* shapePairs = nullptr;
    uint32_t shapePairCount = 0;
    const PkContactStreamPatch* patches = nullptr;
    const PkContactStreamPoint* points = nullptr;
};

class PkUserTriggerReport
{
  public:
    virtual void onTrigger(PkShape& triggerShape, PkShape& otherShape, uint32_t status) = 0;

  protected:
    ~PkUserTriggerReport() = default;
};

class PkUserContactReport
{
  public:
    // events: the PkContactPairFlag bits of this pair's report.
    virtual void onContactNotify(const PkContactPair& pair, uint32_t events) = 0;

  protected:
    ~PkUserContactReport() = default;
};

// A joint handle: stays distinct from every later joint's, so a stale one is recognised.
typedef uint32_t PkJointHandle;
constexpr PkJointHandle kPkNoJoint = 0;

class PkUserNotify
{
  public:
    // True: the scene releases the broken joint now.
    virtual bool onJointBreak(float breakingImpulse, PkJointHandle joint, void* jointUserData) = 0;
    virtual void onWake(PkActor** actors, uint32_t count) = 0;
    virtual void onSleep(PkActor** actors, uint32_t count) = 0;

  protected:
    ~PkUserNotify() = default;
};
