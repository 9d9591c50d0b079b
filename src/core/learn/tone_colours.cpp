#include "core/learn/tone_colours.h"

namespace quorvel {

namespace {

// The mark a letter carries, looked up through its canonical decomposition (ǖ is ü and a macron).
Tone ToneOfMark(char16_t mark)
{
    switch (mark) {
    case 0x0304: return 1;  // macron: ā
    case 0x0301: return 2;  // acute: á
    case 0x030C: return 3;  // caron: ǎ
    case 0x0300: return 4;  // grave: à
    default: return 0;
    }
}

Tone ToneOfChar(QChar c)
{
    if (c.isMark())
        return ToneOfMark(c.unicode());
    const QString parts = c.decomposition();
    return parts.isEmpty() ? 0 : ToneOfMark(parts.back().unicode());
}

// Latin letters and marks only: a character in the text (a "Traditional" hint) stays uncoloured.
bool InSyllable(QChar c) { return (c.isLetter() && c.unicode() < 0x0250) || c.isMark(); }

QString Hex(ToneRgb colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(colour.red, 2, 16, QLatin1Char('0'))
        .arg(colour.green, 2, 16, QLatin1Char('0'))
        .arg(colour.blue, 2, 16, QLatin1Char('0'));
}

}  // namespace

Tone ToneOfSyllable(const QString& syllable)
{
    for (QChar c : syllable) {
        const Tone tone = ToneOfChar(c);
        if (tone != 0)
            return tone;
    }
    return 0;
}

ToneRgb ToneColour(Tone tone, bool darkGround)
{
    // Index 0 is the neutral tone. Each pair keeps its hue; the light-ground one is darkened until
    // it reaches 4.5:1 on white, the dark-ground one lightened until it does on the dark plate.
    static constexpr ToneRgb kOnLight[] = {{100, 100, 100}, {200, 0, 0}, {178, 80, 0}, {0, 130, 30}, {0, 0, 220}};
    static constexpr ToneRgb kOnDark[] = {{180, 180, 180}, {255, 90, 90}, {255, 165, 0}, {80, 220, 80}, {110, 160, 255}};
    const std::size_t index = tone >= 1 && tone <= 4 ? static_cast<std::size_t>(tone) : 0;
    return darkGround ? kOnDark[index] : kOnLight[index];
}

ToneRgb ToneGround(bool darkGround) { return darkGround ? ToneRgb{32, 32, 32} : ToneRgb{250, 250, 250}; }

QVector<ToneRun> ToneRuns(const QString& pinyin)
{
    QVector<ToneRun> runs;
    qsizetype i = 0;
    while (i < pinyin.size()) {
        const bool syllable = InSyllable(pinyin.at(i));
        qsizetype end = i + 1;
        while (end < pinyin.size() && InSyllable(pinyin.at(end)) == syllable)
            ++end;
        ToneRun run;
        run.text = pinyin.mid(i, end - i);
        run.syllable = syllable;
        run.tone = syllable ? ToneOfSyllable(run.text) : 0;
        runs.append(run);
        i = end;
    }
    return runs;
}

QString ToneColouredHtml(const QString& pinyin, bool darkGround, bool colours, bool plate)
{
    if (!colours)
        return pinyin.toHtmlEscaped();
    QString html;
    for (const ToneRun& run : ToneRuns(pinyin)) {
        if (run.syllable)
            html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                        .arg(Hex(ToneColour(run.tone, darkGround)), run.text.toHtmlEscaped());
        else
            html += run.text.toHtmlEscaped();
    }
    if (plate)
        html = QStringLiteral("<span style=\"background-color:%1\">&nbsp;%2&nbsp;</span>")
                   .arg(Hex(ToneGround(darkGround)), html);
    return html;
}

}  // namespace quorvel
