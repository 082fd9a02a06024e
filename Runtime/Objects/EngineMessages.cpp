/*
 * Defines the message records, whose constructors link them into the global list during static
 * initialisation. Within one source file that runs from top to bottom, so the order of the
 * definitions is the order of the list, and moving a line moves the message. Each record states
 * its name, the kind of datum it carries, its option bits and, for some, a managed type name. A
 * new record also needs its declaration and a higher count in the header.
 */
#include "Runtime/Objects/EngineMessages.h"

// Class-ID parameter kinds name the class the datum belongs to.
namespace
{
// These values lie below kFirstValueParameterKind (100000), which is what marks them as class IDs
// and not as plain values.
constexpr int kGameObjectKind = 1, kComponentKind = 2, kMeshKind = 43, kRigidbody2DKind = 50,
              kCollider2DKind = 53, kColliderKind = 56;
}

// The trigger messages carry the collider object itself, kind 56.
EngineMessage kOnTriggerEnter("OnTriggerEnter", kColliderKind, kMessageSendToScripts);
EngineMessage kOnTriggerExit("OnTriggerExit", kColliderKind, kMessageSendToScripts);
EngineMessage kOnTriggerStay("OnTriggerStay", kColliderKind, kMessageSendToScripts);
// The collision messages carry a record, kind 100004, so their datum must not be treated as an
// object.
EngineMessage kOnCollisionEnter("OnCollisionEnter", kCollisionParameter, kMessageSendToScripts);
EngineMessage kOnCollisionExit("OnCollisionExit", kCollisionParameter, kMessageSendToScripts);
EngineMessage kOnCollisionStay("OnCollisionStay", kCollisionParameter, kMessageSendToScripts);
EngineMessage kOnCollisionEnter2D("OnCollisionEnter2D", kCollision2DParameter, kMessageSendToScripts);
EngineMessage kOnCollisionExit2D("OnCollisionExit2D", kCollision2DParameter, kMessageSendToScripts);
EngineMessage kOnCollisionStay2D("OnCollisionStay2D", kCollision2DParameter, kMessageSendToScripts);
// The 2D trigger messages name class 53, so a 3D collider is not a fitting datum for them.
EngineMessage kOnTriggerEnter2D("OnTriggerEnter2D", kCollider2DKind, kMessageSendToScripts);
EngineMessage kOnTriggerExit2D("OnTriggerExit2D", kCollider2DKind, kMessageSendToScripts);
EngineMessage kOnTriggerStay2D("OnTriggerStay2D", kCollider2DKind, kMessageSendToScripts);
EngineMessage kOnJointBreak("OnJointBreak", kFloatParameter, kMessageSendToScripts);
// With options 0, HasOption(kMessageSendToScripts) is false: the message is not marked for
// scripts, though it still carries an int.
EngineMessage kOnTransformChanged("OnTransformChanged", kIntParameter, 0);
EngineMessage kOnParticleCollision("OnParticleCollision", kGameObjectKind, kMessageSendToScripts);
EngineMessage kOnDidModifyMeshValidity("OnDidModifyMeshValidity", kNoParameter, 0);
// Unlike the neighbouring mesh messages, this one carries an object, of class 43.
EngineMessage kOnDidModifyMeshDelete("OnDidModifyMeshDelete", kMeshKind, 0);
EngineMessage kOnDidModifyMeshBounds("OnDidModifyMeshBounds", kNoParameter, 0);
EngineMessage kOnDidModifyMesh("OnDidModifyMesh", kNoParameter, 0);
EngineMessage kOnLayersChanged("OnLayersChanged", kNoParameter, 0);
// The one record here marked as not dispatched. It is still linked into the list like the others,
// so code that walks the list has to test the option.
EngineMessage kOnDestroyedComponent("OnDestroyedComponent", kNoParameter, kMessageNotDispatched);
EngineMessage kOnDidAddComponent("OnDidAddComponent", kComponentKind, 0);
EngineMessage kOnBecameVisible("OnBecameVisible", kNoParameter, kMessageSendToScripts);
EngineMessage kOnBecameInvisible("OnBecameInvisible", kNoParameter, kMessageSendToScripts);
// The options combine to 0x1 | 0x4 = 0x5: marked for scripts, but not for disabled receivers.
EngineMessage kOnWillRenderObject("OnWillRenderObject", kNoParameter,
                                  kMessageSendToScripts | kMessageDontSendToDisabled);
EngineMessage kOnPreCull("OnPreCull", kNoParameter, kMessageSendToScripts | kMessageDontSendToDisabled);
EngineMessage kOnPostRender("OnPostRender", kNoParameter, kMessageSendToScripts | kMessageDontSendToDisabled);
EngineMessage kOnPreRender("OnPreRender", kNoParameter, kMessageSendToScripts | kMessageDontSendToDisabled);
EngineMessage kOnControllerColliderHit("OnControllerColliderHit", kControllerHitParameter,
                                       kMessageSendToScripts);
EngineMessage kOnAnimatorMove("OnAnimatorMove", kNoParameter,
                              kMessageSendToScripts | kMessageDontSendToDisabled);
// Kept apart from kOnAnimatorMove because a record has a single parameter kind: that one has no
// datum and goes to scripts, this one carries a record and does not.
EngineMessage kOnAnimatorMoveBuiltin("OnAnimatorMoveBuiltin", kAnimatorMoveBuiltinParameter, 0);
EngineMessage kOnAnimatorIK("OnAnimatorIK", kIntParameter,
                            kMessageSendToScripts | kMessageDontSendToDisabled);
EngineMessage kForceRecreateCollider("ForceRecreateCollider", kNoParameter, 0);
EngineMessage kRecreateRigidBodyDependencies2D("RecreateRigidBodyDependencies2D", kRigidbody2DKind, 0);
// The datum travels as an int, while the last argument names the type the managed side declares
// for it. Records without that argument leave the name null.
EngineMessage kOnServerInitialized("OnServerInitialized", kIntParameter, kMessageSendToScripts,
                                   "NetworkPlayer");
EngineMessage kOnPlayerConnected("OnPlayerConnected", kIntParameter, kMessageSendToScripts, "NetworkPlayer");
EngineMessage kOnConnectedToServer("OnConnectedToServer", kNoParameter, kMessageSendToScripts);
EngineMessage kOnPlayerDisconnected("OnPlayerDisconnected", kIntParameter, kMessageSendToScripts,
                                    "NetworkPlayer");
EngineMessage kOnDisconnectedFromServer("OnDisconnectedFromServer", kIntParameter, kMessageSendToScripts,
                                        "NetworkDisconnection");
EngineMessage kOnFailedToConnect("OnFailedToConnect", kIntParameter, kMessageSendToScripts,
                                 "NetworkConnectionError");
EngineMessage kOnFailedToConnectToMasterServer("OnFailedToConnectToMasterServer", kIntParameter,
                                               kMessageSendToScripts, "NetworkConnectionError");
EngineMessage kOnDisconnectedFromMasterServer("OnDisconnectedFromMasterServer", kIntParameter,
                                              kMessageSendToScripts, "NetworkDisconnection");
EngineMessage kOnMasterServerEvent("OnMasterServerEvent", kIntParameter, kMessageSendToScripts,
                                   "MasterServerEvent");
// A plain int with no managed type name, unlike the network messages above.
EngineMessage kOnLevelWasLoaded("OnLevelWasLoaded", kIntParameter, kMessageSendToScripts);
// Pause and focus each carry a bool, so one message serves both directions of the change.
EngineMessage kOnApplicationPause("OnApplicationPause", kBoolParameter, kMessageSendToScripts);
EngineMessage kOnApplicationFocus("OnApplicationFocus", kBoolParameter, kMessageSendToScripts);
EngineMessage kOnApplicationQuit("OnApplicationQuit", kNoParameter, kMessageSendToScripts);
// Another int with a managed type name, here one for a set of flags.
EngineMessage kOnTerrainChanged("OnTerrainChanged", kIntParameter, kMessageSendToScripts,
                                "TerrainChangedFlags");
EngineMessage kSetLightmapIndex("SetLightmapIndex", kIntParameter, kMessageSendToScripts);
EngineMessage kShiftLightmapIndex("ShiftLightmapIndex", kIntParameter, kMessageSendToScripts);
EngineMessage kOnDidModifyAnimatorController("OnDidModifyAnimatorController", kNoParameter, 0);
EngineMessage kOnDidModifyMotion("OnDidModifyMotion", kNoParameter, 0);
// The disabled-receiver option stands alone here (0x4), so the message is not marked for scripts.
EngineMessage kOnDidVelocityChange("OnDidVelocityChange", kVelocityChangeParameter,
                                   kMessageDontSendToDisabled);
EngineMessage kOnDidModifyAvatar("OnDidModifyAvatar", kNoParameter, 0);
EngineMessage kOnRectTransformRemoved("OnRectTransformRemoved", kNoParameter, kMessageSendToScripts);
EngineMessage kOnRectTransformDimensionsChange("OnRectTransformDimensionsChange", kNoParameter,
                                               kMessageSendToScripts);
