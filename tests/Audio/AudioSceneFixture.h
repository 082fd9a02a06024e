/*
 * Gives tests helpers that build objects, sources and clips and record each object and clip in a
 * list for later destruction. SetUp runs the base fixture first, since it finishes the manager's
 * loading before a test makes anything. Both TearDown and FinishScene destroy game objects ahead
 * of clips, so no source outlives the clip it plays. FinishScene also empties the lists, which
 * leaves TearDown nothing to destroy a second time.
 */
#pragma once
// A scene for the component tests: the audio manager of AudioManagerFixture.h with its system up,
// game objects with audio components, and clips from encoded bytes; all destroyed after the test.

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Audio/AudioManagerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AudioSceneTest : public AudioManagerTest
{
  protected:
    void SetUp() override
    {
        AudioManagerTest::SetUp();
        m_Manager->FinishLoading(kFinishLoadingDefault);
    }
    void TearDown() override
    {
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectImmediate(gameObject);
        for (AudioClip* clip : m_Clips)
            DestroyObjectImmediate(clip);
        m_GameObjects.clear();
        m_Clips.clear();
        AudioManagerTest::TearDown();
    }
    // Mixes, destroys the scene (the voices end) and reads the capture back.
    AudioTestSignals::WavFile FinishScene()
    {
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectImmediate(gameObject);
        m_GameObjects.clear();
        for (AudioClip* clip : m_Clips)
            DestroyObjectImmediate(clip);
        m_Clips.clear();
        return Finish();
    }
    GameObject* MakeObject(const char* name, const Vector3f& position)
    {
        GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform", nullptr});
        gameObject->QueryTransform()->SetPosition(position);
        m_GameObjects.push_back(gameObject);
        return gameObject;
    }
    // Finds the component by T's class name, so the cast is right only while that name creates a
    // T. A failed add is recorded with its error text but does not end the test, and the caller
    // then gets null.
    template <class T> T* AddTo(GameObject* gameObject)
    {
        std::string error;
        Component* component = AddComponentByName(*gameObject, T::GetClassStringStatic(), error);
        EXPECT_NE(component, nullptr) << error;
        return static_cast<T*>(component);
    }
    AudioSource* MakeSource(const char* name, const Vector3f& position)
    {
        return AddTo<AudioSource>(MakeObject(name, position));
    }
    AudioClip* MakeClip(const std::vector<uint8_t>& bytes, bool threeD,
                        int stream = AudioClip::kDecompressOnLoad, int type = 0)
    {
        AudioClip* clip = CreateObjectFromCode<AudioClip>();
        clip->Reset();
        clip->SetName("Clip");
        clip->SetAudioData(bytes.data(), bytes.size());
        // These fields go in before FinishLoading, so the clip loads with the wanted settings.
        clip->m_3D = threeD;
        clip->m_Stream = stream;
        clip->m_Type = type;
        clip->FinishLoading(kFinishLoadingDefault);
        m_Clips.push_back(clip);
        return clip;
    }
    std::vector<GameObject*> m_GameObjects;
    std::vector<AudioClip*> m_Clips;
};
