#pragma once
// The slot behind every seam between subsystems (Runtime/SEAMS.md): one installed
// implementation of an interface at a time, the interface's null form while none is, and an
// install that hands back the previous implementation so a test can put it back.
//
//     // IAudio.h: the interface is its own null form (each operation answers "nothing there").
//     class IAudio
//     {
//       public:
//         virtual ~IAudio() = default;
//         virtual void Update() {}
//     };
//     IAudio& GetAudio();               // the installed implementation, or the null form
//     IAudio* SetAudio(IAudio* audio);  // null puts the null form back; returns the previous one
//
//     // IAudio.cpp
//     namespace
//     {
//     constinit Seam<IAudio> s_AudioSeam;
//     }
//     IAudio& GetAudio() { return s_AudioSeam.Get(); }
//     IAudio* SetAudio(IAudio* audio) { return s_AudioSeam.Set(audio); }
//
// constinit makes the slot ready before any static initializer can install into it. Installed
// on the main thread at start-up (by the module records, ModuleInstaller.h, and by tests), before
// its readers run; read without a lock. The slot is atomic, so a reader on another thread (the
// loading thread, the mixer) sees an installation whole.
#include <atomic>

template <class Interface, class NullForm = Interface> class Seam
{
  public:
    constexpr Seam() = default;
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    // The installed implementation, or the null form.
    Interface& Get()
    {
        Interface* installed = m_Installed.load(std::memory_order_acquire);
        return installed != nullptr ? *installed : m_NullForm;
    }
    // The installed implementation; null while the null form serves.
    Interface* GetInstalled() const { return m_Installed.load(std::memory_order_acquire); }
    // Installs an implementation (null: the null form again) and returns the previous one (null
    // for the null form). The implementation must outlive its installation.
    Interface* Set(Interface* implementation)
    {
        return m_Installed.exchange(implementation, std::memory_order_acq_rel);
    }

  private:
    NullForm m_NullForm;
    std::atomic<Interface*> m_Installed{nullptr};
};
