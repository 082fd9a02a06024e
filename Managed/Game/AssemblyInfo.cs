[assembly:System.Reflection.AssemblyTitle("Assembly-CSharp")]
