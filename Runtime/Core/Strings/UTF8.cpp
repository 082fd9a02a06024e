/*
 * Converts UTF-8 to UTF-16 and checks UTF-8 for validity. The converter finds each sequence's
 * length from its lead byte, checks the sequence, decodes it and writes one or two units; the
 * array overload sizes the buffer around that call. IsValidUtf8 decodes on its own and is stricter
 * about the end of the input: a cut-off last sequence is invalid there, while the converter stops
 * before it and succeeds.
 */
#include "Runtime/Core/Strings/UTF8.h"

namespace
{
// Extra bytes after a lead byte, by the lead byte.
int TrailingBytes(unsigned char lead)
{
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    if (lead < 0xFC)
        return 4;
    return 5;
}

// The marker bits of the lead and continuation bytes, summed at their shifted positions, by number
// of extra bytes. Subtracting the entry once replaces masking each byte: C3 A9 adds up to 0x30C0 +
// 0xA9 = 0x3169, and less 0x3080 that is 0xE9.
const uint32_t kOffsetsFromUTF8[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                      0x03C82080u, 0xFA082080u, 0x82082080u};

// The caller must make sure that length bytes are readable.
bool IsLegalSequence(const unsigned char* source, int length)
{
    if (length > 4)
        return false;
    const unsigned char lead = source[0];
    for (int i = length - 1; i >= 1; --i)
    {
        if (source[i] < 0x80 || source[i] > 0xBF)
            return false;
    }
    if (length >= 2)
    {
        const unsigned char second = source[1];
        // These leads narrow the second byte: after E0 and F0 a lower one would be an overlong
        // form, after ED a higher one a surrogate, after F4 a higher one a value past U+10FFFF.
        switch (lead)
        {
        case 0xE0:
            if (second < 0xA0)
                return false;
            break;
        case 0xED:
            if (second >= 0xA0)
                return false;
            break;
        case 0xF0:
            if (second < 0x90)
                return false;
            break;
        case 0xF4:
            if (second >= 0x90)
                return false;
            break;
        default:
            break;
        }
    }
    // Rejects a stray continuation byte as well as C0 and C1, which could only start overlong
    // forms.
    if (lead >= 0x80 && lead < 0xC2)
        return false;
    if (lead > 0xF4)
        return false;
    return true;
}
} // namespace

bool ConvertUTF8ToUTF16(const char* utf8, int byteLength, uint16_t* output, int* outLength)
{
    const unsigned char* source = reinterpret_cast<const unsigned char*>(utf8);
    const unsigned char* const sourceEnd = source + (byteLength > 0 ? byteLength : 0);
    uint16_t* target = output;
    // One unit per input byte is enough, since a sequence never yields more units than it has
    // bytes: four bytes make at most two.
    uint16_t* const targetEnd = output + (byteLength > 0 ? byteLength : 0);

    while (source < sourceEnd)
    {
        const int extra = TrailingBytes(*source);
        // This must come before the legality check, which reads all the bytes of the sequence.
        if (extra >= sourceEnd - source)
            break; // source exhausted: what was converted stands
        if (!IsLegalSequence(source, extra + 1))
        {
            if (outLength != nullptr)
                *outLength = 0;
            return false;
        }
        uint32_t codePoint = 0;
        for (int i = 0; i <= extra; ++i)
        {
            codePoint += *source++;
            if (i < extra)
                codePoint <<= 6;
        }
        codePoint -= kOffsetsFromUTF8[extra];

        if (target >= targetEnd)
            break; // target exhausted
        if (codePoint <= 0xFFFF)
            *target++ = (codePoint >= 0xD800 && codePoint <= 0xDFFF) ? uint16_t(0xFFFD) : uint16_t(codePoint);
        else if (codePoint > 0x10FFFF)
            *target++ = 0xFFFD;
        else
        {
            if (target + 1 >= targetEnd)
                break;
            // U+1F600 leaves 0xF600, which splits into 0x3D and 0x200 and gives the pair D83D
            // DE00.
            codePoint -= 0x10000;
            *target++ = uint16_t((codePoint >> 10) + 0xD800);
            *target++ = uint16_t((codePoint & 0x3FF) + 0xDC00);
        }
    }
    if (outLength != nullptr)
        *outLength = int(target - output);
    return true;
}

void UTF8ToUTF16(const std::string& utf8, dynamic_array<uint16_t>& utf16)
{
    // Sized for the worst case of one unit per byte, then cut to what was produced.
    utf16.resize_uninitialized(utf8.size());
    int produced = 0;
    if (!ConvertUTF8ToUTF16(utf8.data(), int(utf8.size()), utf16.data(), &produced))
        produced = 0;
    utf16.resize_uninitialized(size_t(produced));
}

bool IsValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end)
    {
        unsigned char c = *p;
        if (c < 0x80)
        {
            ++p;
            continue;
        }
        int extra;
        uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF)
        {
            extra = 1;
            cp = c & 0x1F;
        }
        else if (c >= 0xE0 && c <= 0xEF)
        {
            extra = 2;
            cp = c & 0x0F;
        }
        else if (c >= 0xF0 && c <= 0xF4)
        {
            extra = 3;
            cp = c & 0x07;
        }
        else
        {
            return false;
        }
        // The whole sequence must be present before its continuation bytes are read.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i)
        {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Two-byte forms need no overlong check because leads below C2 were already refused.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp < 0xE000))
            return false;
        p += extra + 1;
    }
    return true;
}
