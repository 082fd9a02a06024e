// Native side of the matrix value type's internal calls.
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Mono/InternalCalls.h"

namespace
{
// A singular matrix comes back unchanged.
Matrix4x4f Matrix4x4_Inverse(const Matrix4x4f* m)
{
    Matrix4x4f inverse;
    if (!InvertMatrix4x4General(*m, inverse))
        return *m;
    return inverse;
}

Matrix4x4f Matrix4x4_TRS(const Vector3f* position, const Quaternionf* rotation, const Vector3f* scale)
{
    Matrix4x4f m;
    m.SetTRS(*position, *rotation, *scale);
    return m;
}

const InternalCallBindingUnit s_Matrix4x4Bindings(
    "Matrix4x4", {
                     {"VornaEngine.Matrix4x4::INTERNAL_CALL_Inverse", BindInternalCall<&Matrix4x4_Inverse>()},
                     {"VornaEngine.Matrix4x4::INTERNAL_CALL_TRS", BindInternalCall<&Matrix4x4_TRS>()},
                 });
} // namespace
