#pragma once

// The bases of the managers the player keeps one of per kind. Global managers are the
// project-wide settings and services read from "mainData"; level managers come with each
// level. Every manager is held in the manager table (ManagerTable.h) and named after its class.
//
//   9 GameManager (abstract)  <- 6 GlobalGameManager (abstract)
//                             <- 3 LevelGameManager (abstract)
//
// A concrete manager's SerializeFields starts with its base's (which adds no fields).

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class GameManager : public Object
{
    VORNA_DECLARE_OBJECT_CLASS(GameManager, Object, 9)
  public:
    GameManager(MemoryLabel label, ObjectCreationMode mode);

    // Called on the table's network slots; only the network services override them.
    virtual void ShutdownNetworking();
    virtual void PollNetwork();

    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

  protected:
    // Clears every table slot that still holds this manager, so the table never points at a
    // destroyed one.
    ~GameManager() override;
};

class GlobalGameManager : public GameManager
{
    VORNA_DECLARE_OBJECT_CLASS(GlobalGameManager, GameManager, 6)
  public:
    GlobalGameManager(MemoryLabel label, ObjectCreationMode mode);

    // The class name.
    const char* GetName() const override;

    VORNA_DECLARE_SERIALIZE(GlobalGameManager)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

  protected:
    ~GlobalGameManager() override;
};

class LevelGameManager : public GameManager
{
    VORNA_DECLARE_OBJECT_CLASS(LevelGameManager, GameManager, 3)
  public:
    LevelGameManager(MemoryLabel label, ObjectCreationMode mode);

    // The class name.
    const char* GetName() const override;

    VORNA_DECLARE_SERIALIZE(LevelGameManager)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

  protected:
    ~LevelGameManager() override;
};

VORNA_DECLARE_CLASS_REGISTRAR(GameManager)
VORNA_DECLARE_CLASS_REGISTRAR(GlobalGameManager)
VORNA_DECLARE_CLASS_REGISTRAR(LevelGameManager)
