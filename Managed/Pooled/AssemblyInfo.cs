[assembly: System.Reflection.AssemblyTitle("Assembly-VornaScript-firstpass")]
// The framework's kernel tests drive the effect steps over fake targets and a chosen frame time.
[assembly: System.Runtime.CompilerServices.InternalsVisibleTo("VornaScript.PooledTests")]
