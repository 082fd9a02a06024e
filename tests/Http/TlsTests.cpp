/*
 * Downloads one file over TLS from a local server, once for each mix of server certificate,
 * authority bundle, connection delegate and pinned certificate. Each row builds its own server and
 * transport, while the certificates are shared.
 */
#include "Runtime/Core/Files/FileSystem.h"
#include "tests/Http/HttpTestSupport.h"
#include "tests/Support/LoopbackWebServer.h"

#include <gtest/gtest.h>

namespace
{
// Certificates made once for the whole binary.
const ScopedTempFolder& TlsCertificateFolder()
{
    // Both statics are set on the first call, in this order, since making the certificates needs
    // the folder's path. The folder then lasts until the process exits.
    static const ScopedTempFolder s_TlsFolder("vorna-tls");
    static const bool s_TlsMade = MakeLoopbackCertificates(s_TlsFolder.Path());
    (void)s_TlsMade;
    return s_TlsFolder;
}

struct TlsCase
{
    // Certificate names refer to files in the shared folder. A null caBundle leaves the
    // transport's default setting, and a null pinned adds no pin.
    const char* name;
    const char* serverCertificate;
    const char* caBundle;
    const char* delegate;
    const char* pinned;
    bool succeeds;
};
} // namespace

TEST(Tls, PeersAreVerifiedUnlessTheirCertificateIsPinned)
{
    const ScopedTempFolder& certificates = TlsCertificateFolder();
    // The result of making the certificates is not returned, so a missing file is noticed here,
    // before any row runs.
    ASSERT_TRUE(FileExists(certificates.File("server.pem")));
    ScopedTempFolder root;
    root.Write("secret.txt", "over tls");
    const TlsCase cases[] = {
        {"signed by the configured authority", "server", "ca.pem", "VornaWWWConnectionDelegate", nullptr,
         true},
        {"signed by an authority the system does not know", "server", nullptr, "VornaWWWConnectionDelegate",
         nullptr, false},
        {"self-signed", "self", "ca.pem", "VornaWWWConnectionDelegate", nullptr, false},
        {"self-signed and pinned", "self", nullptr, "VornaWWWConnectionSelfSignedCertDelegate", "self.pem",
         true},
        {"self-signed, another certificate pinned", "self", nullptr,
         "VornaWWWConnectionSelfSignedCertDelegate", "server.pem", false},
        {"pinned, but the standard delegate", "self", nullptr, "VornaWWWConnectionDelegate", "self.pem",
         false},
        {"verified chain with the self-signed delegate", "server", "ca.pem",
         "VornaWWWConnectionSelfSignedCertDelegate", "self.pem", true},
    };
    // A pin counts only together with the self-signed delegate: the same self.pem passes in the
    // fourth row and fails in the sixth. The last row passes through its verified chain, although
    // the pin names another certificate.
    for (const TlsCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        LoopbackWebServer server(root.Path(), certificates.File(std::string(row.serverCertificate) + ".pem"),
                                 certificates.File(std::string(row.serverCertificate) + ".key"));
        ASSERT_TRUE(server.IsRunning());
        CurlWWWTransportSettings settings;
        if (row.caBundle != nullptr)
            settings.caBundlePath = certificates.File(row.caBundle);
        settings.connectionDelegateClass = row.delegate;
        if (row.pinned != nullptr)
            settings.pinnedCertificatePaths.push_back(certificates.File(row.pinned));
        ScopedCurlTransport transport(settings);
        HeldDownload download(GetURL(server.URL("/files/secret.txt")));
        // A refused connection must also finish within the time limit, so the failing rows wait
        // here for their error too.
        ASSERT_TRUE(transport.PumpUntil([&] { return download.Done(); }));
        if (row.succeeds)
        {
            EXPECT_EQ(download.Error(), "");
            EXPECT_EQ(download.Bytes(), "over tls");
        }
        else
        {
            EXPECT_NE(download.Error().find("certificate"), std::string::npos) << download.Error();
            EXPECT_EQ(download.Bytes(), "");
        }
    }
}
