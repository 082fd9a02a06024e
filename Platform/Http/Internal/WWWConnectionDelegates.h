#pragma once
// The connection-delegate and request-provider classes a setting names, looked up by name at
// each request, and the certificate check of the self-signed-certificate delegate.
#include <string>
#include <vector>

typedef void CURL;

enum class WWWConnectionDelegateKind
{
    Standard,
    // Accepts a server whose leaf certificate is one of the pinned certificates even when its
    // chain does not verify.
    SelfSignedCert,
};

// False when the name is no connection-delegate class ("You MUST subclass
// VornaWWWConnectionDelegate").
bool FindWWWConnectionDelegateClass(const std::string& name, WWWConnectionDelegateKind& kind);
// False when the name is no request provider ("You MUST implement VornaWWWRequestProvider
// protocol").
bool FindWWWRequestProviderClass(const std::string& name);

// The pinned certificates, read once from PEM files (DER bytes); files that do not read are
// logged and skipped.
class PinnedCertificates
{
  public:
    explicit PinnedCertificates(const std::vector<std::string>& pemPaths);
    bool IsEmpty() const { return m_Certificates.empty(); }
    bool Contains(const unsigned char* der, int length) const;
    // Makes the request's TLS check accept a pinned leaf certificate; false when the TLS library
    // does not allow it.
    bool InstallOn(CURL* easy) const;

  private:
    std::vector<std::string> m_Certificates;
};

// The URL without user name and password (scheme, host, port, path, query and fragment kept),
// and those two. False when the URL cannot be parsed; then it is used as given.
bool SplitURLUserInfo(const std::string& url, std::string& clean, std::string& user, std::string& password);
