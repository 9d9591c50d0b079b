/*
 * Counts the distinct characters a board yielded and builds the text of the panel shown when a
 * board empties. BoardCollection is cleared for each board and fed every removed pair. Its counts
 * and the clock's text then go into BoardEnd and BoardEndText.
 */
#include "core/game/board_end.h"

namespace quorvel {

void BoardCollection::Clear()
{
    collected_.clear();
    fresh_.clear();
}

void BoardCollection::Add(QChar character, bool wasCollected)
{
    // A character first met on this board stays new for it even when its second pair follows.
    if (!wasCollected && !collected_.contains(character))
        fresh_.insert(character);
    // The character is recorded in every case, so a later pair of it on this board adds nothing to
    // either count.
    collected_.insert(character);
}

namespace {
// Exactly one takes the singular; zero and every other count take "characters".
QString Characters(int n) { return n == 1 ? QStringLiteral("1 character") : QStringLiteral("%1 characters").arg(n); }
}  // namespace

QString BoardEndText(const BoardEnd& end, const QString& elapsedText)
{
    switch (end.kind) {
    case BoardEnd::Kind::None: return QString();
    case BoardEnd::Kind::DemoCleared:
        return QStringLiteral("The demonstration cleared this board.\nIts pairs were not collected, "
                              "and the clock has stopped.");
    case BoardEnd::Kind::Cleared: break;
    }
    // For example: "Board cleared in 03:12\n36 characters collected, 5 of them new".
    QString text = QStringLiteral("Board cleared in %1\n%2 collected").arg(elapsedText, Characters(end.collected));
    // Zero new characters is spelled out as "none" rather than printed as 0.
    if (end.fresh == 0)
        text += QStringLiteral(", none of them new");
    else
        text += QStringLiteral(", %1 of them new").arg(end.fresh);
    return text;
}

}  // namespace quorvel
