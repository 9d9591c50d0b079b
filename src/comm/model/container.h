#pragma once
// Loading the data container: inflate it, keep the blocks the game needs, hand the fonts on.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <stdexcept>

namespace quorvel {

// What stays resident after loading, plus the four font blocks until the fonts are installed.
struct ContainerData {
    QByteArray ImageBlock;       // exactly the 148367-byte image block
    QStringList LevelChars;      // six lines, one per HSK level
    QStringList CharMeanings;    // line k-1: meaning of character number k
    QStringList CharPinyin;      // line k-1: pinyin of character number k, syllables split by blanks
    QStringList VoiceIndex;      // "syllable,offset" per clip, then a closing line
    QByteArray VoiceClips;       // exactly the 3226179-byte clip block
    // Each font block without its zero padding (its length follows from the font's table directory).
    std::array<QByteArray, 4> FontBlocks;
};

// Raised for every way a container can fail to load; what() is the text shown to the player.
class ContainerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and inflates the container at `path`. Throws ContainerError with the player's message for
// a missing or unreadable file (names the file in double quotes and adds the system's reason),
// damaged compressed data (zlib's text, e.g. "data error") and a wrong inflated length.
ContainerData LoadContainer(const QString& path);

// The same, from the compressed bytes already in memory (`name` only for messages).
ContainerData LoadContainerFromBytes(const QByteArray& compressed, const QString& name);

}  // namespace quorvel
