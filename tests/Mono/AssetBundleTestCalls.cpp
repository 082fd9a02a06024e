// Internal calls of the asset bundle tests: the bundle's serialized file (built with the tests)
// packed into web-stream files, and a persistent manager while the tests run.
#include "tests/Mono/AssetBundleTestCalls.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/AsyncOperation.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Tools/WebStreamPack/WebStreamWriter.h"

#include <cstring>
#include <memory>
#include <mono/metadata/object.h>

namespace
{
// Set only when Begin found no persistent manager, so End removes the one made here and leaves any
// other alone.
std::unique_ptr<PathNamePersistentManager> s_BundlePersistentManager;

void AssetBundleCalls_Begin()
{
    // A second Begin without an End finds a manager already there and changes nothing.
    if (GetPersistentManagerPtr() == nullptr)
        s_BundlePersistentManager = std::make_unique<PathNamePersistentManager>(2);
}

void AssetBundleCalls_End()
{
    // Resetting an empty pointer does nothing, so End may be called when Begin created no manager.
    s_BundlePersistentManager.reset();
}

MonoArray* AssetBundleCalls_BundleBytes(MonoBoolean compressed, MonoString* engineVersion,
                                        MonoString* fileName)
{
    const std::string stream =
        BuildTestBundleStream(compressed != 0, ScriptingStringArgumentToString(engineVersion),
                              ScriptingStringArgumentToString(fileName));
    MonoArray* bytes = NewScriptingArray(mono_get_byte_class(), stream.size());
    // An empty stream, as when the bundle file could not be read, gives a zero-length array. The
    // copy is skipped because such an array has no element 0 to take the address of.
    if (!stream.empty())
        std::memcpy(GetScriptingArrayElementAddress(bytes, 0, 1), stream.data(), stream.size());
    return bytes;
}

// Scripts see no done state of an operation; the tests wait for it.
MonoBoolean AssetBundleCalls_IsDone(MonoObject* operation)
{
    // The handle is converted without a check, so the caller must pass a live AsyncOperation.
    return static_cast<AsyncOperation*>(ScriptingHandleToRecord(operation))->IsDone();
}

// The static object is constructed before main runs. Its names must match the C# declarations,
// including the namespace.
const InternalCallBindingUnit s_AssetBundleTestCalls(
    "Tests.AssetBundleCalls",
    {
        {"VornaEngine.Tests.AssetBundleCalls::Begin", BindInternalCall<&AssetBundleCalls_Begin>()},
        {"VornaEngine.Tests.AssetBundleCalls::End", BindInternalCall<&AssetBundleCalls_End>()},
        {"VornaEngine.Tests.AssetBundleCalls::BundleBytes",
         BindInternalCall<&AssetBundleCalls_BundleBytes>()},
        {"VornaEngine.Tests.AssetBundleCalls::IsDone", BindInternalCall<&AssetBundleCalls_IsDone>()},
    });
} // namespace

std::string BuildTestBundleStream(bool compressed, const std::string& engineVersion,
                                  const std::string& fileName)
{
    std::string file;
    std::string error;
    // A read failure is reported only as an empty string; the error text is dropped.
    if (!ReadRegularFile(std::string(VORNA_MONO_TEST_DATA) + "/AssetBundle/CAB-greetings", 1u << 24, file,
                         error))
        return std::string();
    WebStreamWriteOptions options;
    options.compressed = compressed;
    options.engineVersion = engineVersion;
    // The stream holds a single entry, whose name is the caller's and need not be that of the file
    // on disk.
    return BuildWebStream({{fileName, file}}, options);
}
