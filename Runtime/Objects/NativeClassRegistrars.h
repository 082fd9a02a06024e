#pragma once

// The list of native class registrars that start-up runs (RegisterNativeClasses). Each
// subsystem adds the registrars of its classes, usually from a static constructor through
// VORNA_IMPLEMENT_OBJECT_CLASS (ClassDeclaration.h). The list lives in constant-initialised
// storage, so adding works from any static constructor in any order; nothing runs until
// CallNativeClassRegistrars.
//
// A placeholder registrar stands in for a class another subsystem has not built yet (same class
// ID and base, its own C++ type); it is skipped when a real registrar for that class ID is in
// the list.

typedef void (*NativeClassRegistrar)();

// The same registrar added twice is kept once. False (nothing stored) when the list is full.
bool AddNativeClassRegistrar(int classID, NativeClassRegistrar registrar, bool isPlaceholder = false);

// Runs the registrars in the order added: every real one, and each placeholder without a real
// registrar for its class ID. A registrar only records its class's callbacks
// (RegisterClassCallbacks); InitializeClassRegistry builds the registry afterwards.
void CallNativeClassRegistrars();

int GetNativeClassRegistrarCount();
