#pragma once
// How a module joins the engine: one record, defined by the module's own folder
// (Runtime/<Module>/<Module>Module.cpp), that the program installs with the others from one list
// (and a test with one call):
//
//     // Runtime/Audio/AudioModule.cpp
//     void InstallAudioModule(ModuleInstaller& installer)
//     {
//         installer.Provide(&SetIAudio, &installer.Make<AudioModule>());
//     }
//     const EngineModuleRecord kAudioModuleRecord = {
//         "audio", kEngineModuleAudio, {&RegisterAudioClasses, nullptr}, &InstallAudioModule};
//
//     // a test
//     ModuleInstaller installer;
//     installer.Install(kAudioModuleRecord); // put back when the installer goes
//
// The install step provides the module's seams, fills its loop hooks and makes the objects
// behind them, all through the installer, which undoes every step in reverse order.

#include "Runtime/Modules/ModuleTable.h"

class ModuleInstaller;

struct EngineModuleRecord
{
    // For traces and messages: "audio", "navigation", ...
    const char* name;
    // Its place in the engine module table, with the pair it brings there; kNotInModuleTable for a
    // module the table does not list.
    EngineModule tableEntry;
    ModuleRegistration registration;
    // Null for a module that only brings its table pair.
    void (*install)(ModuleInstaller& installer);
};
