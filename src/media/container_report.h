#pragma once
// What `--inspect-container` prints: a player who builds a container of their own checks it here.
#include <QString>

class QTextStream;

namespace quorvel {

// Loads the container at `path` with the game's loader and prints one item a line to `out`.
// Returns the exit status: 0, or 1 after the game's own message on `err`.
int InspectContainer(const QString& path, QTextStream& out, QTextStream& err);

}  // namespace quorvel
