#pragma once
// Where each vertex attribute of the OpenGL ES 3.0 device reads its data: attributes 0-10 feed
// position, colour, normal and texture coordinates 0-7 (the binding targets 1, 2, 3, 5-12). A
// layout is either applied to the default vertex array (by the device, which knows what is
// enabled there) or baked into a vertex array object of its own.

#include <cstdint>

class GfxDevice;

struct VertexAttributeLayout
{
    static constexpr int kAttributeCount = 11;
    struct Attribute
    {
        uint32_t offset = 0; // byte offset in the buffer, or the address of client memory
        uint8_t format = 0;  // ChannelInfo format
        uint8_t dimension = 0;
        uint16_t stride = 0;
    };

    uint32_t enabledMask = 0;
    unsigned buffers[kAttributeCount] = {};
    Attribute attributes[kAttributeCount];
    // Client memory addresses do not fit the offsets: they are kept whole here.
    uintptr_t clientBase = 0;

    void Set(int attribute, const Attribute& value, unsigned buffer);
    // Fixed-function texture coordinates generated from the position or the normal read that
    // channel in their unit's slot (dimension 0: the channel is absent).
    void AddTexGenAttributes(const GfxDevice& device, const Attribute& position, unsigned positionBuffer,
                             const Attribute& normal, unsigned normalBuffer);
};

// The binding target an attribute reads (1, 2, 3, 5-12).
int GetVertexAttributeTarget(int attribute);
// glVertexAttribPointer for the attribute (the buffer to read must be bound).
void PointVertexAttributeGLES3(int attribute, const VertexAttributeLayout& layout);
// Points every attribute of the layout, binding each buffer to GL_ARRAY_BUFFER as it changes;
// enable: also enables them (in a new vertex array object).
void PointVertexAttributesGLES3(const VertexAttributeLayout& layout, bool enable);
// A vertex array object holding the layout; it stays bound, with no buffer bound after.
unsigned CreateVertexArrayGLES3(const VertexAttributeLayout& layout);

// The bound vertex array, tracked so that consecutive draws of one mesh keep theirs bound:
// unbinding after every draw makes the driver revalidate the whole vertex state each time.
// Whatever points attributes of the default array binds 0 through here first.
void BindVertexArrayGLES3(unsigned array);
// Before deleting an array: a deleted bound array leaves the default one bound.
void ForgetVertexArrayGLES3(unsigned array);
// After the context's state was lost or changed behind the device: the next bind is issued.
void ResetVertexArrayBindingGLES3();
