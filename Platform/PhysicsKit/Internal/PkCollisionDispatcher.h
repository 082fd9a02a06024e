#pragma once

// The scenes' dispatcher: a box gets its faces and edges when a pair first needs an algorithm for
// it. A scaled object rebuilds its boxes at every change of scale, and most such boxes (a menu's
// items under a zooming camera, triggers nothing enters) meet nothing before the next change, so
// working their features out at build time was spent for nothing. Every narrow-phase test starts
// from findAlgorithm, and a rebuilt box drops its body's pairs, so each test still sees the same
// features a box built with them has.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

class btCollisionShape;

// A box's user index while its features are still to be worked out.
constexpr int kPkBoxFeaturesPending = 1;

// Works out a pending box's features (from the record of recent sizes when it has them); any other
// shape is left alone.
void PkEnsureBoxFeatures(const btCollisionShape* shape);

class PkCollisionDispatcher final : public btCollisionDispatcher
{
  public:
    using btCollisionDispatcher::btCollisionDispatcher;

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0Wrap,
                                        const btCollisionObjectWrapper* body1Wrap,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType queryType) override;
};
