[assembly:System.Reflection.AssemblyTitle("VornaScript.Lang")]
