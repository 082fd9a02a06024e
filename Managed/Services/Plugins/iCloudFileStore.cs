using System.Collections.Generic;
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
    const string FolderPartText =
        "The cloud file '{0}' is not written: a new cloud file needs a plain name, without a folder part.";

    // Files a write left in the local documents folder when the plug-in did not take them: ours,
    // so a later write of the name may replace them and a delete removes them.
    static readonly HashSet<string> leftovers = new HashSet<string>();

    public iCloudFileStore(string directory) : base(directory)
    {
    }

    public override bool WriteText(string fileName, string text)
    {
        if (Exists(fileName))
            return base.WriteText(fileName, text);
        LocalFileStore local;
        return NewLocalStore(fileName, out local) && local.WriteText(fileName, text) &&
               MoveIntoCloud(fileName);
    }

    public override bool WriteBytes(string fileName, byte[] bytes)
    {
        if (Exists(fileName))
            return base.WriteBytes(fileName, bytes);
        LocalFileStore local;
        return NewLocalStore(fileName, out local) && local.WriteBytes(fileName, bytes) &&
               MoveIntoCloud(fileName);
    }

    public override bool Delete(string fileName)
    {
        if (!base.Delete(fileName))
            return false;
        if (leftovers.Remove(fileName))
            File.Delete(Path.Combine(Application.persistentDataPath, fileName));
        return true;
    }

    static bool MoveIntoCloud(string fileName)
    {
        if (iCloudBinding.AddFile(fileName))
        {
            leftovers.Remove(fileName);
            return true;
        }
        leftovers.Add(fileName);
        return false;
    }

    static bool NewLocalStore(string fileName, out LocalFileStore local)
    {
        local = new LocalFileStore(Application.persistentDataPath);
        if (PluginPlatform.RefuseUnsafeName(fileName, "cloud file"))
            return false;
        // The plug-in moves plain names only; checked first so nothing is left behind.
        if (fileName.IndexOfAny(new[] { Path.DirectorySeparatorChar, Path.AltDirectorySeparatorChar }) >= 0)
        {
            Debug.LogError(string.Format(FolderPartText, fileName));
            return false;
        }
        if (!leftovers.Contains(fileName) &&
            File.Exists(Path.Combine(Application.persistentDataPath, fileName)))
        {
            Debug.LogError(string.Format(CollisionText, fileName));
            return false;
        }
        return true;
    }
}
}
