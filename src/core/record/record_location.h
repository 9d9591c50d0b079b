#pragma once
// Where "Record.qvl" lives. One rule for the game and for `--inspect-record`:
//  - a game whose data container lies beside the program (a build tree, an unpacked folder) keeps
//    its record there too, even when that folder has turned read-only: the record with the
//    player's progress is read where it is, and the window offers to move it if it cannot be
//    written there;
//  - an installed game, whose container lies elsewhere (/usr/share/games/quorvel), and a game in
//    a folder it cannot write that holds no record yet, keep it in the player's data folder:
//    "quorvel" in $XDG_DATA_HOME when that is an absolute path, else in ~/.local/share.
//    A record moved from beside the game to the data folder stays there (see RecordMovedFrom).
//    A record with progress found where an earlier, uninstalled run kept it (beside the program,
//    or in the folder the game was started from) is offered for takeover while the data folder
//    holds none.
#include <QString>

namespace quorvel {

inline constexpr char kRecordFileName[] = "Record.qvl";

struct RecordPlace {
    QString path;        // the record the game reads and writes
    QString userFolder;  // the player's data folder, where a record that cannot stay is offered a place
    QString takeOver;    // a record elsewhere to offer when `path` does not exist yet (empty: none)
    bool installed = false;
};

// `programFolder`: the folder of the program file; `gameFolder`: the folder its data container
// was found in; `startFolder`: the working folder the game was started from.
RecordPlace ChooseRecordPlace(const QString& programFolder, const QString& gameFolder, const QString& startFolder,
                              const QString& xdgDataHome, const QString& home);
// The same with the environment's data home, home and working folder.
RecordPlace RecordPlaceFor(const QString& programFolder, const QString& gameFolder);

// "quorvel" in the player's data folder.
QString UserRecordFolder(const QString& xdgDataHome, const QString& home);

// A record that could not be written beside the game and was moved to the data folder is read
// there from then on: the data folder keeps a note of where it came from.
inline constexpr char kMovedFromFileName[] = "Record.moved-from.txt";
// The record the note names (its canonical path), empty when there is no note.
QString RecordMovedFrom(const QString& userFolder);
bool NoteRecordMovedFrom(const QString& userFolder, const QString& recordPath);

}  // namespace quorvel
