/*
 * Hashes a byte range in a single OpenSSL call and returns the digest as hexadecimal text; the two
 * public functions differ only in the algorithm.
 */
#include "Runtime/Services/Web/WebDigests.h"

#include "Runtime/Core/Strings/StringConversion.h"

#include <openssl/evp.h>

namespace
{
std::string DigestHex(const EVP_MD* type, const void* bytes, size_t length)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // A failed digest gives an empty string.
    if (EVP_Digest(bytes, length, digest, &size, type, nullptr) != 1)
        return std::string();
    return BytesToHexString(digest, size);
}
} // namespace

std::string ComputeSHA1Hex(const void* bytes, size_t length)
{
    return DigestHex(EVP_sha1(), bytes, length);
}

std::string ComputeMD5Hex(const void* bytes, size_t length)
{
    return DigestHex(EVP_md5(), bytes, length);
}
