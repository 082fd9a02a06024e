using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The objects-list text both generators write: objects one after another, each opened with its
// path ID and class, and the objects whose fields the world and the globe write alike.
public sealed class BundleObjectText
{
    readonly StringBuilder m_Text = new StringBuilder();
    bool m_First = true;

    public StringBuilder Text
    {
        get {
            return m_Text;
        }
    }

    public void Begin(long pathID, string type)
    {
        m_Text.Append(m_First ? "\n        " : ",\n        ");
        m_First = false;
        m_Text.Append("{\"pathID\": ")
            .Append(pathID.ToString(CultureInfo.InvariantCulture))
            .Append(", \"class\": \"")
            .Append(type)
            .Append("\", \"fields\": {");
    }

    // Null placements are left to their defaults; a father below 0 makes a root.
    public void Transform(long pathID, long gameObject, long father, List<long> children,
                          string localPosition, string localRotation)
    {
        Begin(pathID, "Transform");
        m_Text.Append("\"m_GameObject\": ").Append(Reference(gameObject));
        if (localPosition != null)
            m_Text.Append(", \"m_LocalPosition\": ").Append(localPosition);
        if (localRotation != null)
            m_Text.Append(", \"m_LocalRotation\": ").Append(localRotation);
        if (children.Count > 0)
        {
            m_Text.Append(", \"m_Children\": [");
            for (int i = 0; i < children.Count; ++i)
                m_Text.Append(i > 0 ? ", " : "").Append(Reference(children[i]));
            m_Text.Append(']');
        }
        if (father >= 0)
            m_Text.Append(", \"m_Father\": ").Append(Reference(father));
        m_Text.Append("}}");
    }

    public void Behaviour(long pathID, long gameObject, long script, string fields)
    {
        Begin(pathID, "MonoBehaviour");
        m_Text.Append("\"m_GameObject\": ")
            .Append(Reference(gameObject))
            .Append(", \"m_Enabled\": 1, \"m_Script\": ")
            .Append(Reference(script))
            .Append(", ")
            .Append(fields)
            .Append("}}");
    }

    public static string Reference(long pathID)
    {
        return "{\"m_FileID\": 0, \"m_PathID\": " + pathID.ToString(CultureInfo.InvariantCulture) + "}";
    }
}
