[assembly:System.Reflection.AssemblyTitle("Assembly-VornaScript")]
