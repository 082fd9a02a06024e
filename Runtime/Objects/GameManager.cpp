/*
 * Registers the abstract manager bases and keeps the shared manager table consistent as managers
 * die. A manager's destructor removes it from the table, while the two network hooks do nothing
 * unless a subclass overrides them.
 */
#include "Runtime/Objects/GameManager.h"

#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(GameManager, kAbstractClass)
VORNA_IMPLEMENT_OBJECT_CLASS(GlobalGameManager, kAbstractClass)
VORNA_IMPLEMENT_OBJECT_CLASS(LevelGameManager, kAbstractClass)
VORNA_IMPLEMENT_SERIALIZE(GlobalGameManager)
VORNA_IMPLEMENT_SERIALIZE(LevelGameManager)

GameManager::GameManager(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}

GameManager::~GameManager()
{
    // Slots are compared by address and the loop has no early exit, so a manager entered in two
    // slots leaves both null.
    ManagerTable& table = GetManagerTable();
    for (GameManager*& slot : table.managers)
        if (slot == this)
            slot = nullptr;
}

void GameManager::ShutdownNetworking() {}

void GameManager::PollNetwork() {}

GlobalGameManager::GlobalGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}

GlobalGameManager::~GlobalGameManager() = default;

const char* GlobalGameManager::GetName() const
{
    return GetClassName().c_str();
}

LevelGameManager::LevelGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}

LevelGameManager::~LevelGameManager() = default;

const char* LevelGameManager::GetName() const
{
    return GetClassName().c_str();
}
