/*
 * Gives senders and receivers the shared message records to refer to by address. The objects live
 * in one source file, and a copy made from one of them is a separate object outside the global
 * list.
 */
#pragma once

#include "Runtime/Objects/EngineMessage.h"

// The engine messages, in declaration order (which is also the order of the global list).
extern EngineMessage kOnTriggerEnter;
extern EngineMessage kOnTriggerExit;
extern EngineMessage kOnTriggerStay;
extern EngineMessage kOnCollisionEnter;
extern EngineMessage kOnCollisionExit;
extern EngineMessage kOnCollisionStay;
// The 2D collision messages use kind 100007 where the 3D ones use 100004, so a handler can't serve
// both with the same datum.
extern EngineMessage kOnCollisionEnter2D;
extern EngineMessage kOnCollisionExit2D;
extern EngineMessage kOnCollisionStay2D;
extern EngineMessage kOnTriggerEnter2D;
extern EngineMessage kOnTriggerExit2D;
extern EngineMessage kOnTriggerStay2D;
extern EngineMessage kOnJointBreak;
extern EngineMessage kOnTransformChanged;
extern EngineMessage kOnParticleCollision;
extern EngineMessage kOnDidModifyMeshValidity;
extern EngineMessage kOnDidModifyMeshDelete;
extern EngineMessage kOnDidModifyMeshBounds;
extern EngineMessage kOnDidModifyMesh;
extern EngineMessage kOnLayersChanged;
// Left out of dispatch, so its `id` stays -1 and must not be used as a table index.
extern EngineMessage kOnDestroyedComponent;
extern EngineMessage kOnDidAddComponent;
extern EngineMessage kOnBecameVisible;
extern EngineMessage kOnBecameInvisible;
extern EngineMessage kOnWillRenderObject;
extern EngineMessage kOnPreCull;
extern EngineMessage kOnPostRender;
extern EngineMessage kOnPreRender;
extern EngineMessage kOnControllerColliderHit;
extern EngineMessage kOnAnimatorMove;
// Not interchangeable with kOnAnimatorMove: this one expects a datum.
extern EngineMessage kOnAnimatorMoveBuiltin;
extern EngineMessage kOnAnimatorIK;
extern EngineMessage kForceRecreateCollider;
extern EngineMessage kRecreateRigidBodyDependencies2D;
// The int sent with this message stands for a managed type named in its definition.
extern EngineMessage kOnServerInitialized;
extern EngineMessage kOnPlayerConnected;
extern EngineMessage kOnConnectedToServer;
extern EngineMessage kOnPlayerDisconnected;
extern EngineMessage kOnDisconnectedFromServer;
extern EngineMessage kOnFailedToConnect;
extern EngineMessage kOnFailedToConnectToMasterServer;
extern EngineMessage kOnDisconnectedFromMasterServer;
extern EngineMessage kOnMasterServerEvent;
extern EngineMessage kOnLevelWasLoaded;
extern EngineMessage kOnApplicationPause;
extern EngineMessage kOnApplicationFocus;
extern EngineMessage kOnApplicationQuit;
extern EngineMessage kOnTerrainChanged;
extern EngineMessage kSetLightmapIndex;
extern EngineMessage kShiftLightmapIndex;
extern EngineMessage kOnDidModifyAnimatorController;
extern EngineMessage kOnDidModifyMotion;
extern EngineMessage kOnDidVelocityChange;
extern EngineMessage kOnDidModifyAvatar;
extern EngineMessage kOnRectTransformRemoved;
// Last in the list. A record added after it raises the count below by one, to 57.
extern EngineMessage kOnRectTransformDimensionsChange;

// Number of records above.
constexpr int kEngineMessageRecordCount = 56;
