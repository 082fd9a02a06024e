// vorna-fetch: downloads one URL the way the engine does and says what arrived.
//
//   vorna-fetch [--cache] [--version N] [--crc HEX] [--cache-root DIR] [--ca FILE] [--seconds S] URL
//
// A web-stream file is unpacked as it arrives: "done levels=2/2 files=3 crc=ok". With --cache it
// goes into the download cache under its file name and version; when that entry is already
// there, it is served from the cache without a request. Exit status 0 on success, 1 on failure,
// 2 for a wrong command line.
#include "Platform/Http/CurlWWWTransport.h"
#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Services/Web/CachedFileInfo.h"
#include "Runtime/Services/Web/CachingManager.h"
#include "Runtime/Services/Web/DownloadCache.h"
#include "Runtime/Services/Web/DownloadCachePaths.h"
#include "Runtime/Services/Web/FileStream.h"
#include "Runtime/Services/Web/WWW.h"
#include "Runtime/Services/Web/WebStream.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
struct WebFetchOptions
{
    bool cache = false;
    int version = 0;
    uint32_t crc = 0;
    std::string cacheRoot;
    std::string caBundle;
    double seconds = 120.0;
    std::string url;
};

int WebFetchUsage()
{
    std::fprintf(stderr,
                 "usage: vorna-fetch [--cache] [--version N] [--crc HEX] [--cache-root DIR] [--ca FILE] "
                 "[--seconds S] URL\n");
    return 2;
}

bool ParseWebFetchOptions(int argc, char** argv, WebFetchOptions& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--cache")
            options.cache = true;
        else if (argument == "--version" && hasValue)
            options.version = std::atoi(argv[++i]);
        else if (argument == "--crc" && hasValue)
            options.crc = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 16));
        else if (argument == "--cache-root" && hasValue)
            options.cacheRoot = argv[++i];
        else if (argument == "--ca" && hasValue)
            options.caBundle = argv[++i];
        else if (argument == "--seconds" && hasValue)
            options.seconds = std::atof(argv[++i]);
        else if (argument.rfind("--", 0) == 0 || !options.url.empty())
            return false;
        else
            options.url = argument;
    }
    return !options.url.empty();
}

// An entry already in the cache: its files are read from there.
bool ServeWebFetchFromCache(const WebFetchOptions& options)
{
    DownloadCache* cache = GetCachingManager().GetCurrentCache();
    if (cache == nullptr)
        return false;
    const std::string folder = cache->GetFolderPath(GetCachedFileName(options.url, options.version), false);
    std::vector<std::string> names;
    if (folder.empty() || !ReadCachedFileNames(folder, names))
        return false;
    // A damaged entry is never served: the download runs again and replaces it.
    const std::string damage = CheckCachedPayloads(folder, names);
    if (!damage.empty())
    {
        std::printf("warning: cache entry %s is damaged: %s; downloading it again\n", folder.c_str(),
                    damage.c_str());
        return false;
    }
    std::printf("served from cache %s files=%zu\n", folder.c_str(), names.size());
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    WebFetchOptions options;
    if (!ParseWebFetchOptions(argc, argv, options))
        return WebFetchUsage();
    // The TLS library reads the bundle itself, and would wait for ever on a FIFO.
    std::string caText, caError;
    if (!options.caBundle.empty() && !ReadRegularFile(options.caBundle, 64u << 20, caText, caError))
    {
        std::fprintf(stderr, "vorna-fetch: --ca '%s' %s\n", options.caBundle.c_str(), caError.c_str());
        return 2;
    }
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    if (!options.cacheRoot.empty())
        GetDownloadCacheSettings().rootOverride = options.cacheRoot;
    // The cache's scan thread reads the settings: it ends before they go at exit.
    if (options.cache && ServeWebFetchFromCache(options))
    {
        DestroyCachingManager();
        return 0;
    }

    CurlWWWTransportSettings settings;
    settings.caBundlePath = options.caBundle;
    CurlWWWTransport transport(settings);
    ModuleInstaller seams;
    seams.Provide(&SetWWWTransport, static_cast<IWWWTransport*>(&transport));
    WWW* download =
        CreateWWW(options.url.c_str(), nullptr, 0, WWWHeaders(), options.cache, options.version, options.crc);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.seconds);
    int lastTenth = -1;
    bool timedOut = false;
    while (!download->IsDoneOrStreamReady())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            timedOut = true;
            break;
        }
        transport.WaitForReports(0.05);
        DeliverWWWConnectionReports();
        UpdateWebStreams();
        const int tenth = static_cast<int>(download->GetProgress() * 10.0f);
        if (tenth != lastTenth && !download->IsDoneOrStreamReady())
        {
            std::printf("progress %.1f\n", tenth / 10.0);
            lastTenth = tenth;
        }
    }
    // A cached stream is complete only once its entry is in place.
    WebStream* stream = download->GetWebStream();
    while (stream != nullptr && !stream->IsFinished() && !stream->HasError() && !timedOut &&
           std::chrono::steady_clock::now() < deadline)
    {
        UpdateWebStreams();
        Thread::SleepSeconds(0.01);
    }
    int status = 0;
    if (timedOut)
    {
        std::printf("error: no answer within %.0f seconds\n", options.seconds);
        status = 1;
    }
    else if (const char* error = download->GetError())
    {
        std::printf("error: %s\n", error);
        status = 1;
    }
    else if (stream != nullptr)
    {
        const FileStream* files = stream->GetFileStream();
        std::printf("done levels=%d/%zu files=%zu crc=%s\n", stream->GetLevelsComplete(),
                    stream->GetHeader().levels.size(), files ? files->GetDirectory().size() : size_t(0),
                    options.crc != 0 ? "ok" : "none");
    }
    else
        std::printf("done bytes=%zu\n", download->GetSize());
    download->Release();
    seams.Uninstall();
    DestroyCachingManager();
    StopAllWebStreamsForShutdown();
    return status;
}
