#pragma once

// A bundle of assets that arrives as a web stream (downloaded, or handed over as bytes). The
// stream's files are serialized files: they are registered with the persistent manager straight
// from the stream's memory blocks, and the first of them that holds an AssetBundle object names
// the bundle's assets by name. The bundle keeps the stream, and so the blocks its files read
// from, until it is unloaded or destroyed. A bundle is kept by an unused-asset collection (it is
// not saved) until a script unloads it. Main thread.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class WebStream;

class AssetBundle : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(AssetBundle, NamedObject, 142)
  public:
    typedef std::multimap<std::string, PPtr<Object>> Container;
    typedef std::pair<Container::const_iterator, Container::const_iterator> Range;

    AssetBundle(MemoryLabel label, ObjectCreationMode mode);

    // The assets stored under the name, compared in lower case; in stored order.
    Range GetNameRange(const std::string& name) const;
    // Lets the bundle's files go, with unloadAllLoadedObjects also every object read from them,
    // then destroys the bundle. Objects kept stay in memory, no longer tied to a file.
    void Unload(bool unloadAllLoadedObjects);
    // The files the bundle registered (empty for a bundle not made from a stream).
    const std::vector<std::string>& GetFilePaths() const { return m_Paths; }

    VORNA_DECLARE_SERIALIZE(AssetBundle)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // Names in lower case; several assets may share one.
    Container m_Container;
    PPtr<Object> m_MainAsset;

  protected:
    ~AssetBundle() override;

  private:
    friend AssetBundle* LoadAssetBundleFromWebStream(WebStream& stream, bool checkCompatibility,
                                                     std::string& error);
    void ReleaseFiles();

    std::vector<std::string> m_Paths;
    // One reference, while the files are registered.
    WebStream* m_Stream = nullptr;
};

template <class TransferFunction> void AssetBundle::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_MainAsset, "m_MainAsset");
}

// The bundle of a web stream whose bytes have all been fed (the stream's thread is waited for).
// With checkCompatibility a stream written by another engine version is refused. Null, with the
// reason in error and nothing left registered, when the stream failed, keeps its payload on disk,
// holds a file another bundle registered already, a file named like a folder or like one of the
// player's own files, a file that is not a serialized file, or no AssetBundle object.
AssetBundle* LoadAssetBundleFromWebStream(WebStream& stream, bool checkCompatibility, std::string& error);

VORNA_DECLARE_CLASS_REGISTRAR(AssetBundle)
