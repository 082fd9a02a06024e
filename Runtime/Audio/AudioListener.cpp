/*
 * Feeds the game object's position, velocity and axes to the audio manager and puts the object's
 * filters on the manager's FX group. Registering stores a start position, joins the manager's list
 * and attaches the filters; after that the manager calls Update and FixedUpdate, and the update
 * mode decides which of them does the work. Filters are gathered again when a component is added
 * and when the audio system is reloaded.
 */
#include "Runtime/Audio/AudioListener.h"

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/TimeManager.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(AudioListener, kConcreteClass, &AudioListener::InitializeClass,
                                            nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(AudioListener)

namespace
{
Vector3f ListenerAxis(const Vector3f& axis)
{
    // An axis of almost no length has no direction, and normalizing it would divide by about zero;
    // it becomes the zero vector. (0, 0, 2) becomes (0, 0, 1).
    return Magnitude(axis) > 0.00001f ? Normalize(axis) : Vector3f(0.0f, 0.0f, 0.0f);
}
} // namespace

namespace
{
// A component added to the game object may be a filter: it joins at once.
void AudioListenerDidAddComponent(Object* receiver, int, MessageData&)
{
    static_cast<AudioListener*>(receiver)->ApplyListenerFilters();
}
} // namespace

void AudioListener::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnDidAddComponent, &AudioListenerDidAddComponent,
                                 kComponentClassID);
}

AudioListener::AudioListener(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

AudioListener::~AudioListener()
{
    // Repeats the removal done on unregistering; a listener that is no longer listed is simply not
    // found.
    if (AudioManager* manager = GetAudioManager())
        manager->RemoveListener(this);
}

void AudioListener::RegisterWithManager()
{
    // Without this the first update would measure velocity from a stale position and report a jump
    // as speed.
    if (Transform* transform = GetGameObject() != nullptr ? GetGameObject()->QueryTransform() : nullptr)
        m_LastPosition = transform->GetPosition();
    if (AudioManager* manager = GetAudioManager())
        manager->AddListener(this);
    ApplyListenerFilters();
}

void AudioListener::ApplyListenerFilters()
{
    AudioManager* manager = GetAudioManager();
    GameObject* gameObject = GetGameObject();
    AudioKit::ChannelGroup* group =
        manager != nullptr ? manager->GetChannelGroup(AudioManager::kGroupFXIgnoreVolume) : nullptr;
    // Without an audio system there is no group yet; ReloadAudioSystem calls this again for listed
    // listeners once it is up.
    if (group == nullptr || gameObject == nullptr)
        return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Component* component = gameObject->GetComponentAtIndex(i);
        AudioKit::DSP* dsp = nullptr;
        if (component != nullptr && component->IsDerivedFrom(AudioFilter::kClassID))
            dsp = static_cast<AudioFilter*>(component)->GetDSP();
        else if (HasAudioFilterRead(component))
        {
            MonoBehaviour& script = *static_cast<MonoBehaviour*>(component);
            if (AudioCustomFilter* filter = manager->CreateAudioCustomFilter(script))
                dsp = filter->GetOrCreateDSP();
            // Bypassed while the component is out of its managers (MonoBehaviour's audio hook).
            if (dsp != nullptr)
                dsp->setBypass(!script.IsAddedToManager());
        }
        if (dsp == nullptr)
            continue;
        // Taken out of its present chain first, so that gathering the filters repeatedly does not
        // stack the same DSP twice.
        manager->CheckResult(dsp->remove(), "");
        manager->CheckResult(group->addDSP(dsp), "");
    }
}

void AudioListener::UnregisterFromManager()
{
    if (AudioManager* manager = GetAudioManager())
        manager->RemoveListener(this);
}

void AudioListener::Update()
{
    // 0 means undecided: the mode is looked up on first use and then kept. Mode 2 works in Update
    // and mode 1 in FixedUpdate, so one listener is not moved by both.
    if (m_UpdateMode == 0)
        m_UpdateMode = GetAudioUpdateMode(GetGameObject());
    if (m_UpdateMode == 2)
        UpdateListener();
}

void AudioListener::FixedUpdate()
{
    if (m_UpdateMode == 0)
        m_UpdateMode = GetAudioUpdateMode(GetGameObject());
    if (m_UpdateMode == 1)
        UpdateListener();
}

void AudioListener::UpdateListener()
{
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->QueryTransform() : nullptr;
    AudioManager* manager = GetAudioManager();
    if (transform == nullptr || manager == nullptr)
        return;
    const Vector3f position = transform->GetPosition();
    // Distance since the last call times the inverse step: 0.5 units in 0.02 s is 0.5 x 50 = 25
    // units per second. Without a time manager the velocity is zero.
    const TimeManager* time = GetTimeManagerPtr();
    const Vector3f velocity =
        (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    const Vector3f forward = ListenerAxis(transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)));
    const Vector3f up = ListenerAxis(transform->TransformDirection(Vector3f(0.0f, 1.0f, 0.0f)));
    const float p[3] = {position.x, position.y, position.z}, v[3] = {velocity.x, velocity.y, velocity.z},
                f[3] = {forward.x, forward.y, forward.z}, u[3] = {up.x, up.y, up.z};
    manager->SetListenerAttributes(p, v, f, u);
    // Stored after the velocity, which needs the old position.
    m_LastPosition = position;
}
