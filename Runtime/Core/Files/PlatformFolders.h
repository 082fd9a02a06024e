#pragma once

#include <string>
#include <string_view>

// The platform's folders. On this platform they come from settings the player sets from its
// command line before any other thread starts: the application bundle (the folder that holds
// "Data") and the user's home, under which the documents, library and caches folders lie.
// A relative setting is taken against the working directory at the time it is set.
void SetApplicationBundlePath(std::string_view path);
void SetUserHomePath(std::string_view path);

const std::string& GetApplicationBundlePath();
// <home>/Documents, or an empty string while no home is set.
std::string GetDocumentsDirectory();
// <home>/Library, or an empty string while no home is set.
std::string GetLibraryDirectory();
// <home>/Library/Caches, or an empty string while no home is set.
std::string GetCachesDirectory();
