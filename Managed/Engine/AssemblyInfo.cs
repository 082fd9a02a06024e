// The binding and scripting-host tests reach the GUI's layout entries, passes and skins directly;
// the scripting host's benchmarks measure the layout entries against a hand loop; the game's flow
// tests recolour lights.
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaEngine.BindingTests")]
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaEngine.Tests")]
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaBench.Scripts")]
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("Game.FlowTests")]
