[assembly:System.Reflection.AssemblyTitle("Assembly-CSharp")]
// The flow tests set the event clock and drop the bootstrap; the scene probes reset the frame-rate
// meter between their rows; the light benchmark gives the light manager its lights by hand.
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("Game.FlowTests")]
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaTests.Scenes")]
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaBench.SceneScripts")]
