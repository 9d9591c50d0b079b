#include "core/game/game_options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quorvel {

namespace {
const QString kAskBeforeDiscard = QStringLiteral("AskBeforeNewGame");
}  // namespace

QString GameOptionsPath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Options.ini")); }

GameOptions ParseGameOptions(const QString& text)
{
    GameOptions options;
    for (const QString& line : text.split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString name = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed().toLower();
        if (name == kAskBeforeDiscard && (value == u"0" || value == u"1"))
            options.askBeforeDiscard = value == u"1";
    }
    return options;
}

QString GameOptionsText(const GameOptions& options)
{
    return kAskBeforeDiscard + QStringLiteral("=%1\n").arg(options.askBeforeDiscard ? 1 : 0);
}

GameOptions ReadGameOptions(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseGameOptions(QString::fromUtf8(file.read(4096)));
}

bool WriteGameOptions(const QString& path, const GameOptions& options)
{
    // An installed game's record folder appears with the first save, which may be this one.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(GameOptionsText(options).toUtf8());
    return file.commit();
}

}  // namespace quorvel
