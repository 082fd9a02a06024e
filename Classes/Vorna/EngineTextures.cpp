/*
 * Hands the upload step to the static queue in Texture2D.
 */
#include "Classes/Vorna/EngineTextures.h"

#include "Runtime/Textures/Texture2D.h"

void EngineTextures::UploadQueuedTextures()
{
    Texture2D::UploadQueuedTextures();
}
