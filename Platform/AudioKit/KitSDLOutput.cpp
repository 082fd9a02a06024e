/*
 * Plays the mixer's output through an SDL audio device. SDL's callback copies out of a staging
 * block and mixes the next one under the system lock whenever that runs dry, so SDL's request size
 * need not match the mixer's block. Open prepares everything, Start lets the callback run, and
 * Close stops it before freeing what it reads.
 */
#include "Platform/AudioKit/Internal/KitMemory.h"
#include "Platform/AudioKit/Internal/KitObjects.h"
#include "Platform/AudioKit/Internal/KitOutput.h"

#include <SDL.h>
#include <cstring>

namespace AudioKit
{
namespace
{
// The device's callback mixes whole blocks into a staging block and hands them out in the sizes
// SDL asks for.
class KitSDLOutput final : public KitOutput
{
  public:
    ~KitSDLOutput() override { Close(); }

    Result Open(KitSystem* system) override
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return kErrOutputInit;
        // Recorded before the steps that can fail, so that Close on those paths balances the
        // SDL_InitSubSystem call.
        m_SubsystemStarted = true;
        m_System = system;
        m_Staging = static_cast<float*>(
            KitAllocate(static_cast<size_t>(system->blockLength) * 2 * sizeof(float), kMemoryDSPBuffer));
        if (m_Staging == nullptr)
        {
            Close();
            return kErrMemory;
        }
        // Nothing is staged yet, so the first callback mixes before it copies.
        m_StagingLeft = 0;
        SDL_AudioSpec wanted;
        std::memset(&wanted, 0, sizeof(wanted));
        wanted.freq = system->sampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        wanted.samples = static_cast<Uint16>(system->blockLength);
        wanted.callback = &KitSDLOutput::Callback;
        wanted.userdata = this;
        SDL_AudioSpec obtained;
        // With no changes allowed, SDL converts to the device's format itself, so the callback can
        // count on stereo floats. The device opens paused and stays silent until Start.
        m_Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (m_Device == 0)
        {
            Close();
            return kErrOutputInit;
        }
        return kOK;
    }

    void Start() override
    {
        if (m_Device != 0)
            SDL_PauseAudioDevice(m_Device, 0);
    }

    void Close() override
    {
        // The device has to go first, because a running callback still uses m_Staging. Do not hold
        // the system lock here: closing waits for the callback, and the callback may be waiting
        // for that lock.
        if (m_Device != 0)
            SDL_CloseAudioDevice(m_Device); // waits for a running callback
        m_Device = 0;
        KitFree(m_Staging, kMemoryDSPBuffer);
        m_Staging = nullptr;
        if (m_SubsystemStarted)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_SubsystemStarted = false;
    }

    bool IsClockPaced() const override { return false; }

  private:
    static void Callback(void* self, Uint8* stream, int length)
    {
        static_cast<KitSDLOutput*>(self)->Fill(reinterpret_cast<float*>(stream),
                                               static_cast<uint32_t>(length) / (2 * sizeof(float)));
    }

    void Fill(float* out, uint32_t frames)
    {
        const uint32_t block = m_System->blockLength;
        while (frames > 0)
        {
            if (m_StagingLeft == 0)
            {
                Mutex::AutoLock guard(m_System->lock);
                MixKitBlock(m_System, m_Staging);
                m_StagingLeft = block;
            }
            const uint32_t run = frames < m_StagingLeft ? frames : m_StagingLeft;
            // Staged frames are used from the front: with a block of 1024 and 300 left, copying
            // starts at frame 724.
            std::memcpy(out, m_Staging + static_cast<size_t>(block - m_StagingLeft) * 2,
                        static_cast<size_t>(run) * 2 * sizeof(float));
            out += static_cast<size_t>(run) * 2;
            frames -= run;
            m_StagingLeft -= run;
        }
    }

    KitSystem* m_System = nullptr;
    SDL_AudioDeviceID m_Device = 0;
    float* m_Staging = nullptr;
    uint32_t m_StagingLeft = 0;
    bool m_SubsystemStarted = false;
};
} // namespace

KitOutput* CreateKitSDLOutput()
{
    return KitNew<KitSDLOutput>(kMemoryNormal);
}

int CountKitSDLDrivers()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    const int count = SDL_GetNumAudioDevices(0);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // A driver that cannot list its devices still has its default one.
    return count < 0 ? 1 : count;
}
} // namespace AudioKit
