using System;
using System.IO;
using VornaEngine;

// Installs the database shipped read-only with the data into the writable documents folder:
// copied when the writable copy is missing, and replaced by the shipped one once per device.
public class LocalDatabase
{
    const string WarningPrefix = "LocalDatabase: the shipped database could not be installed: ";

    public static readonly string shippedDatabasePath = Application.dataPath + GameNames.DatabaseFileName;
    public static readonly string writableDatabasePath = Application.persistentDataPath + GameNames.DatabaseFileName;
    public static readonly LocalDatabase Instance = new LocalDatabase();

    LocalDatabase()
    {
        CopyIfMissing();
        RefreshOnce();
    }

    public string WritablePath
    {
        get { return writableDatabasePath; }
    }

    static void CopyIfMissing()
    {
        try
        {
            if (!File.Exists(writableDatabasePath))
            {
                MakeWritableFolder();
                File.Copy(shippedDatabasePath, writableDatabasePath, false);
            }
        }
        catch (Exception)
        {
            // The refresh below says why, if the copy matters.
        }
    }

    static void RefreshOnce()
    {
        if (DatabaseCopiedFlag.Instance.value == 1)
            return;
        try
        {
            if (File.Exists(writableDatabasePath))
                File.Delete(writableDatabasePath);
            MakeWritableFolder();
            File.Copy(shippedDatabasePath, writableDatabasePath, false);
        }
        catch (Exception error)
        {
            Debug.LogWarning(WarningPrefix + error);
        }
        // Also after a failure: the overwrite is not tried again.
        DatabaseCopiedFlag.Instance.value = 1;
    }

    // The file name carries a folder of the data path that the documents folder may lack.
    static void MakeWritableFolder()
    {
        string folder = Path.GetDirectoryName(writableDatabasePath);
        if (!string.IsNullOrEmpty(folder))
            Directory.CreateDirectory(folder);
    }
}
