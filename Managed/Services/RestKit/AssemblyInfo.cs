[assembly:System.Reflection.AssemblyTitle("TvxRestKit")]
