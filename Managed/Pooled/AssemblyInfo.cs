[assembly: System.Reflection.AssemblyTitle("Assembly-VornaScript-firstpass")]
