/*
 * Decides which record file the game uses. Apart from the moved-from note, it only looks at paths
 * and file metadata through stat, lstat and access, and reads no record. ChooseRecordPlace keeps
 * the record beside the program when the data container lies there, and otherwise uses the
 * player's data folder, naming an older record to take over. The note written by
 * NoteRecordMovedFrom and read by RecordMovedFrom sends a record moved out of the game folder to
 * the data folder on later runs.
 */
#include "core/record/record_location.h"

#include "core/record/record_storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

namespace {

// Anything at all under that name, a dangling link or a pipe included.
bool Occupied(const QString& path)
{
    struct stat info {};
    // lstat does not follow links, so a dangling link still counts as occupied.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool IsRegularFile(const QString& path)
{
    struct stat info {};
    // stat follows links, so a link to a regular file counts as one.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Writable(const QString& folder)
{
    // access tests the write permission of the real user.
    return QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

QString Canonical(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist; the cleaned absolute path lets
    // missing files still be compared.
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

QString RecordIn(const QString& folder)
{
    return QDir::cleanPath(folder + QLatin1Char('/') + QLatin1String(kRecordFileName));
}

}  // namespace

QString UserRecordFolder(const QString& xdgDataHome, const QString& home)
{
    // A relative or empty XDG_DATA_HOME is ignored, as the XDG base directory rules require.
    const QString dataHome = QDir::isAbsolutePath(xdgDataHome) ? xdgDataHome : home + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/quorvel"));
}

RecordPlace ChooseRecordPlace(const QString& programFolder, const QString& gameFolder, const QString& startFolder,
                              const QString& xdgDataHome, const QString& home)
{
    RecordPlace place;
    place.userFolder = UserRecordFolder(xdgDataHome, home);
    const QString beside = RecordIn(gameFolder);
    const bool containerBesideProgram = !gameFolder.isEmpty() && Canonical(programFolder) == Canonical(gameFolder);
    // A record that is there is read where it is, writable or not: the player's progress is in it.
    // Unless it could not be written here and the player moved it to the data folder: from then on
    // the progress is there, and the one left here is older (or gone).
    if (containerBesideProgram && (Occupied(beside) || Writable(gameFolder))) {
        const QString moved = RecordIn(place.userFolder);
        // The move counts only when the data folder holds a different file and the note names
        // exactly this beside record.
        const bool movedAway = Occupied(moved) && Canonical(moved) != Canonical(beside) &&
                               RecordMovedFrom(place.userFolder) == Canonical(beside);
        place.path = movedAway ? moved : beside;
        return place;
    }
    place.installed = true;
    place.path = RecordIn(place.userFolder);
    if (Occupied(place.path))
        return place;
    // The record beside the program is tried first, then the start folder; the first regular file
    // other than the data folder's record is offered.
    for (const QString& candidate : {beside, startFolder.isEmpty() ? QString() : RecordIn(startFolder)})
        if (!candidate.isEmpty() && IsRegularFile(candidate) && Canonical(candidate) != Canonical(place.path)) {
            place.takeOver = candidate;
            break;
        }
    return place;
}

QString RecordMovedFrom(const QString& userFolder)
{
    QFile note(QDir(userFolder).filePath(QLatin1String(kMovedFromFileName)));
    struct stat info {};
    // The note must be a regular file of at most 8192 bytes.
    if (::stat(QFile::encodeName(note.fileName()).constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > 8192 || !note.open(QIODevice::ReadOnly))
        return {};
    const QString recorded = QString::fromUtf8(note.readAll()).trimmed();
    // The path is canonicalised so it compares equal to Canonical(beside) in ChooseRecordPlace.
    return recorded.isEmpty() ? QString() : Canonical(recorded);
}

bool NoteRecordMovedFrom(const QString& userFolder, const QString& recordPath)
{
    const QString note = QDir(userFolder).filePath(QLatin1String(kMovedFromFileName));
    return SaveRecordBytes(note, (Canonical(recordPath) + QLatin1Char('\n')).toUtf8()).outcome == SaveResult::Saved;
}

RecordPlace RecordPlaceFor(const QString& programFolder, const QString& gameFolder)
{
    return ChooseRecordPlace(programFolder, gameFolder, QDir::currentPath(), qEnvironmentVariable("XDG_DATA_HOME"),
                             QDir::homePath());
}

}  // namespace quorvel
