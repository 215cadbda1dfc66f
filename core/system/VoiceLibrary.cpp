/*
 * Keeps one replaceable pointer to the voice library in use; Voice() falls back to a built-in
 * instance while it is null.
 */
#include "system/VoiceLibrary.h"

QString VoiceLibrary::DVGetErrorString(int code) const
{
    return QStringLiteral("Voice chat is not available (error %1).").arg(code);
}

namespace {

VoiceLibrary*& current()
{
    static VoiceLibrary* library = nullptr;
    return library;
}

} // namespace

VoiceLibrary& Voice()
{
    static VoiceLibrary builtIn;
    return current() ? *current() : builtIn;
}

void SetVoiceLibrary(VoiceLibrary* library)
{
    current() = library;
}
