// Native side of the scripts' AssetBundleCreateRequest: the bundle the request made and its
// compatibility checks. A handle without its request raises NullReferenceException ("GetRef").
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Player/AssetBundle.h"
#include "Runtime/Player/AssetBundleCreateRequest.h"

namespace
{
AssetBundleCreateRequest& RequestOf(MonoObject* self)
{
    return *static_cast<AssetBundleCreateRequest*>(ScriptingHandleToRecord(self));
}

MonoObject* AssetBundleCreateRequest_get_assetBundle(MonoObject* self)
{
    AssetBundle* bundle = RequestOf(self).GetAssetBundle();
    return bundle != nullptr ? GetOrCreateScriptingObject(bundle) : nullptr;
}

void AssetBundleCreateRequest_DisableCompatibilityChecks(MonoObject* self)
{
    RequestOf(self).SetCompatibilityChecks(false);
}

const InternalCallBindingUnit s_AssetBundleCreateRequestBindings(
    "AssetBundleCreateRequest",
    {
        {"VornaEngine.AssetBundleCreateRequest::get_assetBundle",
         BindInternalCall<&AssetBundleCreateRequest_get_assetBundle>()},
        {"VornaEngine.AssetBundleCreateRequest::DisableCompatibilityChecks",
         BindInternalCall<&AssetBundleCreateRequest_DisableCompatibilityChecks>()},
    });
} // namespace
