#include <benchmark/benchmark.h>

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "bench/AimCounters.h"

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

// The scheduler against the same jobs fanned out over freshly started std::threads (the
// calling thread takes a share too), and against one thread calling them in a loop. Counters:
// ns_per_job for each, ratio_vs_threads (scheduler time / fan-out time: below 1 the
// scheduler is cheaper, also the row's "ratio", aim 1) and the speed-up curves: speedup (serial
// time / scheduler time) and threads_speedup (serial time / fan-out time).
//
// The peers call each job through the same function pointer as the scheduler, and the fan-out
// gives each thread one contiguous range, so neither is slowed by false sharing of results
// nor sped up by inlining. Each timed group starts after the peers have run for longer than
// the workers stay awake without work, so the scheduler pays for waking them, as it does
// once per frame in the player; the fan-out pays for starting its threads.

namespace
{
struct JobInput
{
    uint32_t seed;
    int rounds;
};

int MixJob(void* userData)
{
    const JobInput& input = *static_cast<const JobInput*>(userData);
    uint32_t x = input.seed * 2654435761u + 1u;
    for (int i = 0; i < input.rounds; ++i)
        x = (x ^ (x >> 15)) * 2246822519u + static_cast<uint32_t>(i);
    return static_cast<int>(x & 0x7fffffff);
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void RunOnScheduler(JobScheduler& scheduler, std::vector<JobInput>& inputs, std::vector<int>& results)
{
    const int count = static_cast<int>(inputs.size());
    const int group = scheduler.OpenGroup(count);
    for (int i = 0; i < count; ++i)
        scheduler.EnqueueJob(group, &MixJob, &inputs[i], &results[i]);
    scheduler.CompleteGroup(group);
}

void RunOnFreshThreads(JobFunc job, int threadCount, std::vector<JobInput>& inputs, std::vector<int>& results)
{
    const size_t count = inputs.size();
    auto share = [&](size_t thread)
    {
        const size_t end = count * (thread + 1) / static_cast<size_t>(threadCount);
        for (size_t i = count * thread / static_cast<size_t>(threadCount); i < end; ++i)
            results[i] = job(&inputs[i]);
    };
    std::vector<std::thread> threads;
    threads.reserve(threadCount - 1);
    for (int t = 1; t < threadCount; ++t)
        threads.emplace_back(share, static_cast<size_t>(t));
    share(0);
    for (std::thread& thread : threads)
        thread.join();
}

void RunSerially(JobFunc job, std::vector<JobInput>& inputs, std::vector<int>& results)
{
    for (size_t i = 0; i < inputs.size(); ++i)
        results[i] = job(&inputs[i]);
}

// Arguments: workers, jobs per group, rounds of work per job (0: an empty job, which measures
// the scheduler's own cost per job).
void BM_JobScheduler(benchmark::State& state)
{
    const int workers = static_cast<int>(state.range(0));
    const int jobCount = static_cast<int>(state.range(1));
    const int rounds = static_cast<int>(state.range(2));
    JobScheduler scheduler(workers, kJobSchedulerGroupCount);
    std::vector<JobInput> inputs(jobCount);
    for (int i = 0; i < jobCount; ++i)
        inputs[i] = JobInput{static_cast<uint32_t>(i), rounds};
    std::vector<int> results(jobCount);
    // Opaque to the compiler, so the peers make the same indirect call the scheduler does.
    static JobFunc volatile s_Job = &MixJob;
    const JobFunc job = s_Job;

    double schedulerSeconds = 0.0;
    double threadSeconds = 0.0;
    double serialSeconds = 0.0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        RunOnScheduler(scheduler, inputs, results);
        const double elapsed = SecondsSince(start);
        state.SetIterationTime(elapsed);
        schedulerSeconds += elapsed;
        benchmark::DoNotOptimize(results.data());

        start = Clock::now();
        RunOnFreshThreads(job, workers + 1, inputs, results);
        threadSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(results.data());

        start = Clock::now();
        RunSerially(job, inputs, results);
        serialSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(results.data());
    }

    const double jobs = static_cast<double>(state.iterations()) * jobCount;
    state.SetItemsProcessed(static_cast<int64_t>(jobs));
    state.counters["ns_per_job"] = schedulerSeconds * 1e9 / jobs;
    state.counters["threads_ns_per_job"] = threadSeconds * 1e9 / jobs;
    state.counters["serial_ns_per_job"] = serialSeconds * 1e9 / jobs;
    state.counters["ratio_vs_threads"] = threadSeconds > 0.0 ? schedulerSeconds / threadSeconds : 0.0;
    state.counters["speedup"] = schedulerSeconds > 0.0 ? serialSeconds / schedulerSeconds : 0.0;
    state.counters["threads_speedup"] = threadSeconds > 0.0 ? serialSeconds / threadSeconds : 0.0;
    ReportRatioAndAim(state, state.counters["ratio_vs_threads"], 1.0);
}

void JobSchedulerArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"workers", "jobs", "rounds"});
    for (int workers : {0, 1, 3, 7})
    {
        benchmark->Args({workers, 10000, 0});
        benchmark->Args({workers, 10000, 1000});
    }
}
} // namespace

BENCHMARK(BM_JobScheduler)->Apply(JobSchedulerArguments)->UseManualTime()->Unit(benchmark::kMicrosecond);
