#include "system/Sounds.h"

#include "Sites.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

static void InitSoundResources()
{
    Q_INIT_RESOURCE(sounds);
}

namespace Sounds {

namespace {

QString library;
std::function<void(const QString&)> player;
// One effect per sound, kept so that a sound heard again is not decoded again.
QHash<QString, QPointer<QSoundEffect>> effects;

void playFromLibrary(const QString& name)
{
    const QString path = Find(name);
    if (path.isEmpty() || !QCoreApplication::instance())
        return;
    // Without an output an effect would warn at every play.
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return;
    QPointer<QSoundEffect>& effect = effects[path];
    if (!effect) {
        effect = new QSoundEffect(output, QCoreApplication::instance());
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
    } else if (effect->audioDevice() != output) {
        effect->setAudioDevice(output);
    }
    effect->stop();
    effect->play();
}

} // namespace

SoundSet SetForSite(int site)
{
    return IsForeignEdition(site) ? SoundSet::English : SoundSet::Korean;
}

QString Library(SoundSet)
{
    static const bool registered = (InitSoundResources(), true);
    Q_UNUSED(registered);
    // Our tones carry no language, so both sets are the same files.
    return QStringLiteral(":/wave/tone");
}

void SetLibrary(const QString& prefix)
{
    library = prefix;
}

QString Find(const QString& name)
{
    if (library.isEmpty() || name.isEmpty())
        return QString();
    const QString path = library + QLatin1Char('/') + name + QStringLiteral(".wav");
    return QFile::exists(path) ? path : QString();
}

void Play(const QString& name)
{
    if (player)
        player(name);
    else
        playFromLibrary(name);
}

void PlayStone(bool voiceLectureOpen)
{
    Play(voiceLectureOpen ? QStringLiteral("wavstonesmall") : QStringLiteral("wavstone"));
}

void SetPlayer(std::function<void(const QString& name)> p)
{
    player = std::move(p);
}

} // namespace Sounds
