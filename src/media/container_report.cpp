/*
 * Loads a container with the game's loader and prints its layout and contents one item a line:
 * each block of the fixed layout, the character count of each HSK level, the meaning and pinyin
 * line counts, the number of voice clips and the family names read from each font block.
 */
#include "media/container_report.h"

#include "media/container.h"
#include "core/content/container_layout.h"
#include "core/content/font_names.h"

#include <QTextStream>

namespace quorvel {

int InspectContainer(const QString& path, QTextStream& out, QTextStream& err)
{
    ContainerData data;
    try {
        data = LoadContainer(path);
    } catch (const ContainerError& e) {
        err << e.what() << Qt::endl;
        return 1;
    }
    for (const container::Block& block : container::kBlocks)
        out << "block " << block.number << ": offset " << block.offset << ", size " << block.size << ", "
            << block.what << "\n";
    for (int level = 0; level < data.LevelChars.size(); ++level)
        out << "HSK" << level + 1 << ": " << data.LevelChars[level].size() << " characters\n";
    out << "meanings: " << data.CharMeanings.size() << " lines\n";
    out << "pinyin: " << data.CharPinyin.size() << " lines\n";
    // Lines whose key is no syllable (a closing line, the end of the last real clip) hold no clip.
    qsizetype clips = 0;
    for (const QString& line : data.VoiceIndex)
        clips += !line.isEmpty() && line.front().isLetter();
    out << "voice clips: " << clips << "\n";
    static const char* const roles[] = {"Font Kaiti", "SimHei", "SimCursive", "Traditional"};
    for (int i = 0; i < container::kFontCount; ++i) {
        const QStringList families = FontFamilyNames(data.FontBlocks[i]);
        out << "font " << i + 1 << " (" << roles[i] << "): "
            << (families.isEmpty() ? QStringLiteral("(no font)") : families.join(QStringLiteral(", "))) << "\n";
    }
    out.flush();
    return 0;
}

}  // namespace quorvel
