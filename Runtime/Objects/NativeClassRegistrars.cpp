#include "Runtime/Objects/NativeClassRegistrars.h"

#include <cstdio>

namespace
{
struct RegistrarEntry
{
    int classID;
    NativeClassRegistrar registrar;
    bool isPlaceholder;
};

constexpr int kMaxRegistrars = 512;

struct RegistrarList
{
    RegistrarEntry entries[kMaxRegistrars] = {};
    int count = 0;
};

constinit RegistrarList s_Registrars;
} // namespace

bool AddNativeClassRegistrar(int classID, NativeClassRegistrar registrar, bool isPlaceholder)
{
    if (!registrar)
        return false;
    for (int i = 0; i < s_Registrars.count; ++i)
        if (s_Registrars.entries[i].registrar == registrar)
            return true;
    if (s_Registrars.count >= kMaxRegistrars)
    {
        // Possibly before main: the log may not be up yet.
        fputs("AddNativeClassRegistrar: the list of native class registrars is full\n", stderr);
        return false;
    }
    s_Registrars.entries[s_Registrars.count++] = RegistrarEntry{classID, registrar, isPlaceholder};
    return true;
}

void CallNativeClassRegistrars()
{
    for (int i = 0; i < s_Registrars.count; ++i)
    {
        const RegistrarEntry& entry = s_Registrars.entries[i];
        if (entry.isPlaceholder)
        {
            bool replaced = false;
            for (int j = 0; j < s_Registrars.count && !replaced; ++j)
                replaced = !s_Registrars.entries[j].isPlaceholder &&
                           s_Registrars.entries[j].classID == entry.classID;
            if (replaced)
                continue;
        }
        entry.registrar();
    }
}

int GetNativeClassRegistrarCount()
{
    return s_Registrars.count;
}
