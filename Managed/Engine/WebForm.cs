using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Text;

namespace VornaEngine
{
// Named fields for an HTTP POST: their Content-Type header and body. Text fields alone make an
// application/x-www-form-urlencoded body; one binary field makes the whole form a
// multipart/form-data body with one part per field, separated by a random 40-character
// boundary drawn once per form.
public sealed class WebForm
{
    const string PngExtension = ".png";
    const string DataExtension = ".dat";

    List<byte[]> partData;
    List<string> partNames;
    List<string> partFileNames;
    List<string> partTypes;
    byte[] boundary;
    bool hasBinaryParts;

    public WebForm()
    {
        partData = new List<byte[]>();
        partNames = new List<string>();
        partFileNames = new List<string>();
        partTypes = new List<string>();
        boundary = new byte[40];
        for (int i = 0; i < 40; i++)
        {
            int r = Random.Range(48, 110);
            if (r > 57)
                r += 7;
            if (r > 90)
                r += 6;
            boundary[i] = (byte)r;
        }
    }

    public void AddField(string fieldName, string value)
    {
        AddField(fieldName, value, Encoding.UTF8);
    }

    public void AddField(string fieldName, string value, Encoding e)
    {
        // The value is converted first, so a null value leaves the form as it was.
        byte[] bytes = e.GetBytes(value);
        partNames.Add(fieldName);
        partFileNames.Add(null);
        partData.Add(bytes);
        partTypes.Add("text/plain; charset=\"" + e.WebName + "\"");
    }

    public void AddBinaryField(string fieldName, byte[] contents)
    {
        AddBinaryField(fieldName, contents, null, null);
    }

    public void AddBinaryField(string fieldName, byte[] contents, string fileName, string mimeType)
    {
        hasBinaryParts = true;
        bool isPng = contents.Length > 8 && contents[0] == 0x89 && contents[1] == 0x50 &&
                     contents[2] == 0x4E && contents[3] == 0x47 && contents[4] == 0x0D &&
                     contents[5] == 0x0A && contents[6] == 0x1A && contents[7] == 0x0A;
        if (fileName == null)
            fileName = fieldName + (isPng ? PngExtension : DataExtension);
        if (mimeType == null)
            mimeType = isPng ? "image/png" : "application/octet-stream";
        partNames.Add(fieldName);
        partFileNames.Add(fileName);
        partData.Add(contents);
        partTypes.Add(mimeType);
    }

    public Hashtable headerTable
    {
        get {
            Hashtable table = new Hashtable();
            if (hasBinaryParts)
                table["Content-Type"] =
                    "multipart/form-data; boundary=\"" + Encoding.UTF8.GetString(boundary) + "\"";
            else
                table["Content-Type"] = "application/x-www-form-urlencoded";
            return table;
        }
    }

    public byte[] body
    {
        get {
            return hasBinaryParts ? MultipartBody() : UrlEncodedBody();
        }
    }

    byte[] UrlEncodedBody()
    {
        using (MemoryStream output = new MemoryStream(1024))
        {
            for (int i = 0; i < partData.Count; i++)
            {
                byte[] name = WebTranscoder.UrlEncode(Encoding.UTF8.GetBytes(partNames[i]));
                byte[] value = WebTranscoder.UrlEncode(partData[i]);
                if (i > 0)
                    output.WriteByte(0x26);
                output.Write(name, 0, name.Length);
                output.WriteByte(0x3D);
                output.Write(value, 0, value.Length);
            }
            return output.ToArray();
        }
    }

    byte[] MultipartBody()
    {
        Encoding ascii = WWW.asciiEncoding;
        byte[] dashes = ascii.GetBytes("--");
        byte[] crlf = ascii.GetBytes("\r\n");
        byte[] contentType = ascii.GetBytes("Content-Type: ");
        byte[] disposition = ascii.GetBytes("Content-Disposition: form-data; name=\"");
        byte[] fileNameStart = ascii.GetBytes("; filename=\"");
        byte[] quote = ascii.GetBytes("\"");
        using (MemoryStream output = new MemoryStream(1024))
        {
            for (int i = 0; i < partData.Count; i++)
            {
                Write(output, crlf);
                Write(output, dashes);
                Write(output, boundary);
                Write(output, crlf);
                Write(output, contentType);
                Write(output, Encoding.UTF8.GetBytes(partTypes[i]));
                Write(output, crlf);
                Write(output, disposition);
                Write(output, Encoding.UTF8.GetBytes(HeaderName(partNames[i])));
                Write(output, quote);
                if (partFileNames[i] != null)
                {
                    Write(output, fileNameStart);
                    Write(output, Encoding.UTF8.GetBytes(HeaderName(partFileNames[i])));
                    Write(output, quote);
                }
                Write(output, crlf);
                Write(output, crlf);
                Write(output, partData[i]);
            }
            Write(output, crlf);
            Write(output, dashes);
            Write(output, boundary);
            Write(output, dashes);
            Write(output, crlf);
            return output.ToArray();
        }
    }

    // A name goes into its quoted parameter as it is when it is plain printable ASCII; else (or
    // when it could end the quotes or read as an encoded word) as an encoded word.
    static string HeaderName(string name)
    {
        if (!WebTranscoder.IsSevenBitClean(name, Encoding.UTF8) || name.Contains("=?") || name.Contains("\""))
            return "=?" + Encoding.UTF8.HeaderName + "?Q?" + WebTranscoder.QEncode(name, Encoding.UTF8) +
                   "?=";
        return name;
    }

    static void Write(MemoryStream output, byte[] bytes)
    {
        output.Write(bytes, 0, bytes.Length);
    }
}
}
