// Cloth: the kit has no cloth solver, so every cloth is refused and the components stay without
// one.
#include "Platform/PhysicsKit/Internal/PkWorld.h"

PkCloth* PkSceneImpl::createCloth(const PkClothDesc&)
{
    PkReportError(kPkErrorInvalidOperation, "createCloth: this physics kit simulates no cloth.", __FILE__,
                  __LINE__);
    return nullptr;
}
