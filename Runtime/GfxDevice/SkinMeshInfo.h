#pragma once

// A CPU skinning job's record as the skinned-mesh update hands it to the device's skinning batch.
// The meshes subsystem derives its own record; the device calls Skin on a job worker (it must
// write only into the destination) and Release on the main thread.

class SkinMeshInfo
{
  public:
    virtual ~SkinMeshInfo() = default;
    // Writes the skinned vertices into destination at the given stride. Any thread.
    virtual void Skin(void* destination, unsigned stride, unsigned vertexCount) const = 0;
    // Frees the record's temporary data (its bone matrices).
    virtual void Release() = 0;
};
