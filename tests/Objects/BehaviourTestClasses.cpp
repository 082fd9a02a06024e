#include "tests/Objects/BehaviourTestClasses.h"

#include "Runtime/Objects/BehaviourManager.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(TestUpdateBehaviour, kConcreteClass)

std::vector<std::string> TestUpdateBehaviour::s_Log;

TestUpdateBehaviour::TestUpdateBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
}

TestUpdateBehaviour::~TestUpdateBehaviour() = default;

void TestUpdateBehaviour::Update()
{
    s_Log.push_back("update:" + m_LogName);
    if (m_OnUpdate)
        m_OnUpdate();
}

void TestUpdateBehaviour::FixedUpdate()
{
    s_Log.push_back("fixed:" + m_LogName);
}

void TestUpdateBehaviour::LateUpdate()
{
    s_Log.push_back("late:" + m_LogName);
}

void TestUpdateBehaviour::RegisterWithManager()
{
    ++m_Registrations;
    GetBehaviourManager().AddBehaviour(m_UpdateNode, m_Order);
    GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, m_Order);
    GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, m_Order);
}

void TestUpdateBehaviour::UnregisterFromManager()
{
    ++m_Unregistrations;
    m_UpdateNode.Unlink();
    m_FixedUpdateNode.Unlink();
    m_LateUpdateNode.Unlink();
}
