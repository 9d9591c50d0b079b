/*
 * Reads and writes the player's game options as a small UTF-8 text of name=value lines.
 * ReadGameOptions opens the file without blocking, checks that it is a regular file within the
 * size limit, reads it and hands the text to ParseGameOptions. WriteGameOptions renders the
 * options with GameOptionsText and saves them through the record's own save routine. Parsing
 * starts from the defaults, so whatever it skips keeps its default value.
 */
#include "core/game/game_options.h"

#include "core/record/record_storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

namespace {
const QString kAskBeforeDiscard = QStringLiteral("AskBeforeNewGame");
const QString kToneColours = QStringLiteral("ToneColours");
const QString kPairs = QStringLiteral("Pairs");
const QString kReview = QStringLiteral("Review");
const QString kSameCharacter = QStringLiteral("samecharacter");
const QString kCharacterAndPinyin = QStringLiteral("characterandpinyin");

// A few lines; anything much larger is no options file.
constexpr qint64 kLargestOptionsFile = 64 * 1024;

// Only a literal 0 or 1 counts as a flag; a value such as "true" or "yes" leaves the default.
bool IsFlag(const QString& value) { return value == u"0" || value == u"1"; }
}  // namespace

QString GameOptionsPath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Options.ini")); }

GameOptions ParseGameOptions(const QString& text)
{
    GameOptions options;
    // Each line is looked at alone, so when a name appears twice the later line wins; lines
    // without '=' are skipped.
    for (const QString& line : text.split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString name = line.left(equals).trimmed();
        // Only the value is lowercased, so names must match exactly, while "CharacterAndPinyin" as
        // GameOptionsText writes it still matches the lowercase key.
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

GameOptions ReadGameOptions(const QString& path, QString* problem)
{
    // Every refusal yields the defaults; the reason, prefixed with the native path, reaches the
    // caller only when it passed a problem string.
    const auto refuse = [&](const QString& why) {
        if (problem)
            *problem = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
        return GameOptions{};
    };
    // Opened without waiting, so that a pipe under the name cannot hold the start; only a regular
    // file of a size such a file can have is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A missing file is the normal first start: it gives the defaults with no problem reported,
    // while any other open failure is reported.
    if (fd < 0)
        return errno == ENOENT ? GameOptions{} : refuse(qt_error_string(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse(QStringLiteral("it is not a regular file"));
    }
    if (info.st_size > kLargestOptionsFile) {
        ::close(fd);
        return refuse(QStringLiteral("it is %1 bytes long, far more than options take").arg(qint64(info.st_size)));
    }
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    // Reads until the size fstat gave. An interrupted read is retried, while an error or early end
    // stops the loop and the bytes are cut to what arrived, so a file that shrank meanwhile is
    // parsed as far as it was read.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    return ParseGameOptions(QString::fromUtf8(bytes));
}

bool WriteGameOptions(const QString& path, const GameOptions& options)
{
    // The record's own way: a new file renamed over the old, created 0600 in a folder made 0700
    // (an installed game's record folder appears with the first save, which may be this one).
    return SaveRecordBytes(path, GameOptionsText(options).toUtf8()).outcome == SaveResult::Saved;
}

}  // namespace quorvel
