#pragma once

#include <QPixmap>
#include <QString>

// The edition's logo, our own, drawn at run time: a black and a white stone
// on a wooden plate with the edition's word beside them (or below them on a
// plate that is not wide).
namespace LogoPicture {

// The logo of a resource name ("logo_quib" ...); null for an empty name.
QPixmap Picture(const QString& name, const QSize& size);

} // namespace LogoPicture
