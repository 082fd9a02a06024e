using System;
using System.IO;
using VornaEngine;

// Installs the database shipped read-only with the data into the writable documents folder:
// copied when the writable copy is missing, and replaced by the shipped one once per device.
// A copy is written whole under a temporary name, synced and only then renamed into place, so
// a full disk or a kill never leaves a database cut short where the game opens it; what such a
// copy left is removed at the next start, and a missing database is copied again whatever the
// flag says.
public class LocalDatabase
{
    const string WarningPrefix = "LocalDatabase: the shipped database could not be installed: ";
    const string PartialSuffix = ".part";

    public static readonly string shippedDatabasePath = Application.dataPath + GameNames.DatabaseFileName;
    public static readonly string writableDatabasePath =
        Application.persistentDataPath + GameNames.DatabaseFileName;
    public static readonly LocalDatabase Instance = new LocalDatabase();

    LocalDatabase()
    {
        RemoveCutShortCopies();
        CopyIfMissing();
        RefreshOnce();
    }

    public string WritablePath
    {
        get {
            return writableDatabasePath;
        }
    }

    static void CopyIfMissing()
    {
        try
        {
            if (!File.Exists(writableDatabasePath))
                Install();
        }
        catch (Exception error)
        {
            // The refresh below says why, if it runs.
            if (DatabaseCopiedFlag.Instance.value == 1)
                Debug.LogWarning(WarningPrefix + error);
        }
    }

    static void RefreshOnce()
    {
        if (DatabaseCopiedFlag.Instance.value == 1)
            return;
        try
        {
            Install();
        }
        catch (Exception error)
        {
            Debug.LogWarning(WarningPrefix + error);
        }
        // Also after a failure: the overwrite is not tried again (the copy of a missing database
        // is).
        DatabaseCopiedFlag.Instance.value = 1;
    }

    // The shipped file in place of the writable one, whole or not at all: a failure leaves the
    // writable copy as it was and throws.
    static void Install()
    {
        MakeWritableFolder();
        string partial = writableDatabasePath + PartialSuffix;
        try
        {
            using (FileStream source = new FileStream(
                       shippedDatabasePath, FileMode.Open,
                       FileAccess.Read)) using (FileStream target = new FileStream(partial, FileMode.Create,
                                                                                   FileAccess.Write))
            {
                source.CopyTo(target);
                target.Flush(true);
                if (target.Length != source.Length)
                    throw new IOException("the copy holds " + target.Length + " of " + source.Length +
                                          " bytes");
            }
            if (File.Exists(writableDatabasePath))
                File.Delete(writableDatabasePath);
            File.Move(partial, writableDatabasePath);
        }
        catch (Exception)
        {
            RemoveQuietly(partial);
            throw;
        }
    }

    // A temporary copy left by a run that was stopped, and a writable copy that is the start of
    // the shipped file only (cut short by a full disk before copies went through a temporary
    // name): a database in use is never a prefix of the shipped one.
    static void RemoveCutShortCopies()
    {
        RemoveQuietly(writableDatabasePath + PartialSuffix);
        try
        {
            var writable = new FileInfo(writableDatabasePath);
            var shipped = new FileInfo(shippedDatabasePath);
            if (!writable.Exists || !shipped.Exists || writable.Length >= shipped.Length)
                return;
            byte[] start = File.ReadAllBytes(writableDatabasePath);
            using (FileStream source = new FileStream(shippedDatabasePath, FileMode.Open, FileAccess.Read))
            {
                for (int i = 0; i < start.Length; i++)
                {
                    if (source.ReadByte() != start[i])
                        return;
                }
            }
            File.Delete(writableDatabasePath);
            Debug.LogWarning("LocalDatabase: the database held " + start.Length + " of the shipped " +
                             shipped.Length + " bytes; it is copied again");
        }
        catch (Exception error)
        {
            Debug.LogWarning(WarningPrefix + error);
        }
    }

    static void RemoveQuietly(string path)
    {
        try
        {
            if (File.Exists(path))
                File.Delete(path);
        }
        catch (Exception)
        {
            // What cannot be removed now is tried again at the next start.
        }
    }

    // The file name carries a folder of the data path that the documents folder may lack.
    static void MakeWritableFolder()
    {
        string folder = Path.GetDirectoryName(writableDatabasePath);
        if (!string.IsNullOrEmpty(folder))
            Directory.CreateDirectory(folder);
    }
}
