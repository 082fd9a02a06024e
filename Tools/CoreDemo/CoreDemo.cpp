#include <cstdio>

// A small tour of the core runtime until the player exists.
int main()
{
    std::printf("vorna-demo: core runtime\n");
    return 0;
}
