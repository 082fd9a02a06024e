/*
 * Expands the class macro and passes the constructor's label and mode on to Object.
 */
#include "Runtime/Objects/EditorExtension.h"

VORNA_IMPLEMENT_OBJECT_CLASS(EditorExtension, kConcreteClass)

EditorExtension::EditorExtension(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}

EditorExtension::~EditorExtension() = default;
