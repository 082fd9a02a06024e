/*
 * Expands the implementing macro for the native test classes, each marked as concrete.
 */
#include "tests/Mono/ScriptingTestClasses.h"

VORNA_IMPLEMENT_OBJECT_CLASS(TestTexture, kConcreteClass)
VORNA_IMPLEMENT_OBJECT_CLASS(TestTexture2D, kConcreteClass)
VORNA_IMPLEMENT_OBJECT_CLASS(TestUnmapped, kConcreteClass)
