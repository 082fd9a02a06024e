using System.IO;
using System.Text;

namespace Services.Cloud
{
// Whole files by name in one folder. Names stay inside the folder: a rooted name or one with a
// ".." part is refused (logged; it exists not, reads as no content and writes nothing).
public class LocalFileStore
{
    static readonly UTF8Encoding Utf8WithoutMark = new UTF8Encoding(false);

    protected readonly string directory;

    public LocalFileStore(string directory)
    {
        this.directory = directory;
    }

    public string Directory
    {
        get {
            return directory;
        }
    }

    public bool Exists(string fileName)
    {
        return PluginPlatform.IsSafeRelativeName(fileName) && File.Exists(PathOf(fileName));
    }

    // True once no file of the name is left.
    public virtual bool Delete(string fileName)
    {
        if (PluginPlatform.RefuseUnsafeName(fileName, "file"))
            return false;
        // A missing folder throws on delete; a name that is not there is no error.
        string path = PathOf(fileName);
        if (File.Exists(path))
            File.Delete(path);
        return true;
    }

    public virtual bool WriteText(string fileName, string text)
    {
        if (PluginPlatform.RefuseUnsafeName(fileName, "file"))
            return false;
        string path = PrepareFolderOf(fileName);
        File.WriteAllText(path, text, Utf8WithoutMark);
        return true;
    }

    public virtual bool WriteBytes(string fileName, byte[] bytes)
    {
        if (PluginPlatform.RefuseUnsafeName(fileName, "file"))
            return false;
        string path = PrepareFolderOf(fileName);
        File.WriteAllBytes(path, bytes);
        return true;
    }

    // Lines end at a line feed, a carriage return or both; null when there is no such file.
    public string[] ReadLines(string fileName)
    {
        if (PluginPlatform.RefuseUnsafeName(fileName, "file"))
            return null;
        string path = PathOf(fileName);
        return File.Exists(path) ? File.ReadAllLines(path) : null;
    }

    public byte[] ReadBytes(string fileName)
    {
        if (PluginPlatform.RefuseUnsafeName(fileName, "file"))
            return null;
        string path = PathOf(fileName);
        return File.Exists(path) ? File.ReadAllBytes(path) : null;
    }

    // The full paths of the files directly in the folder.
    public string[] ListFiles()
    {
        return System.IO.Directory.Exists(directory) ? System.IO.Directory.GetFiles(directory)
                                                     : new string[0];
    }

    protected string PathOf(string fileName)
    {
        return Path.Combine(directory, fileName);
    }

    protected string PrepareFolderOf(string fileName)
    {
        string path = PathOf(fileName);
        System.IO.Directory.CreateDirectory(Path.GetDirectoryName(path));
        return path;
    }
}
}
