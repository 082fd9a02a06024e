#pragma once

// Engine-wide notification hooks: a fixed table of lists of argument-less callbacks. Registered
// during start-up and invoked from the main thread.
class HookList
{
  public:
    typedef void (*Callback)();
    enum
    {
        kSlotCount = 6
    };

    // Takes the first empty slot; silently dropped when all slots are taken.
    void Register(Callback callback);
    // Empties every slot holding the callback.
    void Unregister(Callback callback);
    // Calls the filled slots in slot order.
    void Invoke() const;

  private:
    Callback m_Slots[kSlotCount] = {};
};

enum GlobalHookListIndex
{
    kDidLoadLevelHook = 0,
    kAnimationBindingHook = 1,
    kDidUnloadUnusedAssetsHook = 2,
    kDidInitializeGraphicsHook = 5,
    kGlobalHookListCount = 8,
};

// The table of kGlobalHookListCount lists; all slots start empty.
HookList* GetGlobalHookTable();
