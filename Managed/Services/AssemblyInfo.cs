[assembly:System.Reflection.AssemblyTitle("Assembly-CSharp-firstpass")]
// The analytics client's C# tests and benchmarks reach its internal constructor and helpers.
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaServices.Tests")]
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaServices.Bench")]
