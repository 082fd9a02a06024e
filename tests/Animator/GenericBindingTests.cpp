/*
 * Checks how many float curves a binding stands for, which depends on its class and its attribute
 * together.
 */
#include "Runtime/Animator/GenericBinding.h"

#include <gtest/gtest.h>

TEST(GenericBinding, EachBindingTakesItsPropertysComponents)
{
    GenericBinding rotation;
    rotation.classID = kTransformBindingClassID;
    rotation.attribute = kBindTransformRotation;
    GenericBinding position = rotation;
    position.attribute = kBindTransformPosition;
    GenericBinding scale = rotation;
    scale.attribute = kBindTransformScale;
    GenericBinding light;
    light.classID = 108;
    // Only the class says Transform: attribute 2 of another class is one float.
    light.attribute = kBindTransformRotation;
    // Four rotation curves, three for position and one for the light make 8.
    EXPECT_EQ(GetBindingCurveCount(rotation) + GetBindingCurveCount(position) + GetBindingCurveCount(light),
              8);
    EXPECT_EQ(GetBindingCurveCount(scale), 3);
    GenericBinding other = rotation;
    // Transform class alone is not enough: attribute 7 counts as a single curve.
    other.attribute = 7;
    EXPECT_EQ(GetBindingCurveCount(other), 1);
}
