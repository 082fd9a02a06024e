/*
 * Registers the settings class and ties the render manager to the class callbacks.
 */
#include "Runtime/Camera/GraphicsSettings.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/Shader.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(GraphicsSettings, kConcreteClass,
                                            &GraphicsSettings::InitializeClass, nullptr,
                                            &GraphicsSettings::CleanupClass)
VORNA_IMPLEMENT_SERIALIZE(GraphicsSettings)

GraphicsSettings::GraphicsSettings(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_AlwaysIncludedShaders(MemoryLabel::Renderer)
{
}

GraphicsSettings::~GraphicsSettings() = default;

void GraphicsSettings::InitializeClass()
{
    // The result is dropped because the call is made for its effect: the render manager is there
    // from class initialization on, and CleanupClass takes it down.
    GetRenderManager();
}

void GraphicsSettings::CleanupClass()
{
    ResetRenderManager();
}
