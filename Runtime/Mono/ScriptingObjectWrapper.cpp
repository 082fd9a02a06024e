#include "Runtime/Mono/ScriptingObjectWrapper.h"

#include <cstring>

namespace
{
// Offsets from the start of the object, header included; 0 while unknown.
uint32_t g_InstanceIDOffset = 0;
uint32_t g_CachedPointerOffset = 0;

uint32_t FieldOffset(ScriptingClassPtr klass, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(klass, name);
    return field != nullptr ? mono_field_get_offset(field) : 0;
}
} // namespace

bool InitializeScriptingObjectLayout(ScriptingImagePtr engineImage)
{
    ScriptingClassPtr klass =
        engineImage != nullptr ? mono_class_from_name(engineImage, "VornaEngine", "Object") : nullptr;
    g_InstanceIDOffset = klass != nullptr ? FieldOffset(klass, "m_InstanceID") : 0;
    g_CachedPointerOffset = klass != nullptr ? FieldOffset(klass, "m_CachedPtr") : 0;
    return g_InstanceIDOffset != 0 && g_CachedPointerOffset != 0;
}

int GetScriptingObjectInstanceID(ScriptingObjectPtr wrapper)
{
    if (wrapper == nullptr || g_InstanceIDOffset == 0)
        return 0;
    int32_t instanceID;
    memcpy(&instanceID, reinterpret_cast<char*>(wrapper) + g_InstanceIDOffset, sizeof(instanceID));
    return instanceID;
}

void* GetScriptingObjectNativePointer(ScriptingObjectPtr wrapper)
{
    if (wrapper == nullptr || g_CachedPointerOffset == 0)
        return nullptr;
    void* pointer;
    memcpy(&pointer, reinterpret_cast<char*>(wrapper) + g_CachedPointerOffset, sizeof(pointer));
    return pointer;
}

void SetScriptingObjectInstanceID(ScriptingObjectPtr wrapper, int instanceID)
{
    if (wrapper != nullptr && g_InstanceIDOffset != 0)
        memcpy(reinterpret_cast<char*>(wrapper) + g_InstanceIDOffset, &instanceID, sizeof(int32_t));
}

void SetScriptingObjectNativePointer(ScriptingObjectPtr wrapper, void* object)
{
    if (wrapper != nullptr && g_CachedPointerOffset != 0)
        memcpy(reinterpret_cast<char*>(wrapper) + g_CachedPointerOffset, &object, sizeof(void*));
}
