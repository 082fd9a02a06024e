[assembly:System.Reflection.AssemblyTitle("Linarex")]
// The overlay tests clear the library's error flag that an earlier case raised.
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("Game.GlobeTests")]
