#pragma once

#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

// Conversions between rotation forms. Angles are radians; Euler angles (x, y, z) mean
// R = Ry(y) * Rx(x) * Rz(z), that is about z first, then x, then y.

// qy * qx * qz, not renormalised.
Quaternionf EulerToQuaternion(const Vector3f& euler);
// Through the matrix of q; out starts as zero. False at the gimbal poles (angles still usable).
bool QuaternionToEuler(Vector3f& out, const Quaternionf& q);
// False at the gimbal poles, where z is 0 and x is pi/2 or 3*pi/2; angles lie in about
// [-0.0001, 2*pi - 0.0001]. out is always written.
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& out);
// Always writes a normalised quaternion.
void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& out);

// Columns x, y, z with z along forward. A zero forward, or one parallel to up, writes the
// identity and returns false; a basis that fails the orthonormality check returns false and
// leaves out as it was.
bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out);
// On failure out is left untouched.
bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& out);

// The rotation turning unit vector from onto unit vector to (inputs are not checked). For
// opposite vectors, a half-turn about an axis perpendicular to from.
Matrix3x3f FromToRotationMatrix(const Vector3f& from, const Vector3f& to);
// Normalises both first; identity when either is shorter than 1e-5.
Quaternionf FromToRotation(const Vector3f& from, const Vector3f& to);
