[assembly:System.Reflection.AssemblyTitle("Linarex")]
