#pragma once

// The extra kit scenes in which skinned cloth is simulated, away from the main scene: a fixed
// number of slots filled on demand, each scene stepped once a frame as one job on the job
// scheduler's workers, a new cloth going to the least loaded scene (by particles). A scene left
// without cloth is released at the next frame.

#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Core/Math/Vector3f.h"

#include <vector>

class PkSdk;
class SkinnedCloth;

class ClothScenePool
{
  public:
    // 1 on a single processor, else four per processor, at most 32.
    static int PoolLength(int processorCount);
    // The slot for a new cloth from each slot's load: -1 no scene yet, 0 a scene without cloth
    // or particles (either is taken at once), else its particles; the least loaded otherwise, the
    // earlier on a tie. -1 for no slots.
    static int ChooseSlot(const int* loads, int count);
    // The first frame takes the delta; later ones move 1% of the way towards it.
    static float SmoothFrameTime(float smoothed, float frameDelta);
    // How much faster a scene steps than the fixed timestep asks; 0 (no step) when the frame time
    // gives none.
    static float TimeScale(float fixedStep, float smoothedFrameTime);

    // Releases the scenes and makes length empty slots whose scenes the SDK will make from desc.
    void Reset(PkSdk* sdk, const PkSceneDesc& desc, int length);
    void ReleaseAll();
    int GetLength() const { return (int)m_Slots.size(); }
    PkScene* GetScene(int slot) const { return m_Slots[(size_t)slot].scene; }
    float GetSmoothedFrameTime() const { return m_SmoothedFrameTime; }

    // Null before the main scene exists or when the SDK cannot make a scene.
    PkScene* GetClothScene();
    void AddCloth(PkScene* scene, SkinnedCloth* cloth);
    void RemoveCloth(SkinnedCloth* cloth);

    // Once a frame: steps every scene that holds cloth as a job and releases the others.
    void UpdateClothScenes(float frameDelta, float fixedStep, const Vector3f& gravity);
    // Waits for the jobs; the cloths' output is then in their renderers.
    void FinishClothScenes();

  private:
    struct Slot
    {
        PkScene* scene = nullptr;
        std::vector<SkinnedCloth*> cloths;
        float scale = 0.0f;
        float frameTime = 0.0f;
        Vector3f gravity;
    };
    static int RunSceneJob(void* slot);

    PkSdk* m_Sdk = nullptr;
    PkSceneDesc m_SceneDesc;
    std::vector<Slot> m_Slots;
    std::vector<int> m_JobResults;
    float m_SmoothedFrameTime = 0.0f;
    int m_JobGroup = -1;
};

ClothScenePool& GetClothScenePool();
