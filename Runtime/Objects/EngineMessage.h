#pragma once

// One record per engine message. Records are statically declared (EngineMessages.cpp) and append
// themselves to one process-wide list while static initialisation runs; the dispatch table gives
// each a dense ID at start-up. A message is addressed everywhere by its record.

// Parameter kinds: 0 no datum; a class ID below kFirstValueParameterKind means the datum is an
// object of that class (or a derived one); the values from kFirstValueParameterKind up are plain
// values or records.
enum MessageParameterKind
{
    kNoParameter = 0,
    kFirstValueParameterKind = 100000,
    kIntParameter = 100000,
    kBoolParameter = 100001,
    kFloatParameter = 100002,
    kControllerHitParameter = 100003,
    kCollisionParameter = 100004,
    kVelocityChangeParameter = 100005,
    kAnimatorMoveBuiltinParameter = 100006,
    kCollision2DParameter = 100007,
};

enum EngineMessageOptions
{
    kMessageSendToScripts = 0x1,
    kMessageNotDispatched = 0x2,
    kMessageDontSendToDisabled = 0x4,
};

struct EngineMessage
{
    // Appends the record to the global list. Only for records with static storage duration.
    EngineMessage(const char* name, int parameterKind, int options,
                  const char* managedParameterTypeName = nullptr);

    // A value copy for the dispatch table: not linked into the global list.
    EngineMessage(const EngineMessage& other);
    EngineMessage& operator=(const EngineMessage& other);

    bool HasOption(int option) const { return (options & option) != 0; }

    const char* name;
    const char* managedParameterTypeName;
    int id; // -1 until IDs are assigned, and for ever for messages left out of the table
    int parameterKind;
    int options;

    // The global list, in registration (declaration) order.
    static EngineMessage* GetFirst();
    EngineMessage* GetNext() const { return m_Next; }

  private:
    EngineMessage* m_Next;
};
