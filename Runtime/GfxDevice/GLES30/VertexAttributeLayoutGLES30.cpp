/*
 * Tracks the bound vertex array to skip redundant binds, and turns a VertexAttributeLayout into GL
 * attribute pointers. A layout is filled through Set and AddTexGenAttributes, then either pointed
 * into the array already bound or baked by CreateVertexArrayGLES3. The tracking holds only while
 * binds go through BindVertexArrayGLES3 and deletions are announced to ForgetVertexArrayGLES3.
 */
#include "Runtime/GfxDevice/GLES30/VertexAttributeLayoutGLES30.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesPrimitives.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexBufferTypes.h"

#include <algorithm>

namespace
{
// ~0: unknown, so the next bind reaches GL. One GL context drives the device.
unsigned s_BoundVertexArray = ~0u;
} // namespace

void BindVertexArrayGLES3(unsigned array)
{
    if (s_BoundVertexArray == array)
        return;
    GLES3_CALL(glBindVertexArray)(array);
    s_BoundVertexArray = array;
}

void ForgetVertexArrayGLES3(unsigned array)
{
    if (s_BoundVertexArray == array)
        s_BoundVertexArray = 0;
}

void ResetVertexArrayBindingGLES3()
{
    s_BoundVertexArray = ~0u;
}

void VertexAttributeLayout::Set(int attribute, const Attribute& value, unsigned buffer)
{
    attributes[attribute] = value;
    buffers[attribute] = buffer;
    enabledMask |= 1u << attribute;
}

void VertexAttributeLayout::AddTexGenAttributes(const GfxDevice& device, const Attribute& position,
                                                unsigned positionBuffer, const Attribute& normal,
                                                unsigned normalBuffer)
{
    // At most 8 units, because unit n uses slot 3 + n and slot 10 is the last one.
    const int units = std::min(GetDeviceCapabilities().maxTextureUnits, 8);
    if (device.IsPositionNeededForAnyTexGen() && position.dimension != 0)
        for (int unit = 0; unit < units; ++unit)
            if (device.IsPositionNeededForTexGen(unit))
                Set(3 + unit, position, positionBuffer);
    // Runs after the position pass, so a unit that asks for both ends up reading the normal.
    if (device.IsNormalNeededForAnyTexGen() && normal.dimension != 0)
        for (int unit = 0; unit < units; ++unit)
            if (device.IsNormalNeededForTexGen(unit))
                Set(3 + unit, normal, normalBuffer);
}

int GetVertexAttributeTarget(int attribute)
{
    // Target 4 is skipped: attribute 2 gives 3, attribute 3 gives 5 and attribute 10 gives 12.
    return attribute < 3 ? attribute + 1 : attribute + 2;
}

void PointVertexAttributeGLES3(int attribute, const VertexAttributeLayout& layout)
{
    const VertexAttributeLayout::Attribute& a = layout.attributes[attribute];
    int components = a.dimension;
    GLenum type = GlesVertexAttribType(a.format, GL_HALF_FLOAT, components);
    if (type == 0)
        type = GL_FLOAT;
    // Byte data is scaled to the unit range, so an unsigned 255 reads as 1.0; attribute 0, the
    // position, keeps its raw values.
    const bool normalized = attribute != 0 && (type == GL_UNSIGNED_BYTE || type == GL_BYTE);
    const void* pointer = (const void*)(layout.clientBase + a.offset);
    GLES_CALL(glVertexAttribPointer)
    ((GLuint)attribute, components, type, normalized ? GL_TRUE : GL_FALSE, (GLsizei)a.stride, pointer);
}

void PointVertexAttributesGLES3(const VertexAttributeLayout& layout, bool enable)
{
    // Makes the real binding agree with the local variable below, so an attribute with buffer 0
    // reads client memory and not whatever was bound before.
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, 0);
    unsigned bound = 0;
    for (int attribute = 0; attribute < VertexAttributeLayout::kAttributeCount; ++attribute)
    {
        if (!(layout.enabledMask & (1u << attribute)))
            continue;
        if (layout.buffers[attribute] != bound)
        {
            bound = layout.buffers[attribute];
            GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, bound);
        }
        if (enable)
            GLES_CALL(glEnableVertexAttribArray)((GLuint)attribute);
        PointVertexAttributeGLES3(attribute, layout);
    }
}

unsigned CreateVertexArrayGLES3(const VertexAttributeLayout& layout)
{
    GLuint array = 0;
    GLES3_CALL(glGenVertexArrays)(1, &array);
    // Enables and pointers are recorded in the bound array, so it must be bound before they are
    // set.
    BindVertexArrayGLES3(array);
    PointVertexAttributesGLES3(layout, true);
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, 0);
    return array;
}
