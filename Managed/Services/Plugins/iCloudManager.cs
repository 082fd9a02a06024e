using System;
using System.Collections.Generic;
using System.Globalization;
using Tavrix;
using VornaEngine;

// Receives the cloud plug-in's answers (plug-in messages to the object "iCloudManager") and
// raises them as events. Texts are decoded only when someone listens. Main thread.
// Global, as its object is named after its full name: the name the plug-in addresses.
public class iCloudManager : PluginManagerBase
{
    // One file of the cloud document store.
    public class iCloudDocument
    {
        const string TextFormat =
            "[iCloudDocument] filename: {0}, isDownloaded: {1}, contentChangedDate: {2}";
        static readonly DateTime Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);

        public string Filename { get; set; }
        public bool IsDownloaded { get; set; }
        // In universal time; the zero date-time when the plug-in gave none.
        public DateTime ContentChangedDate { get; set; }

        public iCloudDocument()
        {
        }

        public iCloudDocument(IDictionary<string, object> members)
        {
            object value;
            if (members.TryGetValue("filename", out value) && value != null)
                Filename = value.ToString();
            if (members.TryGetValue("isDownloaded", out value) && value != null)
                IsDownloaded = Convert.ToBoolean(value, CultureInfo.InvariantCulture);
            if (members.TryGetValue("contentChangedDate", out value) && value != null)
                ContentChangedDate = Epoch.AddSeconds(Convert.ToDouble(value, CultureInfo.InvariantCulture));
        }

        // The documents of the plug-in's JSON list, or null when the text is no list. Elements that
        // are not objects, or whose values are of the wrong kinds, are skipped with a warning.
        public static List<iCloudDocument> FromJson(string json)
        {
            IList<object> elements = json.ListFromJson();
            if (elements == null)
                return null;
            List<iCloudDocument> documents = new List<iCloudDocument>(elements.Count);
            foreach (object element in elements)
            {
                IDictionary<string, object> members = element as IDictionary<string, object>;
                try
                {
                    if (members != null)
                    {
                        documents.Add(new iCloudDocument(members));
                        continue;
                    }
                }
                catch (Exception exception)
                    when (exception is FormatException || exception is InvalidCastException ||
                          exception is OverflowException || exception is ArgumentException)
                {
                }
                Debug.LogWarning("A cloud document entry that is not a document is skipped: " +
                                 JsonFacade.Encode(element));
            }
            return documents;
        }

        public override string ToString()
        {
            return string.Format(CultureInfo.InvariantCulture, TextFormat, Filename, IsDownloaded,
                                 ContentChangedDate);
        }
    }

    const string UnreadableDocumentsText =
        "The cloud's document list could not be read; documentStoreUpdated is not raised: ";

    public static event Action<IList<object>> KeyValueStoreDidChangeEvent;
    public static event Action UbiquityIdentityDidChangeEvent;
    public static event Action EntitlementsMissingEvent;
    public static event Action<List<iCloudDocument>> DocumentStoreUpdatedEvent;

    static iCloudManager()
    {
        Initialize(typeof(iCloudManager));
    }

    void entitlementsMissing(string text)
    {
        Action handlers = EntitlementsMissingEvent;
        if (handlers != null)
            handlers();
    }

    void ubiquityIdentityDidChange(string text)
    {
        DelegateInvoker.Fire(UbiquityIdentityDidChangeEvent);
    }

    void keyValueStoreDidChange(string json)
    {
        Action<IList<object>> handlers = KeyValueStoreDidChangeEvent;
        if (handlers != null)
            handlers(json.ListFromJson());
    }

    void documentStoreUpdated(string json)
    {
        Action<List<iCloudDocument>> handlers = DocumentStoreUpdatedEvent;
        if (handlers == null)
            return;
        List<iCloudDocument> documents = iCloudDocument.FromJson(json);
        if (documents == null)
        {
            Debug.LogWarning(UnreadableDocumentsText + json);
            return;
        }
        handlers(documents);
    }
}
