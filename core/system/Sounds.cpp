#include "system/Sounds.h"

#include <QCoreApplication>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace Sounds {

namespace {

QString library;
std::function<void(const QString&)> player;

void playFromLibrary(const QString& name)
{
    if (library.isEmpty())
        return;
    const QString path = library + QLatin1Char('/') + name + QStringLiteral(".wav");
    if (!QFile::exists(path))
        return;
    auto* effect = new QSoundEffect(QCoreApplication::instance());
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    effect->setSource(QUrl(QStringLiteral("qrc") + path));
    effect->play();
}

} // namespace

void SetLibrary(const QString& prefix)
{
    library = prefix;
}

void Play(const QString& name)
{
    if (player)
        player(name);
    else
        playFromLibrary(name);
}

void SetPlayer(std::function<void(const QString& name)> p)
{
    player = std::move(p);
}

} // namespace Sounds
