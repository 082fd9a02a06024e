#pragma once
// A transform-change message a write-out owes: the transform and its change bits.
class Transform;

struct TransformNotice
{
    Transform* transform;
    int mask;
};
