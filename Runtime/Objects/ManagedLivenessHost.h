#pragma once

// What unloading unused assets needs of the scripting host: a walk over live managed objects
// that reports the engine objects they keep alive, and the disable callbacks of script
// components about to go. The null form knows no managed objects.

#include <cstddef>
#include <cstdint>

class Component;

class ManagedLivenessHost
{
  public:
    // Told each instance ID the managed side keeps alive: an engine-object wrapper's own ID, or
    // the background textures and font of a native GUI style record.
    class Marker
    {
      public:
        virtual void MarkInstanceID(int32_t instanceID) = 0;

      protected:
        ~Marker() = default;
    };

    virtual ~ManagedLivenessHost() = default;

    // A walk sized for about expectedObjects engine objects; false when there is none.
    virtual bool BeginWalk(size_t expectedObjects)
    {
        (void)expectedObjects;
        return false;
    }
    // Everything reachable from the managed roots.
    virtual void MarkFromRoots(Marker&) {}
    // Everything reachable from a script component's managed object and its coroutines.
    virtual void TraverseScriptComponent(Component&, Marker&) {}
    virtual void EndWalk() {}
    // Runs the disable callbacks of a script component whose script and managed instance exist.
    virtual void CallDisableCallbacks(Component&) {}
};

// The installed host, or the null form.
ManagedLivenessHost& GetManagedLivenessHost();
// Installs a host (null puts the null form back); returns the previous one (null for the null
// form). The host must outlive its installation.
ManagedLivenessHost* SetManagedLivenessHost(ManagedLivenessHost* host);
