#pragma once

#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <cstdint>
#include <set>
#include <vector>

class Object;

// Collects the instance IDs of everything reachable through strong references
// (kStrongReferenceMetaFlag), loading objects from their files where needed. Each object is
// walked once, from a work list, so long chains and cycles cost no stack.
class IDCollectorFunctor : public GenerateIDFunctor
{
  public:
    explicit IDCollectorFunctor(std::set<int32_t>& ids) : m_IDs(ids) {}

    // Records the ID (if strong and new) and returns it unchanged.
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) override;
    // Walks the references of every object recorded so far, until nothing new turns up.
    void CollectPending();

  private:
    std::set<int32_t>& m_IDs;
    std::vector<Object*> m_Pending;
};
