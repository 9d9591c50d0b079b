#include "core/content/voice_index.h"

namespace quorvel {
namespace {

// The decimal number after the first comma of an index line; nothing for anything but digits.
std::optional<std::int64_t> OffsetOf(const QString& line)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    const QStringView digits = QStringView(line).mid(comma + 1);
    // More digits than any clip block could need would only overflow.
    if (digits.isEmpty() || digits.size() > 15)
        return std::nullopt;
    std::int64_t value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

}  // namespace

std::optional<ClipRange> FindVoiceClip(const QStringList& voiceIndex, const QString& syllable)
{
    // The comma belongs to the key, so "hao" never takes the line of "hao3", and the key must
    // stand at the very start, so "ao" never takes the line of "hao".
    const QString key = syllable + QLatin1Char(',');
    for (qsizetype i = 0; i < voiceIndex.size(); ++i) {
        if (!voiceIndex[i].startsWith(key))
            continue;
        if (i + 1 >= voiceIndex.size())
            return std::nullopt;  // no closing line: the clip's end is unknown
        const auto start = OffsetOf(voiceIndex[i]);
        const auto end = OffsetOf(voiceIndex[i + 1]);
        if (!start || !end || *end < *start)
            return std::nullopt;
        return ClipRange{*start, *end};
    }
    return std::nullopt;
}

TakenSyllable TakeSyllable(QString& pending)
{
    const qsizetype blank = pending.indexOf(QLatin1Char(' '));
    TakenSyllable taken;
    if (blank < 0) {
        taken.syllable = pending;
        taken.last = true;
        pending.clear();
    } else {
        taken.syllable = pending.left(blank);
        pending.remove(0, blank + 1);
    }
    return taken;
}

QStringList SpokenSyllables(QString text)
{
    QStringList syllables;
    while (!text.isEmpty())
        syllables << TakeSyllable(text).syllable;
    return syllables;
}

}  // namespace quorvel
