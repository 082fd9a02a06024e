/*
 * Finds the game clock by cross-casting the manager in the time slot.
 */
#include "Runtime/Objects/GameTimeSource.h"

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ManagerTable.h"

IGameTimeSource* GetGameTimeSource()
{
    return dynamic_cast<IGameTimeSource*>(GetManagerFromTable(kTimeManagerSlot));
}
