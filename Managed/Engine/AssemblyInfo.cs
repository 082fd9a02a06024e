// The binding and scripting-host tests reach the GUI's layout entries, passes and skins directly;
// the scripting host's benchmarks measure the layout entries against a hand loop.
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaEngine.BindingTests")]
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaEngine.Tests")]
[assembly:System.Runtime.CompilerServices.InternalsVisibleTo("VornaBench.Scripts")]
