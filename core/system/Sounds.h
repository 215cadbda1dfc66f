#pragma once

#include <QString>
#include <functional>

// The sounds of the edition's sound library, played without waiting. A
// missing sound is silent, never an error.
namespace Sounds {

// The resource prefix of the library, empty when the edition has none.
void SetLibrary(const QString& prefix);
void Play(const QString& name);

// Tests hear the names here; an empty player puts the real one back.
void SetPlayer(std::function<void(const QString& name)> player);

} // namespace Sounds
