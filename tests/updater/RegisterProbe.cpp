// A library with the registration entry that the updater calls: it adds a
// line to the file that QUIB_REGISTER_PROBE names and answers the number in
// QUIB_REGISTER_RESULT (0 when unset).
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int DllRegisterServer()
{
    if (const char* path = std::getenv("QUIB_REGISTER_PROBE")) {
        if (FILE* file = std::fopen(path, "a")) {
            std::fputs("registered\n", file);
            std::fclose(file);
        }
    }
    const char* result = std::getenv("QUIB_REGISTER_RESULT");
    return result ? std::atoi(result) : 0;
}
