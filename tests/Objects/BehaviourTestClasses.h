#pragma once

#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/BehaviourListNode.h"
#include "Runtime/Objects/ClassDeclaration.h"

#include <functional>
#include <string>
#include <vector>

// A behaviour of these tests (ID 226) that joins the Update, FixedUpdate and LateUpdate
// managers with its order key, logs each call as "<pass>:<name>" and may run an action during
// its Update.
class TestUpdateBehaviour : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(TestUpdateBehaviour, Behaviour, 226)
  public:
    TestUpdateBehaviour(MemoryLabel label, ObjectCreationMode mode);

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    std::string m_LogName;
    int m_Order = 0;
    std::function<void()> m_OnUpdate;
    int m_Registrations = 0;
    int m_Unregistrations = 0;

    static std::vector<std::string> s_Log;

  protected:
    ~TestUpdateBehaviour() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    BehaviourListNode m_UpdateNode{this};
    BehaviourListNode m_FixedUpdateNode{this};
    BehaviourListNode m_LateUpdateNode{this};
};

VORNA_DECLARE_CLASS_REGISTRAR(TestUpdateBehaviour)
