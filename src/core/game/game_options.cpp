#include "core/game/game_options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quorvel {

namespace {
const QString kAskBeforeDiscard = QStringLiteral("AskBeforeNewGame");
const QString kToneColours = QStringLiteral("ToneColours");
const QString kPairs = QStringLiteral("Pairs");
const QString kReview = QStringLiteral("Review");
const QString kSameCharacter = QStringLiteral("samecharacter");
const QString kCharacterAndPinyin = QStringLiteral("characterandpinyin");

bool IsFlag(const QString& value) { return value == u"0" || value == u"1"; }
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
        if (name == kAskBeforeDiscard && IsFlag(value))
            options.askBeforeDiscard = value == u"1";
        else if (name == kToneColours && IsFlag(value))
            options.toneColours = value == u"1";
        else if (name == kReview && IsFlag(value))
            options.review = value == u"1";
        else if (name == kPairs && (value == kSameCharacter || value == kCharacterAndPinyin))
            options.pairs = value == kCharacterAndPinyin ? PairRule::CharacterAndPinyin : PairRule::SameCharacter;
    }
    return options;
}

QString GameOptionsText(const GameOptions& options)
{
    const bool withPinyin = options.pairs == PairRule::CharacterAndPinyin;
    return kAskBeforeDiscard + QStringLiteral("=%1\n").arg(options.askBeforeDiscard ? 1 : 0) + kToneColours +
           QStringLiteral("=%1\n").arg(options.toneColours ? 1 : 0) + kPairs +
           QStringLiteral("=%1\n").arg(withPinyin ? QStringLiteral("CharacterAndPinyin") : QStringLiteral("SameCharacter")) +
           kReview + QStringLiteral("=%1\n").arg(options.review ? 1 : 0);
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
