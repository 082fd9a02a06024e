/*
 * Compares server certificates with pinned ones while libcurl and OpenSSL make a connection,
 * resolves setting names to fixed choices, and takes the credentials out of a URL. The pinned set
 * is held as DER bytes; InstallOn gives libcurl a hook that stores a pointer to the set in the
 * connection's SSL_CTX, and OpenSSL's verify callback finds it there during the handshake. That
 * pointer is borrowed, so the set must outlive the transfers it was installed on.
 */
#include "Platform/Http/Internal/WWWConnectionDelegates.h"

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/Log.h"

#include <cstdio>
#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace
{
// The setter and the verify callback must use the same slot, so the index is allocated once, on
// first use, and kept for the process.
int WWWPinnedCertificateIndex()
{
    static const int s_Index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return s_Index;
}

// OpenSSL calls this for each certificate it checks, with its own verdict so far. A failure
// anywhere in the chain, expiry included, is overruled when the leaf is pinned; otherwise the
// handshake fails.
int WWWPinnedCertificateVerify(int preverified, X509_STORE_CTX* store)
{
    if (preverified)
        return 1;
    SSL* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    SSL_CTX* context = ssl ? SSL_get_SSL_CTX(ssl) : nullptr;
    const PinnedCertificates* pinned = context ? static_cast<const PinnedCertificates*>(SSL_CTX_get_ex_data(
                                                     context, WWWPinnedCertificateIndex()))
                                               : nullptr;
    // This is the server's own certificate, whichever one in the chain is being reported.
    X509* leaf = X509_STORE_CTX_get0_cert(store);
    if (pinned == nullptr || leaf == nullptr)
        return 0;
    // A null pointer makes i2d_X509 allocate the buffer, which is freed here whatever the outcome.
    unsigned char* der = nullptr;
    const int length = i2d_X509(leaf, &der);
    const bool accepted = length > 0 && pinned->Contains(der, length);
    OPENSSL_free(der);
    if (!accepted)
        return 0;
    // The stored error is cleared too, as the verification result is read separately from this
    // return value.
    X509_STORE_CTX_set_error(store, X509_V_OK);
    return 1;
}

CURLcode WWWPinnedCertificateContext(CURL*, void* sslContext, void* pinned)
{
    SSL_CTX* context = static_cast<SSL_CTX*>(sslContext);
    SSL_CTX_set_ex_data(context, WWWPinnedCertificateIndex(), pinned);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, &WWWPinnedCertificateVerify);
    return CURLE_OK;
}
} // namespace

// An unknown name leaves kind as the caller set it.
bool FindWWWConnectionDelegateClass(const std::string& name, WWWConnectionDelegateKind& kind)
{
    if (name == "VornaWWWConnectionDelegate")
        kind = WWWConnectionDelegateKind::Standard;
    else if (name == "VornaWWWConnectionSelfSignedCertDelegate")
        kind = WWWConnectionDelegateKind::SelfSignedCert;
    else
        return false;
    return true;
}

bool FindWWWRequestProviderClass(const std::string& name)
{
    return name == "VornaWWWRequestDefaultProvider";
}

PinnedCertificates::PinnedCertificates(const std::vector<std::string>& pemPaths)
{
    for (const std::string& path : pemPaths)
    {
        // A regular file of a certificate's size only: a FIFO in its place would block the start.
        std::string text, error;
        X509* certificate = nullptr;
        if (ReadRegularFile(path, 1u << 20, text, error))
            if (BIO* memory = BIO_new_mem_buf(text.data(), static_cast<int>(text.size())))
            {
                // Only the first certificate in the file is read, so a bundle pins just that one.
                certificate = PEM_read_bio_X509(memory, nullptr, nullptr, nullptr);
                BIO_free(memory);
            }
        unsigned char* der = nullptr;
        const int length = certificate ? i2d_X509(certificate, &der) : 0;
        if (length > 0)
            m_Certificates.emplace_back(reinterpret_cast<const char*>(der), static_cast<size_t>(length));
        else
            ReportLogMessage("The pinned certificate " + path + " could not be read.", 0, __FILE__, __LINE__,
                             kLogModeError);
        OPENSSL_free(der);
        X509_free(certificate);
    }
}

// The whole encoding must match, so a reissued certificate with the same key is not a match.
bool PinnedCertificates::Contains(const unsigned char* der, int length) const
{
    for (const std::string& certificate : m_Certificates)
        if (certificate.size() == static_cast<size_t>(length) &&
            certificate.compare(0, certificate.size(), reinterpret_cast<const char*>(der),
                                certificate.size()) == 0)
            return true;
    return false;
}

bool PinnedCertificates::InstallOn(CURL* easy) const
{
    return curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &WWWPinnedCertificateContext) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this) == CURLE_OK;
}

bool SplitURLUserInfo(const std::string& url, std::string& clean, std::string& user, std::string& password)
{
    clean = url;
    user.clear();
    password.clear();
    CURLU* parsed = curl_url();
    if (parsed == nullptr)
        return false;
    bool split = false;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK)
    {
        char* part = nullptr;
        if (curl_url_get(parsed, CURLUPART_USER, &part, CURLU_URLDECODE) == CURLUE_OK)
        {
            user = part;
            curl_free(part);
            part = nullptr;
            if (curl_url_get(parsed, CURLUPART_PASSWORD, &part, CURLU_URLDECODE) == CURLUE_OK)
            {
                password = part;
                curl_free(part);
                part = nullptr;
            }
            curl_url_set(parsed, CURLUPART_USER, nullptr, 0);
            curl_url_set(parsed, CURLUPART_PASSWORD, nullptr, 0);
            if (curl_url_get(parsed, CURLUPART_URL, &part, 0) == CURLUE_OK)
            {
                clean = part;
                curl_free(part);
            }
        }
        split = true;
    }
    curl_url_cleanup(parsed);
    return split;
}
