using System;
using System.IO;
using System.Security.Cryptography;
using System.Text;

// The war's event log: one line per event, each hashed (SHA-256 over the lines with their line
// ends, UTF-8) and, when printing, written to the standard output as it happens.
public sealed class EventLog
{
    readonly SHA256 m_Hash = SHA256.Create();
    readonly TextWriter m_Out;
    int m_Count;
    string m_Digest;

    // A null writer keeps the lines to the hash.
    public EventLog(TextWriter output)
    {
        m_Out = output;
    }

    public int Count
    {
        get {
            return m_Count;
        }
    }

    public void Add(string line)
    {
        if (m_Digest != null)
            throw new InvalidOperationException("The event log is finished.");
        byte[] bytes = Encoding.UTF8.GetBytes(line + "\n");
        m_Hash.TransformBlock(bytes, 0, bytes.Length, null, 0);
        ++m_Count;
        if (m_Out != null)
            m_Out.Write(line + "\n");
    }

    // The hash of every line so far, in lower-case hex; the log takes no more lines.
    public string Finish()
    {
        if (m_Digest != null)
            return m_Digest;
        m_Hash.TransformFinalBlock(new byte[0], 0, 0);
        var hex = new StringBuilder(64);
        foreach (byte b in m_Hash.Hash)
            hex.Append(b.ToString("x2"));
        m_Digest = hex.ToString();
        return m_Digest;
    }

    // The log's closing line, "eventlog sha256=<hex> events=<n> end=<how>"; finishes the log.
    public string SummaryLine(string how)
    {
        return "eventlog sha256=" + Finish() + " events=" + m_Count + " end=" + how;
    }
}
