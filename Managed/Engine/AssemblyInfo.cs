// The binding and scripting-host tests reach the GUI's layout entries, passes and skins directly.
[assembly: System.Runtime.CompilerServices.InternalsVisibleTo("VornaEngine.BindingTests")]
[assembly: System.Runtime.CompilerServices.InternalsVisibleTo("VornaEngine.Tests")]
