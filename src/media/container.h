#pragma once
// Loading the data container: inflate it, keep the blocks the game needs, hand the fonts on.
// Either all at once (LoadContainer) or in stages on a thread of its own (ContainerLoad), so that
// the window can be built while the later blocks are still being inflated.
#include "core/content/text_lines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace quorvel {

// What stays resident after loading, plus the four font blocks until the fonts are installed.
struct ContainerData {
    QByteArray ImageBlock;       // exactly the 148367-byte image block
    QStringList LevelChars;      // six lines, one per HSK level
    TextLines CharMeanings;      // line k-1: meaning of character number k
    TextLines CharPinyin;        // line k-1: pinyin of character number k, syllables split by blanks
    QStringList VoiceIndex;      // "syllable,offset" per clip, then a closing line
    QByteArray VoiceClips;       // exactly the 3226179-byte clip block
    // Each font block without its zero padding (its length follows from the font's table directory).
    // Empty for a block the load was told not to keep.
    std::array<QByteArray, 4> FontBlocks;
    // Whether each font block holds a font with a readable table directory, kept or not.
    std::array<bool, 4> FontFound{};
};

// Which of the four font blocks a staged load keeps; the others are only checked.
using FontsToKeep = std::array<bool, 4>;
inline constexpr FontsToKeep kKeepEveryFont{true, true, true, true};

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

// Font block `k` (0 to 3) of the container at `path` as LoadContainer gives it, the rest of the
// stream only inflated to check it: a face the start did not keep, read when the player picks it.
// Throws ContainerError with LoadContainer's messages.
QByteArray LoadFontBlock(const QString& path, int k);

// The parts of the container in the order they lie in the file. The stream can only be inflated
// front to back, so a part is complete once every part before it is.
enum class ContainerPart {
    Front,            // ImageBlock and the four lists (blocks 1 to 5, the first 376447 bytes)
    VoiceClips,       // block 6
    FontKaiti,        // FontBlocks[0], block 7
    FontSimHei,       // FontBlocks[1], block 8
    FontSimCursive,   // FontBlocks[2], block 9
    FontTraditional,  // FontBlocks[3], block 10: every block is in
    Checked,          // the stream ended at the right length and zlib's check value matched
};

class ContainerSource;

// A staged load: the container is inflated on a thread of its own while the caller waits only
// for the parts it needs now. What a part holds is final once WaitFor returned for it and may be
// read (or copied, which is cheap for Qt's shared containers) while later parts are inflated.
// Damage is only certain to be found when the whole stream has been checked: a caller that
// starts with the front must still hear the verdict from Take (or WaitFor(Checked)).
// The fonts lie last, behind the clips, so a start that needs a font gains by doing its other
// work meanwhile (the front is in after a few per cent of the time), not by leaving the clips:
//     ContainerLoad load(path);                     // a missing file throws here
//     const ContainerData& front = load.WaitFor(ContainerPart::Front);
//     ... pictures, record, controls ...
//     ContainerData data = load.Take();             // damage anywhere throws here
class ContainerLoad {
public:
    // Called once on the loading thread when the load has ended, well or not; post from it to
    // the thread that owns the window. It must not destroy the ContainerLoad.
    using FinishedCallback = std::function<void()>;

    // Opens `path` at once, so that a missing or unreadable file throws here with LoadContainer's
    // message; everything else is reported by WaitFor and Take.
    // `keep` names the font blocks whose bytes the load keeps. With a `fileBackedFolder`, the voice
    // clips and the fonts kept lie in an unnamed file on that folder's disk, mapped for the rest of
    // the process (platform::FileBackedStore), rather than on the heap: the start of the game
    // uses this, once; a load for a one-off look at the container keeps the heap. That folder also
    // keeps the inflated container for the next start (InflatedCache): a start that finds it whole
    // and made from this very file maps it and inflates nothing.
    explicit ContainerLoad(const QString& path, FinishedCallback onFinished = {},
                           FontsToKeep keep = kKeepEveryFont, QString fileBackedFolder = {});
    // From compressed bytes already in memory (`name` only for messages).
    ContainerLoad(const QByteArray& compressed, const QString& name, FinishedCallback onFinished = {},
                  FontsToKeep keep = kKeepEveryFont);
    // Stops the loading thread at its next step and waits for it.
    ~ContainerLoad();
    ContainerLoad(const ContainerLoad&) = delete;
    ContainerLoad& operator=(const ContainerLoad&) = delete;

    // Waits until `part` is complete. The fields of `part` and of every part before it are then
    // final. Throws the load's ContainerError when damage was found before `part` was complete;
    // parts completed earlier stay readable.
    const ContainerData& WaitFor(ContainerPart part);

    // Waits for the end and hands every block over, exactly what LoadContainer returns. Throws
    // the ContainerError of damage found anywhere, the length check included. Once only.
    ContainerData Take();

    // Whether the loading thread has ended (well or not), without waiting.
    bool Finished() const;

    // Sets the callback for a load started before its owner was there to hear of the end. Called
    // at once, on the caller's thread, when the load has already ended; replaces any earlier one.
    void WhenFinished(FinishedCallback onFinished);

private:
    ContainerLoad(std::unique_ptr<ContainerSource> source, FinishedCallback onFinished, FontsToKeep keep,
                  QString fileBackedFolder);
    void Run();  // the loading thread

    FinishedCallback onFinished_;
    std::unique_ptr<ContainerSource> source_;
    FontsToKeep keep_;
    QString fileBackedFolder_;
    ContainerData data_;
    std::atomic<bool> stop_ = false;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int reached_ = -1;  // the last complete part, -1 before the first
    bool finished_ = false;
    bool taken_ = false;
    std::string error_;  // why the load ended early
    std::thread worker_;
};

}  // namespace quorvel
