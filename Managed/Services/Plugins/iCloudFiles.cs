namespace Services.Cloud
{
// Whole files by name, in the cloud documents folder when the cloud's document store is
// available and otherwise in the persistent data folder; the store is chosen at the first use
// and kept for the process. Main thread.
public static class iCloudFiles
{
    static readonly LocalFileStore store;

    // A class constructor, so the store is chosen at the first use and not before.
    static iCloudFiles()
    {
        store = ChooseStore();
    }

    static LocalFileStore ChooseStore()
    {
        if (iCloudPrefs.IsDocumentStoreAvailable())
            return new iCloudFileStore(iCloudBinding.DocumentsDirectory());
        return new LocalFileStore(VornaEngine.Application.persistentDataPath);
    }

    public static bool Exists(string fileName)
    {
        return store.Exists(fileName);
    }

    public static bool Delete(string fileName)
    {
        return store.Delete(fileName);
    }

    public static bool WriteBytes(string fileName, byte[] bytes)
    {
        return store.WriteBytes(fileName, bytes);
    }

    public static bool WriteText(string fileName, string text)
    {
        return store.WriteText(fileName, text);
    }

    public static string[] ReadLines(string fileName)
    {
        return store.ReadLines(fileName);
    }

    public static byte[] ReadBytes(string fileName)
    {
        return store.ReadBytes(fileName);
    }

    public static string[] ListFiles()
    {
        return store.ListFiles();
    }
}
}
