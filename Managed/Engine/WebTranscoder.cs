using System.IO;
using System.Text;

namespace VornaEngine
{
// The byte-level escaper of the web classes: URL escaping (percent escapes with lower-case hex
// digits, "+" for a space) for query strings and url-encoded bodies, and the Q encoding of MIME
// encoded words ("=" escapes with upper-case hex digits, "_" for a space) for names in multipart
// bodies. Encodes only.
internal static class WebTranscoder
{
    static byte[] upperHexDigits;
    static byte[] lowerHexDigits;
    static byte urlEscapeByte;
    static byte urlSpaceByte;
    // Reserved or unsafe in a query component, so that an escaped name or value cannot be
    // misread.
    static byte[] urlForbidden;
    static byte qpEscapeByte;
    static byte qpSpaceByte;
    // What may not stand unescaped inside an encoded word in a quoted header parameter.
    static byte[] qpForbidden;

    static WebTranscoder()
    {
        upperHexDigits = WWW.asciiEncoding.GetBytes("0123456789ABCDEF");
        lowerHexDigits = WWW.asciiEncoding.GetBytes("0123456789abcdef");
        urlEscapeByte = 0x25;
        urlSpaceByte = 0x2B;
        urlForbidden = WWW.asciiEncoding.GetBytes("@&;:<>=?\"'/\\!#%+$,{}|^[]`");
        qpEscapeByte = 0x3D;
        qpSpaceByte = 0x5F;
        qpForbidden = WWW.asciiEncoding.GetBytes("&;:<>=?\"'/\\!#%_()[],.@");
    }

    public static string UrlEncode(string toEncode, Encoding e)
    {
        byte[] escaped = EscapeBytes(e.GetBytes(toEncode), urlEscapeByte, urlSpaceByte, urlForbidden, false);
        return WWW.asciiEncoding.GetString(escaped, 0, escaped.Length);
    }

    public static byte[] UrlEncode(byte[] toEncode)
    {
        return EscapeBytes(toEncode, urlEscapeByte, urlSpaceByte, urlForbidden, false);
    }

    public static string QEncode(string toEncode, Encoding e)
    {
        byte[] escaped = EscapeBytes(e.GetBytes(toEncode), qpEscapeByte, qpSpaceByte, qpForbidden, true);
        return WWW.asciiEncoding.GetString(escaped, 0, escaped.Length);
    }

    public static bool IsSevenBitClean(string s, Encoding e)
    {
        return IsSevenBitClean(e.GetBytes(s));
    }

    public static bool IsSevenBitClean(byte[] input)
    {
        for (int i = 0; i < input.Length; i++)
            if (input[i] < 0x20 || input[i] > 0x7E)
                return false;
        return true;
    }

    static byte[] EscapeBytes(byte[] input, byte escapeChar, byte space, byte[] forbidden, bool uppercase)
    {
        using (MemoryStream output = new MemoryStream(input.Length * 2))
        {
            for (int i = 0; i < input.Length; i++)
            {
                byte b = input[i];
                if (b == 0x20)
                {
                    output.WriteByte(space);
                }
                else if (b < 0x20 || b > 0x7E || Contains(forbidden, b))
                {
                    output.WriteByte(escapeChar);
                    output.Write(HexPair(b, uppercase ? upperHexDigits : lowerHexDigits), 0, 2);
                }
                else
                {
                    output.WriteByte(b);
                }
            }
            return output.ToArray();
        }
    }

    static byte[] HexPair(byte value, byte[] digits)
    {
        return new byte[] { digits[value >> 4], digits[value & 15] };
    }

    static bool Contains(byte[] set, byte b)
    {
        for (int i = 0; i < set.Length; i++)
            if (set[i] == b)
                return true;
        return false;
    }
}
}
