using System.Collections.Generic;
using VornaEngine;

namespace Services.Cloud
{
// Logs the cloud plug-in's answers while it is enabled; a change of key-value store values is
// heard but not logged (the screen reads values itself).
public class iCloudEventListener : MonoBehaviour
{
    void OnEnable()
    {
        iCloudManager.KeyValueStoreDidChangeEvent += KeyValueStoreChanged;
        iCloudManager.UbiquityIdentityDidChangeEvent += IdentityChanged;
        iCloudManager.EntitlementsMissingEvent += EntitlementsMissing;
        iCloudManager.DocumentStoreUpdatedEvent += DocumentStoreUpdated;
    }

    void OnDisable()
    {
        iCloudManager.KeyValueStoreDidChangeEvent -= KeyValueStoreChanged;
        iCloudManager.UbiquityIdentityDidChangeEvent -= IdentityChanged;
        iCloudManager.EntitlementsMissingEvent -= EntitlementsMissing;
        iCloudManager.DocumentStoreUpdatedEvent -= DocumentStoreUpdated;
    }

    void KeyValueStoreChanged(IList<object> keys)
    {
    }

    void IdentityChanged()
    {
        Debug.Log("icloud identity changed");
    }

    void EntitlementsMissing()
    {
        Debug.Log("icloud entitlements missing");
    }

    void DocumentStoreUpdated(List<iCloudManager.iCloudDocument> documents)
    {
        foreach (iCloudManager.iCloudDocument document in documents)
            Debug.Log(document.ToString());
    }
}
}
