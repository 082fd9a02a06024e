#pragma once

// Turns the engine clock (GetTimeSinceStartup) into game time: the frame clock scripts read, the
// fixed-step clock of physics and FixedUpdate, the time scale, frame counters, real time and a
// smoothed delta. The player loop calls Update at the start of every frame, then runs one fixed
// step for each true AdvanceFixedStep; during a fixed step readers see the fixed clock. Global
// manager in table slot 7. Main thread only.

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/GameTimeSource.h"

#include <cstdint>

class TimeManager : public GlobalGameManager, public IGameTimeSource
{
    VORNA_DECLARE_OBJECT_CLASS(TimeManager, GlobalGameManager, 5)
  public:
    struct TimeHolder
    {
        double curTime = 0.0;
        double lastTime = 0.0;
        float deltaTime = 0.0f;
        float smoothDeltaTime = 0.0f;
        // 0 restarts the smoothing.
        float smoothingWeight = 0.0f;
        float invDeltaTime = 0.0f;
    };

    TimeManager(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void CheckConsistency() override;

    // Start of every frame.
    virtual void Update();
    // True when one more fixed step is to run now (the fixed clock becomes active); false when
    // the fixed clock has caught up (the frame clock becomes active).
    bool AdvanceFixedStep();
    // Advances the frame clock to the given time.
    void SetTime(double time);
    // Clamped to 0.0001..10; raises the maximum allowed timestep to it when smaller.
    void SetFixedDeltaTime(float fixedDeltaTime);
    // Refused with an error outside 0..100.
    void SetTimeScale(float scale);
    void ResetTime();
    void OnLevelLoaded();
    void DidChangePauseState();

    // The active clock.
    double GetCurTime() const override { return m_ActiveTime.curTime; }
    float GetDeltaTime() const { return m_ActiveTime.deltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.smoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.invDeltaTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.deltaTime; }
    double GetFixedTime() const { return m_FixedTime.curTime; }
    float GetMaximumDeltaTime() const { return m_MaximumTimestep; }
    float GetTimeScale() const { return m_TimeScale; }
    int GetFrameCount() const override { return m_FrameCount; }
    int GetRenderFrameCount() const { return m_RenderFrameCount; }
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.curTime + m_LevelLoadOffset; }
    double GetLevelLoadOffset() const { return m_LevelLoadOffset; }
    double GetRealtimeSinceStartup() const;
    double GetRealDeltaTime() const { return m_RealDeltaTime; }
    bool IsInFixedStep() const { return m_InFixedStep; }
    const TimeHolder& GetDynamicTime() const { return m_DynamicTime; }

    VORNA_DECLARE_SERIALIZE(TimeManager)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        transfer.Transfer(m_FixedTime.deltaTime, "Fixed Timestep", kSettingMetaFlag);
        transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", kSettingMetaFlag);
        transfer.Transfer(m_TimeScale, "m_TimeScale", kSettingMetaFlag);
    }

  protected:
    ~TimeManager() override;

  private:
    static constexpr uint32_t kSettingMetaFlag = 2048;

    void ApplySmoothing(TimeHolder& time);

    TimeHolder m_FixedTime;
    TimeHolder m_DynamicTime;
    TimeHolder m_ActiveTime;
    bool m_FirstFrame = true;
    bool m_FirstFrameAfterPause = true;
    bool m_FirstFixedFrameAfterReset = true;
    int32_t m_FrameCount = 0;
    int32_t m_RenderFrameCount = 0;
    double m_ZeroTime = 0.0;
    double m_StartupTime = 0.0;
    double m_LevelLoadOffset = 0.0;
    double m_RealtimeSinceStartup = 0.0;
    double m_RealDeltaTime = 0.0;
    bool m_InFixedStep = false;
    float m_TimeScale = 1.0f;
    float m_MaximumTimestep = 1.0f / 3.0f;
};

// 1/d above 0.00001, else 1.
float CalcInvDeltaTime(float deltaTime);

// The manager in slot 7; the Ptr form is null while there is none.
TimeManager& GetTimeManager();
TimeManager* GetTimeManagerPtr();

VORNA_DECLARE_CLASS_REGISTRAR(TimeManager)
