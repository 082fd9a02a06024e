/*
 * Gives native code numbered slots for managed classes and methods, so a caller names an enum
 * constant instead of searching by string. The enum indexes one array of untyped pointers, and
 * typed accessors cast a slot to what its constant stands for. A separate list of descriptions
 * ties each filled slot to its managed names and to the way it is looked up. Readers fetch the
 * current table through the getter, which can give null, and then test the slot too, so two null
 * checks come before a use.
 */
#pragma once
// The scripting manager's table of managed classes and methods that the engine calls by itself,
// filled once per script reload; callers check entries for null.
#include "Runtime/Mono/ScriptingTypes.h"

struct ScriptingMethodRecord;

// Classes and methods share this numbering and are mixed: slot 40 is a method between the classes
// at 39 and 41. The range of a value therefore does not tell which accessor fits; the kCommonClass
// or kCommonMethod prefix does. Values are array positions, so no two constants may share one.
enum CommonScriptingClassIndex
{
    kCommonClassMonoBehaviour = 0,
    kCommonClassComponent = 1,
    kCommonClassScriptableObject = 2,
    kCommonClassVector2 = 3,
    kCommonClassVector3 = 4,
    kCommonClassVector4 = 5,
    kCommonClassRect = 6,
    kCommonClassRectOffset = 7,
    kCommonClassQuaternion = 8,
    kCommonClassMatrix4x4 = 9,
    kCommonClassBounds = 10,
    kCommonClassResolution = 11,
    kCommonClassParticle = 12,
    kCommonClassColor = 13,
    kCommonClassColor32 = 14,
    kCommonClassRaycastHit = 15,
    kCommonClassRaycastHit2D = 16,
    kCommonClassAnimationState = 17,
    kCommonClassCollider = 18,
    kCommonClassCamera = 19,
    kCommonClassRenderTexture = 20,
    kCommonClassLayerMask = 21,
    kCommonClassSerializeField = 22,
    kCommonClassEnum = 23,
    kCommonClassIEnumerator = 24,
    kCommonClassObject = 25,
    kCommonClassIntPtr = 26,
    kCommonClassUInt16 = 27,
    kCommonClassUInt32 = 28,
    kCommonClassInt16 = 29,
    kCommonClassMulticastDelegate = 30,
    kCommonClassByte = 31,
    kCommonClassInt32 = 32,
    kCommonClassString = 33,
    kCommonClassSingle = 34,
    kCommonClassDouble = 35,
    kCommonClassWaitForSeconds = 36,
    kCommonClassWaitForFixedUpdate = 37,
    kCommonClassWaitForEndOfFrame = 38,
    kCommonClassCharacterInfo = 39,
    kCommonMethodFont_InvokeFontTextureRebuildCallback_Internal = 40,
    kCommonClassAssetBundleCreateRequest = 41,
    kCommonClassWWW = 42,
    kCommonClassMesh = 43,
    kCommonClassCoroutine = 44,
    kCommonClassCollision = 45,
    kCommonClassContactPoint = 46,
    kCommonClassControllerColliderHit = 47,
    kCommonClassCollision2D = 48,
    kCommonClassContactPoint2D = 49,
    kCommonClassEvent = 50,
    // A slot of its own beside kCommonClassObject at 25: setting one does not set the other.
    // kCommonClassEvent at 50 and its second entry at 94 are related in the same way.
    kCommonClassObjectSecondEntry = 51,
    kCommonClassHideInInspector = 52,
    kCommonClassSerializePrivateVariables = 53,
    kCommonClassISerializationCallbackReceiver = 54,
    kCommonMethodISerializationCallbackReceiver_OnBeforeSerialize = 55,
    kCommonMethodISerializationCallbackReceiver_OnAfterDeserialize = 56,
    kCommonClassRPC = 57,
    kCommonClassHostData = 58,
    kCommonClassBitStream = 59,
    kCommonClassNetworkPlayer = 60,
    kCommonClassNetworkViewID = 61,
    kCommonClassNetworkMessageInfo = 62,
    kCommonClassGUIStyle = 63,
    kCommonClassTextGenerator = 64,
    kCommonClassAnimationCurve = 65,
    kCommonClassKeyframe = 66,
    kCommonClassBoneWeight = 67,
    kCommonMethodSetupCoroutine_InvokeMember = 68,
    kCommonMethodSetupCoroutine_InvokeStatic = 69,
    kCommonMethodAttributeHelperEngine_CheckIsEditorScript = 70,
    kCommonMethodStackTraceUtility_ExtractStackTrace = 71,
    kCommonMethodStackTraceUtility_ExtractStringFromExceptionInternal = 72,
    kCommonMethodStackTraceUtility_PostprocessStacktrace = 73,
    kCommonMethodIEnumerator_MoveNext = 74,
    kCommonMethodApplication_CallLogCallback = 75,
    kCommonMethodIEnumerator_get_Current = 76,
    kCommonMethodIDisposable_Dispose = 77,
    kCommonMethodAttributeHelperEngine_GetRequiredComponents = 78,
    kCommonMethodAttributeHelperEngine_GetParentTypeDisallowingMultipleInclusion = 79,
    kCommonMethodGUIUtility_BeginGUI = 80,
    kCommonMethodGUIUtility_EndGUI = 81,
    kCommonMethodGUI_CallWindowDelegate = 82,
    kCommonClassTerrain = 83,
    kCommonClassDetailPrototype = 84,
    kCommonClassTreePrototype = 85,
    kCommonClassTreeInstance = 86,
    kCommonClassSplatPrototype = 87,
    kCommonClassAnimationEvent = 88,
    kCommonClassAssetBundleRequest = 89,
    kCommonClassResourceRequest = 90,
    kCommonClassAsyncOperation = 91,
    kCommonClassCacheIndex = 92,
    kCommonClassCachedFile = 93,
    kCommonClassEventSecondEntry = 94,
    kCommonClassImageEffectOpaque = 95,
    kCommonClassImageEffectTransformsToLDR = 96,
    kCommonMethodEvent_Internal_MakeMasterEventCurrent = 97,
    kCommonMethodSendMouseEvents_DoSendMouseEvents = 98,
    kCommonMethodStackTraceUtility_SetProjectFolder = 99,
    // Numbering jumps from 99 to 102. The array still has room for the two skipped positions, so
    // code that walks all of the entries must accept null there.
    kCommonClassGradient = 102,
    kCommonClassGradientColorKey = 103,
    kCommonClassGradientAlphaKey = 104,
    kCommonClassProceduralPropertyDescription = 105,
    kCommonClassAnimatorStateInfo = 106,
    kCommonClassAnimatorTransitionInfo = 107,
    kCommonClassAnimationInfo = 108,
    kCommonClassSingleArray = 109,
    kCommonClassSkeletonBone = 110,
    kCommonClassHumanBone = 111,
    kCommonClassUIVertex = 112,
    kCommonClassUICharInfo = 113,
    kCommonClassUILineInfo = 114,
    kCommonClassGameCenterPlatform = 115,
    kCommonClassGcScoreData = 116,
    kCommonClassGcAchievementData = 117,
    kCommonClassGcAchievementDescriptionData = 118,
    kCommonClassGcUserProfileData = 119,
    kCommonClassWebCamDevice = 120,
    kCommonClassDisplay = 121,
    kCommonMethodDisplay_RecreateDisplayList = 122,
    kCommonMethodDisplay_FireDisplaysUpdated = 123,
    kCommonClassADBannerView = 124,
    kCommonClassADInterstitialAd = 125,
    kCommonMethodADBannerView_FireBannerWasClicked = 126,
    kCommonMethodADBannerView_FireBannerWasLoaded = 127,
    kCommonMethodADInterstitialAd_FireInterstitialWasLoaded = 128,
    // One more than the last slot, 128, because it sizes the array. A new constant at 129 has to
    // raise this to 130, or its accessor would read past the end.
    kCommonScriptingClassCount = 129,
};

struct CommonScriptingClasses
{
    // A class (ScriptingClassPtr) or a method record (ScriptingMethodRecord*) per index;
    // entries 100 and 101 stay empty.
    void* entries[kCommonScriptingClassCount] = {};

    // Neither the cast nor the index is checked: pass a kCommonClass constant.
    // Class(kCommonMethodIEnumerator_MoveNext) would hand out slot 74, a method record, as if it
    // were a class.
    ScriptingClassPtr Class(CommonScriptingClassIndex index) const
    {
        return static_cast<ScriptingClassPtr>(entries[index]);
    }
    ScriptingMethodRecord* Method(CommonScriptingClassIndex index) const
    {
        return static_cast<ScriptingMethodRecord*>(entries[index]);
    }
    void Clear()
    {
        // The loop variable is a reference to the slot; a plain pointer copy would leave the table
        // unchanged. Only the pointers are dropped, nothing they point to is freed.
        for (void*& entry : entries)
            entry = nullptr;
    }
};

// How an entry is looked up and what a miss logs.
enum CommonScriptingLookup
{
    kCommonLookupRequiredClass,
    kCommonLookupOptionalClass,
    kCommonLookupEngineImageClass,
    kCommonLookupAnyAssemblyClass,
    // This kind and the optional one below are the two that the search by method name accepts. A
    // further kind for methods would have to be added to that search too.
    kCommonLookupRequiredMethod,
    kCommonLookupOptionalMethod,
    kCommonLookupEnum,
    kCommonLookupSingleArray,
};

struct CommonScriptingClassDescription
{
    // Stored explicitly because list position and slot differ after the gap: the description at
    // position 100 belongs to slot 102.
    CommonScriptingClassIndex index;
    const char* nameSpace;
    const char* className;
    // Compared as a C string together with className for the method lookups, so both must be
    // non-null in those descriptions.
    const char* methodName;
    CommonScriptingLookup lookup;
};

// Every filled entry in table order (127 of them).
extern const CommonScriptingClassDescription kCommonScriptingClassDescriptions[];
// The array is declared without a size, so other source files cannot work out its length and must
// loop up to this count.
extern const int kCommonScriptingClassDescriptionCount;

// The table of the scripting manager while one exists, else null.
const CommonScriptingClasses* GetCommonScriptingClasses();
void SetCommonScriptingClasses(const CommonScriptingClasses* table);
