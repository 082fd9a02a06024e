/*
 * Registers the two test classes and records component wake-ups in a static list that the clone
 * tests read and clear. FinishLoading does the recording, so an entry shows the state of the
 * object at that moment, not its final state.
 */
#include "tests/Objects/CloneTestClasses.h"

#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(TestCloneComponent, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(TestCloneComponent)
VORNA_IMPLEMENT_OBJECT_CLASS(TestCloneAsset, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(TestCloneAsset)

std::vector<TestCloneComponent::Wake> TestCloneComponent::s_Wakes;

TestCloneComponent::TestCloneComponent(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

TestCloneComponent::~TestCloneComponent() = default;

void TestCloneComponent::FinishLoading(int mode)
{
    Component::FinishLoading(mode);
    // A component may finish loading without a game object; it then logs an empty name and the
    // origin.
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr;
    s_Wakes.push_back(Wake{gameObject ? gameObject->GetName() : "", mode,
                           transform ? transform->GetPosition() : Vector3f(0, 0, 0)});
}

TestCloneAsset::TestCloneAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

TestCloneAsset::~TestCloneAsset() = default;
