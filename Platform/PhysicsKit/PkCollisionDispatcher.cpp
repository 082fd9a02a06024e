/*
 * Passes both shapes of a pair to PkEnsureBoxFeatures before btCollisionDispatcher chooses the
 * collision algorithm, and leaves that choice unchanged.
 */
#include "Platform/PhysicsKit/Internal/PkCollisionDispatcher.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

btCollisionAlgorithm* PkCollisionDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0Wrap,
                                                           const btCollisionObjectWrapper* body1Wrap,
                                                           btPersistentManifold* sharedManifold,
                                                           ebtDispatcherQueryType queryType)
{
    // Has to precede the base call, which may already create the algorithm for these shapes.
    PkEnsureBoxFeatures(body0Wrap->getCollisionShape());
    PkEnsureBoxFeatures(body1Wrap->getCollisionShape());
    return btCollisionDispatcher::findAlgorithm(body0Wrap, body1Wrap, sharedManifold, queryType);
}
