// Simulate(L, restart) of a fountain of 200 particles a second living 20 s (so nothing of the
// L seconds is cut away), for L of 1, 4 and 16 s:
//
//   stepped/L      drawn stretched, so stepped at the fast-forward's fixed timestep
//   procedural/L   in closed form: emission batches recorded and the particles rebuilt from them
//
// ms_per_simulated_s is the headline figure; "vs_frames" is Simulate's time over that of
// playing the same L seconds frame by frame at 30 frames a second (the frame updates, one job
// each, on the calling thread), measured in the same run.

#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Tools/ParticlesTool/Scenes/ParticleScenes.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
struct SimulatedFountain
{
    GameObject* object = nullptr;
    ParticleSystem* system = nullptr;

    explicit SimulatedFountain(bool procedural)
    {
        object = CreateGameObjectWithComponents("Fountain", {"Transform", "ParticleSystem", nullptr});
        system = static_cast<ParticleSystem*>(object->FindComponentOfExactClass(ParticleSystem::kClassID));
        ConfigureFountainSystem(*system);
        system->GetSettings().lengthInSec = 20.0f;
        system->GetSettings().randomSeed = 21;
        system->GetInitialModule().startLifetime = MakeScalarMinMaxCurve(20.0f);
        system->GetInitialModule().maxNumParticles = 10000;
        system->GetEmissionModule().rate = MakeScalarMinMaxCurve(200.0f);
        if (!procedural)
            system->GetRenderer()->SetRenderMode(kParticleRenderStretch);
    }
    ~SimulatedFountain()
    {
        ParticleSystem::SyncJobs();
        DestroyObjectImmediate(object);
    }
    SimulatedFountain(const SimulatedFountain&) = delete;
    SimulatedFountain& operator=(const SimulatedFountain&) = delete;

    // Seconds to play length seconds in frames of 1/30 s, from the start.
    double PlayFrames(float length)
    {
        system->Simulate(0.0f, true);
        system->Play();
        const int frames = int(length * 30.0f + 0.5f);
        const auto start = std::chrono::steady_clock::now();
        StepParticleFrames(frames, 1.0f / 30.0f);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

void RunSimulate(benchmark::State& state, bool procedural)
{
    const float length = float(state.range(0));
    SimulatedFountain fountain(procedural);
    if (fountain.system->IsProcedural() != procedural)
    {
        state.SkipWithError("the fountain is not simulated the way asked for");
        return;
    }
    const double framesSeconds = fountain.PlayFrames(length);
    fountain.system->Stop();
    double seconds = 0.0;
    size_t live = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        fountain.system->Simulate(length, true);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        live = fountain.system->GetParticleCount();
    }
    const double n = double(state.iterations());
    if (n > 0)
    {
        state.counters["ms_per_simulated_s"] = seconds / n * 1e3 / double(length);
        state.counters["vs_frames"] = framesSeconds > 0.0 ? seconds / n / framesSeconds : 0.0;
        state.counters["live"] = double(live);
    }
}

void BM_Simulate_Stepped(benchmark::State& state)
{
    RunSimulate(state, false);
}
BENCHMARK(BM_Simulate_Stepped)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_Simulate_Procedural(benchmark::State& state)
{
    RunSimulate(state, true);
}
BENCHMARK(BM_Simulate_Procedural)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
} // namespace
