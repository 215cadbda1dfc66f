#pragma once

#include <QString>
#include <functional>

// The sounds of the edition's sound library, played without waiting. A
// missing sound, or a machine without a working audio output, is silent,
// never an error.
namespace Sounds {

enum class SoundSet
{
    Korean,
    English
};

// The English set on the foreign-language editions, the Korean set on every other.
SoundSet SetForSite(int site);
// Resource folder of a set.
QString Library(SoundSet set);

// The resource folder that Play reads, empty when the edition has none.
void SetLibrary(const QString& prefix);
// Resource path of a sound in the library; empty when it has no such sound.
QString Find(const QString& name);
void Play(const QString& name);
// The stone sound of every board: the quieter one while a voice-lecture room
// is open. The caller checks the member's stone-sound choice.
void PlayStone(bool voiceLectureOpen);

// Tests hear the names here; an empty player puts the real one back.
void SetPlayer(std::function<void(const QString& name)> player);

} // namespace Sounds
