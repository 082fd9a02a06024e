// Native side of VornaEngine.GeometryUtility: view-volume planes and boxes against planes.
#include "Runtime/Bindings/ScriptingObjectArrays.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"

#include <cmath>

namespace
{
static_assert(sizeof(Plane) == 16, "planes cross to managed code as raw records");

constexpr int kFrustumPlaneCount = 6;
// A plane mask holds this many bits; planes after them are not tested.
constexpr int kMaxTestedPlanes = 32;

// The managed caller always passes six planes; a shorter array is refused rather than overrun.
void GeometryUtility_INTERNAL_CALL_Internal_ExtractPlanes(MonoArray* planes, const Matrix4x4f* matrix)
{
    int count = 0;
    Plane* out = static_cast<Plane*>(const_cast<void*>(EngineValueArrayData(planes, sizeof(Plane), count)));
    if (count < kFrustumPlaneCount)
        RaiseArgumentException("the plane array must hold %d planes", kFrustumPlaneCount);
    ExtractProjectionPlanes(*matrix, out);
}

bool GeometryUtility_INTERNAL_CALL_TestPlanesAABB(MonoArray* planes, const AABB* bounds)
{
    int count = 0;
    const auto* tested = static_cast<const Plane*>(EngineValueArrayData(planes, sizeof(Plane), count));
    if (count > kMaxTestedPlanes)
        count = kMaxTestedPlanes;
    const Vector3f& c = bounds->m_Center;
    const Vector3f& e = bounds->m_Extent;
    for (int i = 0; i < count; ++i)
    {
        const Vector3f& n = tested[i].normal;
        // The centre's side and the extents' reach are each summed in this grouping, then added:
        // a box touching the plane must not round to outside it.
        const float side = tested[i].distance + ((n.x * c.x + n.y * c.y) + n.z * c.z);
        const float reach = (std::fabs(n.x) * e.x + std::fabs(n.y) * e.y) + std::fabs(n.z) * e.z;
        if (side + reach < 0.0f)
            return false;
    }
    return true;
}

const InternalCallBindingUnit
    s_GeometryUtilityBindings("GeometryUtility",
                              {
                                  {"VornaEngine.GeometryUtility::INTERNAL_CALL_Internal_ExtractPlanes",
                                   BindInternalCall<&GeometryUtility_INTERNAL_CALL_Internal_ExtractPlanes>()},
                                  {"VornaEngine.GeometryUtility::INTERNAL_CALL_TestPlanesAABB",
                                   BindInternalCall<&GeometryUtility_INTERNAL_CALL_TestPlanesAABB>()},
                              });
} // namespace
