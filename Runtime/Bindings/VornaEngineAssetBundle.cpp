// Native side of the scripts' AssetBundle class: the bundle's named assets, its unloading, and
// bundles made from web-stream files in memory. A null or destroyed bundle raises
// NullReferenceException.
#include "Runtime/Bindings/ScriptingAssetLookup.h"
#include "Runtime/Bindings/ScriptingAsyncOperation.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Mono/ScriptingTypeRegistry.h"
#include "Runtime/Player/AssetBundle.h"
#include "Runtime/Player/AssetBundleCreateRequest.h"

namespace
{
// Starts a creation request and returns its managed handle at once; the finished bundle is fetched
// from that handle later.
MonoObject* AssetBundle_INTERNAL_CreateFromMemory(MonoArray* binary)
{
    // A null array is treated like an empty one: both reach Create as a null pointer with length
    // 0, so judging empty input is left to the request.
    const int length = binary != nullptr ? GetScriptingArrayLength(binary) : 0;
    const uint8_t* bytes =
        length > 0 ? static_cast<const uint8_t*>(GetScriptingArrayElementAddress(binary, 0, 1)) : nullptr;
    return NewScriptingAsyncOperation(AssetBundleCreateRequest::Create(bytes, (size_t)length),
                                      kCommonClassAssetBundleCreateRequest);
}

// The main asset is held as a reference that may resolve to nothing; scripts then receive null.
MonoObject* AssetBundle_get_mainAsset(MonoObject* self)
{
    Object* asset = ScriptingToObjectChecked<AssetBundle>(self).m_MainAsset.Dereference();
    return asset != nullptr ? GetOrCreateScriptingObject(asset) : nullptr;
}

MonoBoolean AssetBundle_Contains(MonoObject* self, MonoString* name)
{
    const AssetBundle::Range range =
        ScriptingToObjectChecked<AssetBundle>(self).GetNameRange(ScriptingStringArgumentToString(name));
    // The range is half-open, so equal ends mean that no entry has this name. The type of the
    // entries plays no part, so Load can still return null for a name found here.
    return range.first != range.second;
}

// An entry of another type is passed over, so a caller never gets an object it did not ask for.
MonoObject* AssetBundle_Load(MonoObject* self, MonoString* name, MonoObject* systemType)
{
    // The bundle is resolved before the type is tested, so a destroyed bundle is reported first
    // when both are bad.
    const AssetBundle& bundle = ScriptingToObjectChecked<AssetBundle>(self);
    EnsureNotNull(systemType);
    if (!IsScriptingManagerPresent())
        return nullptr;
    ScriptingClassPtr klass = GetScriptingClassForType(GetScriptingManager().GetTypeRegistry(), systemType);
    // A type with no registered scripting class cannot match an entry, so the search is not
    // started.
    if (klass == nullptr)
        return nullptr;
    const AssetBundle::Range range = bundle.GetNameRange(ScriptingStringArgumentToString(name));
    // Several assets may share one name. If "rock" names a texture and then a mesh, a request for
    // the mesh passes the texture and returns the second entry; the first match wins.
    for (auto entry = range.first; entry != range.second; ++entry)
        if (ScriptingObjectPtr managed = ScriptingAssetOfClass(entry->second.Dereference(), klass))
            return managed;
    return nullptr;
}

// The flag decides whether objects already loaded from the bundle go with it; it is normalised to
// a bool and handed on.
void AssetBundle_Unload(MonoObject* self, MonoBoolean unloadAllLoadedObjects)
{
    ScriptingToObjectChecked<AssetBundle>(self).Unload(unloadAllLoadedObjects != 0);
}

const InternalCallBindingUnit s_AssetBundleBindings(
    "AssetBundle",
    {
        {"VornaEngine.AssetBundle::INTERNAL_CreateFromMemory",
         BindInternalCall<&AssetBundle_INTERNAL_CreateFromMemory>()},
        {"VornaEngine.AssetBundle::get_mainAsset", BindInternalCall<&AssetBundle_get_mainAsset>()},
        {"VornaEngine.AssetBundle::Contains", BindInternalCall<&AssetBundle_Contains>()},
        {"VornaEngine.AssetBundle::Load", BindInternalCall<&AssetBundle_Load>()},
        {"VornaEngine.AssetBundle::Unload", BindInternalCall<&AssetBundle_Unload>()},
    });
} // namespace
