using System.IO;
using VornaEngine;

namespace Services.Cloud
{
// The cloud documents folder as a file store: a file that is not there yet is written into the
// local documents folder (the persistent data folder) and moved into the cloud by the plug-in.
// A name that local data already holds there is refused, so the move never takes that data away.
public class iCloudFileStore : LocalFileStore
{
    const string CollisionText =
        "The cloud file '{0}' is not written: the local documents folder holds a file of that name, " +
        "which moving it into the cloud would take away.";

    public iCloudFileStore(string directory) : base(directory)
    {
    }

    public override bool WriteText(string fileName, string text)
    {
        if (Exists(fileName))
            return base.WriteText(fileName, text);
        LocalFileStore local;
        return NewLocalStore(fileName, out local) && local.WriteText(fileName, text) &&
               iCloudBinding.AddFile(fileName);
    }

    public override bool WriteBytes(string fileName, byte[] bytes)
    {
        if (Exists(fileName))
            return base.WriteBytes(fileName, bytes);
        LocalFileStore local;
        return NewLocalStore(fileName, out local) && local.WriteBytes(fileName, bytes) &&
               iCloudBinding.AddFile(fileName);
    }

    static bool NewLocalStore(string fileName, out LocalFileStore local)
    {
        local = new LocalFileStore(Application.persistentDataPath);
        if (PluginPlatform.RefuseUnsafeName(fileName, "cloud file"))
            return false;
        if (File.Exists(Path.Combine(Application.persistentDataPath, fileName)))
        {
            Debug.LogError(string.Format(CollisionText, fileName));
            return false;
        }
        return true;
    }
}
}
