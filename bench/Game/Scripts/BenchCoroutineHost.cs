using VornaEngine;

namespace GameBench
{
// Holds a benchmark's measured coroutines, which end with it, apart from the benchmark's own.
public class BenchCoroutineHost : MonoBehaviour
{
}
}
