/*
 * Gives the settings tests a recording double for the services they reach, an owner for engine
 * objects and two helpers that pass an object through memory. The double installs itself on
 * construction and puts the previous services back on destruction, so its scope decides which
 * calls it sees. The helpers share one write call, so byte comparisons and round trips test the
 * same format.
 */
#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Modules/ICameras.h"
#include "Runtime/Modules/ITextures.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Player/SettingsServices.h"

#include <cstdint>
#include <vector>

// Records what the settings managers push to the seams they reach (the settings services, the
// textures and cameras), installed for the scope.
class RecordingSettingsServices : public SettingsServices, public ITextures, public ICameras
{
  public:
    // Each setter returns the object it replaces, which is kept for the destructor to put back.
    RecordingSettingsServices()
        : m_Previous(SetSettingsServices(this)), m_PreviousTextures(SetTextures(this)),
          m_PreviousCameras(SetCameras(this))
    {
    }
    ~RecordingSettingsServices() override
    {
        // Restored in the reverse order of installation. Nested recorders therefore have to end in
        // the opposite order to their creation, as scopes do, or a dead one could be reinstalled.
        SetCameras(m_PreviousCameras);
        SetTextures(m_PreviousTextures);
        SetSettingsServices(m_Previous);
    }
    // A copy would put the previous services back a second time when it is destroyed.
    RecordingSettingsServices(const RecordingSettingsServices&) = delete;
    RecordingSettingsServices& operator=(const RecordingSettingsServices&) = delete;

    bool HasGraphicsDevice() override { return hasDevice; }
    bool SupportsLinearColorSpace() override { return linearSupported; }
    void SetAnisotropicFiltering(int mode) override { anisotropic.push_back(mode); }
    void SetGlobalTextureLimit(int limit) override { textureLimits.push_back(limit); }
    bool HasLODManager() override { return hasLODManager; }
    void SetLODBias(float bias) override { lodBiases.push_back(bias); }
    void SetMaximumLODLevel(int level) override { maximumLODLevels.push_back(level); }
    void ReapplyScreenResolution() override { ++resolutionReapplied; }
    // Only noted: the player's real pause state does not change.
    void ChangePauseState(int state) override { pauseStates.push_back(state); }
    void ReleaseUnusedTempRenderTextures(int idleFrames) override
    {
        tempBufferCollections.push_back(idleFrames);
    }

    // The answers start as the poorest case, with no device, no linear colour and no LOD manager;
    // a test switches on what it needs.
    bool hasDevice = false;
    bool linearSupported = false;
    bool hasLODManager = false;
    std::vector<int> anisotropic;
    std::vector<int> textureLimits;
    std::vector<float> lodBiases;
    std::vector<int> maximumLODLevels;
    std::vector<int> pauseStates;
    std::vector<int> tempBufferCollections;
    int resolutionReapplied = 0;

  private:
    // Declared after the lists above, so those are already constructed when the initialisers hand
    // this object to the seams. None of the three pointers is owned.
    SettingsServices* m_Previous;
    ITextures* m_PreviousTextures;
    ICameras* m_PreviousCameras;
};

// Deletes a code-created object at the end of the scope.
template <class T> class ScopedObject
{
  public:
    ScopedObject() : m_Object(CreateObjectFromCode<T>()) {}
    ~ScopedObject() { DeleteObjectAndUnpersist(m_Object); }
    // Two owners of the same object would delete it twice.
    ScopedObject(const ScopedObject&) = delete;
    ScopedObject& operator=(const ScopedObject&) = delete;
    T* operator->() const { return m_Object; }
    T& operator*() const { return *m_Object; }
    T* Get() const { return m_Object; }

  private:
    T* m_Object;
};

// The object's fields as the player's files store them.
inline std::vector<uint8_t> SerializedBytes(Object& object)
{
    dynamic_array<uint8_t> buffer;
    // Writing may alter the object, hence the parameter that is not const: PlayerSettings converts
    // its own target resolution after storing it.
    WriteObjectToMemory(object, buffer, 0);
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

// Writes the source's fields and reads them into the destination.
inline void CopyThroughStream(Object& source, Object& destination)
{
    dynamic_array<uint8_t> buffer;
    WriteObjectToMemory(source, buffer, 0);
    ReadObjectFromMemory(destination, buffer, 0);
}
