/*
 * Registers two test object classes and lets the component log, each time it finishes loading,
 * whether the object with ID s_WatchedID was then in memory. The log is static and grows with each
 * wake until something clears it.
 */
#include "tests/Player/LevelTestClasses.h"

#include "Runtime/Objects/GameObject.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(TestLevelAsset, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(TestLevelAsset)
VORNA_IMPLEMENT_OBJECT_CLASS(TestAssetHolder, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(TestAssetHolder)

TestLevelAsset::TestLevelAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

TestLevelAsset::~TestLevelAsset() = default;

int32_t TestAssetHolder::s_WatchedID = 0;
std::vector<bool> TestAssetHolder::s_WatchedInMemoryAtWake;

TestAssetHolder::TestAssetHolder(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

TestAssetHolder::~TestAssetHolder() = default;

void TestAssetHolder::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // An ID of 0 means nothing is watched: the wake then adds false without a lookup.
    s_WatchedInMemoryAtWake.push_back(s_WatchedID != 0 && Object::IDToPointer(s_WatchedID) != nullptr);
}
