/*
 * Logs particle collision messages that reach a recorder component and can destroy one chosen
 * object from inside the handler. InitializeClass registers the handler for the class. The log and
 * the object to destroy are statics shared by all recorders, and nothing here empties the log, so
 * entries pile up until a user clears it.
 */
#include "tests/Particles/ParticleMessageRecorder.h"

#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(ParticleMessageRecorder, kConcreteClass,
                                            &ParticleMessageRecorder::InitializeClass, nullptr, nullptr)

std::vector<std::string> ParticleMessageRecorder::s_Log;
GameObject* ParticleMessageRecorder::s_DestroyOnMessage = nullptr;

namespace
{
void LogParticleCollision(Object* receiver, int, MessageData& data)
{
    const GameObject* own = static_cast<Component*>(receiver)->GetGameObject();
    const GameObject* other = static_cast<GameObject*>(data.GetObject());
    // The entry is written before anything is destroyed, because the doomed object may be one of
    // the two whose names are read here.
    ParticleMessageRecorder::s_Log.push_back(std::string(own->GetName()) + " " +
                                             (other != nullptr ? other->GetName() : "(none)"));
    if (GameObject* doomed = ParticleMessageRecorder::s_DestroyOnMessage)
    {
        // Cleared before the destruction, so a further message, even one sent while the object
        // goes, cannot destroy it twice.
        ParticleMessageRecorder::s_DestroyOnMessage = nullptr;
        DestroyObjectImmediate(doomed);
    }
}
} // namespace

void ParticleMessageRecorder::InitializeClass()
{
    // The last argument gives the class of the object the message carries, which is what lets the
    // handler cast it to GameObject.
    RegisterEngineMessageHandler(kClassID, kOnParticleCollision, &LogParticleCollision, GameObject::kClassID);
}
