// Writes the controller fuzzer's seeds into the folder given: the test suite's locomotion
// controller (two layers on one state machine, a 1D tree, conditions, a skeleton mask) as the
// engine writes it, and an override controller.

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"
#include "tests/Animator/ControllerFixture.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: vorna_controller_fuzz_seeds <folder>\n");
        return 1;
    }
    ToolEngine engine;
    const std::string folder = argv[1];
    AnimatorController* controller = CreateObjectFromCode<AnimatorController>();
    controller->SetName("Locomotion");
    controller->SetController(controllerfixture::Locomotion(controller->GetAllocator()));
    for (const char* name : {"Idle", "Walk", "Speed", "Jump"})
        controller->GetTOS()[kinara::NameHash(name)] = name;
    AnimatorOverrideController* over = CreateObjectFromCode<AnimatorOverrideController>();
    over->SetName("Override");
    over->GetClips().resize(2);
    bool written = true;
    for (Object* object : {static_cast<Object*>(controller), static_cast<Object*>(over)})
    {
        dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
        WriteObjectToMemory(*object, bytes, 0);
        written = written && WriteBufferToFile(bytes.data(), bytes.size(), folder + "/" + object->GetName());
    }
    DeleteObjectAndUnpersist(over);
    DeleteObjectAndUnpersist(controller);
    return written ? 0 : 1;
}
