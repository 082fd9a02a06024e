// The binding and scripting-host tests reach the GUI's layout entries, passes and skins directly;
// the scripting host's benchmarks measure the layout entries against a hand loop; the game's flow
// tests recolour lights.
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaEngine.BindingTests")]
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaEngine.Tests")]
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaBench.Scripts")]
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("Game.FlowTests")]
// The toolkit's UI manager reads a frame's pointer state, clocks and camera depth changes in one
// call each; the game's nation picker reads the texel under a hit in one.
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("Assembly-CSharp-firstpass")]
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("Assembly-CSharp")]
