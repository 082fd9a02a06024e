// Native side of VornaEngine.Physics2D: the point and ray queries against the 2D colliders.
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ManagedRecordFields.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DQueries.h"

#include <cstring>
#include <vector>

namespace
{
// Read straight from the memory of the script's ray, so the order and types of the two vectors
// must stay equal to the managed struct.
struct ScriptRay2D
{
    Vector3f origin;
    Vector3f direction;
};

// Holds the managed class and the field offsets for the record below. It is valid to read only
// after Resolve has succeeded.
ManagedRecordFields<6> s_RaycastHit2DFields;

int Physics2D_INTERNAL_CALL_GetRayIntersectionNonAlloc(const ScriptRay2D* ray, ScriptingArrayPtr results,
                                                       float distance, int layerMask)
{
    // The position in this list is the index given to ValueOffset in the copy loop, so reordering
    // or inserting a name means changing the loop as well.
    static const char* const kNames[6] = {"m_Centroid", "m_Point",    "m_Normal",
                                          "m_Distance", "m_Fraction", "m_Collider"};
    // A null array counts as length 0 and gives the result 0, not an exception.
    const int capacity = results != nullptr ? GetScriptingArrayLength(results) : 0;
    const CommonScriptingClasses* common = GetCommonScriptingClasses();
    if (capacity == 0 || common == nullptr ||
        !s_RaycastHit2DFields.Resolve(common->Class(kCommonClassRaycastHit2D), kNames))
        return 0;
    // The query fills native records first because the managed element has its own layout and
    // holds an object reference, so the script's array cannot serve as the output buffer.
    std::vector<RaycastHit2D> hits(static_cast<size_t>(capacity));
    const int count =
        GetRayIntersectionNonAlloc(ray->origin, ray->direction, distance, layerMask, hits.data(), capacity);
    const ManagedRecordFields<6>& fields = s_RaycastHit2DFields;
    const int elementSize = mono_class_array_element_size(fields.klass);
    // Only the first count elements are overwritten: with 3 hits in an array of 8, elements 3 to 7
    // keep their old contents. Scripts must go by the returned count, not by the array length.
    for (int i = 0; i < count; ++i)
    {
        char* element = static_cast<char*>(GetScriptingArrayElementAddress(results, size_t(i), elementSize));
        const RaycastHit2D& hit = hits[size_t(i)];
        // The names cross over here: the native point goes to m_Centroid, and hitPoint goes to
        // m_Point.
        std::memcpy(element + fields.ValueOffset(0), &hit.point, sizeof(Vector2f));
        std::memcpy(element + fields.ValueOffset(1), &hit.hitPoint, sizeof(Vector2f));
        std::memcpy(element + fields.ValueOffset(2), &hit.normal, sizeof(Vector2f));
        std::memcpy(element + fields.ValueOffset(3), &hit.distance, sizeof(float));
        std::memcpy(element + fields.ValueOffset(4), &hit.fraction, sizeof(float));
        // A reference cannot be copied with memcpy like the plain values above, since the garbage
        // collector has to learn of references stored in the managed heap.
        StoreManagedReference(element, fields.ValueOffset(5), GetOrCreateScriptingObject(hit.collider));
    }
    return count;
}

MonoObject* Physics2D_INTERNAL_CALL_OverlapPoint(const Vector2f* point, int layerMask, float minDepth,
                                                 float maxDepth)
{
    // No collider at the point is an ordinary result and comes back to the script as null.
    Collider2D* collider = OverlapPoint2D(*point, layerMask, minDepth, maxDepth);
    return collider != nullptr ? GetOrCreateScriptingObject(collider) : nullptr;
}

const InternalCallBindingUnit
    s_Physics2DBindings("Physics2D",
                        {
                            {"VornaEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc",
                             BindInternalCall<&Physics2D_INTERNAL_CALL_GetRayIntersectionNonAlloc>()},
                            {"VornaEngine.Physics2D::INTERNAL_CALL_OverlapPoint",
                             BindInternalCall<&Physics2D_INTERNAL_CALL_OverlapPoint>()},
                        });
} // namespace
