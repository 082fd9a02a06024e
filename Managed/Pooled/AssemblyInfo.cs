[assembly:System.Reflection.AssemblyTitle("Assembly-VornaScript-firstpass")]
// The kernel tests and the benchmark step the effect driver with a frame time of their choosing.
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaScript.PooledTests")]
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaBench.PooledScripts")]
