#pragma once

// Ready-to-use game objects of six basic shapes, with a built-in mesh, a fitting collider and
// a renderer with the shared default material; and the conversion of a managed string into a
// shader property identifier. Main thread.

#include <cstddef>
#include <cstdint>
#include <string>

class GameObject;
class Object;

enum PrimitiveType : int
{
    kPrimitiveSphere = 0,
    kPrimitiveCapsule = 1,
    kPrimitiveCylinder = 2,
    kPrimitiveCube = 3,
    kPrimitivePlane = 4,
    kPrimitiveQuad = 5,
};

// Null for a kind outside 0-5.
GameObject* CreatePrimitive(int kind);

// The material every primitive shares, made again whenever the one held is gone: the shader
// found as "Diffuse", else the error shader. Null while no material can be made.
Object* GetDefaultDiffuseMaterial();

// A managed string as the conversion reads it: its UTF-16 units, and the runtime's conversion
// of the whole string to UTF-8 for text that is not short plain ASCII.
struct ScriptingStringText
{
    const void* string; // null for a null managed string
    const uint16_t* units;
    size_t length;
    std::string (*toUtf8)(const void* string);
};

// The shader property identifier of the string's text; -1 for a null string.
int ScriptingStringToPropertyID(const ScriptingStringText& text);
