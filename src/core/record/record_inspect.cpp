/*
 * Turns a record file into indented JSON text assembled by hand, for reading outside the game.
 * InspectRecord loads the bytes, RecordJson runs the same two start-up reading steps on them, and
 * LevelJson and DayJson format each level with its daily entries. Results go only to the given
 * text streams.
 */
#include "core/record/record_inspect.h"

#include "core/record/ole_date.h"
#include "core/record/record_reading.h"

#include <cmath>

namespace quorvel {

namespace {

// Captions in the order of the seven setting bytes in the file.
const char* const kSettingCaptions[kSettingCount] = {"Pinyin", "Meaning", "Voice", "Font Kaiti",
                                                     "SimHei", "SimCursive", "Traditional"};

// A JSON string literal; lone surrogates are escaped so the output stays valid UTF-8.
QString JsonString(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == u'\n') {
            out += QLatin1String("\\n");
        } else if (u == u'\r') {
            out += QLatin1String("\\r");
        } else if (u == u'\t') {
            out += QLatin1String("\\t");
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (u < 0x20 || c.isSurrogate()) {
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString JsonBool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString DayJson(const DayRecord& day)
{
    // An entry with a zero count and a zero date is an unused one and becomes null; 1e-12 absorbs
    // rounding in the stored double.
    if (day.count == 0 && std::fabs(day.date) <= 1e-12)
        return QStringLiteral("null");
    const std::optional<QDateTime> when =
        std::fabs(day.date) <= 1e-12 ? std::nullopt : FromOleDate(day.date);
    return QStringLiteral("{\"count\": %1, \"date\": %2}")
        .arg(day.count)
        .arg(when ? JsonString(when->toString(Qt::ISODate)) : QStringLiteral("null"));
}

QString LevelJson(const RecordState& record, int n)
{
    QString out = QStringLiteral("    {\n      \"level\": \"HSK%1\",\n").arg(n + 1);
    out += QStringLiteral("      \"collected\": %1,\n").arg(JsonString(record.LearnedChars[n]));
    out += QStringLiteral("      \"collectedCount\": %1,\n").arg(record.LearnedChars[n].size());
    out += QStringLiteral("      \"done\": %1,\n").arg(JsonBool(record.LevelDone[n]));
    out += QStringLiteral("      \"days\": [\n");
    for (int i = 0; i < kDaysKept; ++i)
        out += QStringLiteral("        %1%2\n").arg(DayJson(record.DayStats[n][i]),
                                                    i + 1 < kDaysKept ? QStringLiteral(",") : QString());
    out += QStringLiteral("      ]\n    }");
    return out;
}

}  // namespace

bool RecordJson(const QByteArray& file, const LevelLengths& levelLengths, QString& json, QString& reason)
{
    RecordState record;
    OpenRecord open;
    const RecordCheck check = ReadRecordFront(file, levelLengths, record, open);
    if (!check.ok) {
        reason = check.reason;
        return false;
    }
    // The best time is written only when this step actually read one; otherwise it is null.
    const bool hasBestTime = ReadRecordSettings(open, record);

    json = QStringLiteral("{\n  \"levels\": [\n");
    for (int n = 0; n < kLevelCount; ++n)
        json += LevelJson(record, n) + (n + 1 < kLevelCount ? QStringLiteral(",\n") : QStringLiteral("\n"));
    json += QStringLiteral("  ],\n  \"rounds\": %1,\n  \"fulfilments\": %2,\n  \"settings\": {\n")
                .arg(record.Rounds)
                .arg(record.Fulfilments);
    for (int i = 0; i < kSettingCount; ++i)
        json += QStringLiteral("    \"%1\": %2%3\n")
                    .arg(QLatin1String(kSettingCaptions[i]), JsonBool(record.Settings[i]),
                         i + 1 < kSettingCount ? QStringLiteral(",") : QString());
    QString level = QStringLiteral("null");
    // After ReadRecordSettings at most one level is checked; none leaves "level" null.
    for (int n = 0; n < kLevelCount; ++n)
        if (record.LevelChecked[n])
            level = QStringLiteral("\"HSK%1\"").arg(n + 1);
    json += QStringLiteral("  },\n  \"level\": %1,\n  \"bestTime\": %2\n}\n")
                .arg(level, hasBestTime ? JsonString(record.BestTimeText) : QStringLiteral("null"));
    return true;
}

int InspectRecord(const QString& path, const LevelLengths& levelLengths, QTextStream& out, QTextStream& err)
{
    const RecordBytes file = ReadRecordBytes(path, MaxRecordBytes(levelLengths));
    if (file.status == RecordBytes::NoFile) {
        err << path << ": no such file" << Qt::endl;
        return 1;
    }
    // A file over the largest record size is reported as corrupt, like a failed check.
    if (file.status == RecordBytes::TooLarge) {
        err << path << ": corrupt record file: " << file.error << Qt::endl;
        return 1;
    }
    // Any other read failure prints the reader's own message, without calling the file corrupt.
    if (file.status != RecordBytes::Read) {
        err << path << ": " << file.error << Qt::endl;
        return 1;
    }
    const QByteArray& bytes = file.bytes;
    QString json;
    QString reason;
    if (!RecordJson(bytes, levelLengths, json, reason)) {
        err << path << ": corrupt record file: " << reason << Qt::endl;
        return 1;
    }
    out << json;
    out.flush();
    return 0;
}

}  // namespace quorvel
