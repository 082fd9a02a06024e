#pragma once
// A component of the animator tests (ID 212) that handles "OnAnimatorMove" and "OnAnimatorIK"
// as a script would: its handled-message mask says so, and it records what it hears; it also
// records the transform-change bits its transform is told of, with the position then.
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"

#include <functional>
#include <thread>
#include <vector>

class AnimatorMessageProbe : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(AnimatorMessageProbe, Behaviour, 212)
  public:
    AnimatorMessageProbe(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
    static void InitializeClass();

    uint32_t GetHandledMessageMask() const override;

    int moves = 0;
    std::vector<int> ikLayers;
    std::vector<int> transformMasks;
    std::vector<float> transformX;
    std::vector<std::thread::id> transformThreads;
    std::function<void()> onMove;

  protected:
    ~AnimatorMessageProbe() override = default;
    void RegisterWithManager() override {}
    void UnregisterFromManager() override {}
};
