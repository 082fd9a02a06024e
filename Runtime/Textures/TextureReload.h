#pragma once

// Texture reloads that reach every texture object and the procedural materials over them
// (main thread): a new master texture limit, and the device's request to make its textures
// again.

// Nothing for the current limit. With reload, every texture but procedural ones leaves the
// device and is uploaded again, then every procedural material reloads its textures.
void SetMasterTextureLimit(int limit, bool reload);

// For every texture: unload (force) when asked, then upload when asked; then the procedural
// materials reload with the same flags.
void ReloadAllTextures(bool unload, bool load, bool force);
