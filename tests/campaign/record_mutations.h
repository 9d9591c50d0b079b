#pragma once
// Mutated record files for the fault campaign, the same for the same seed and case number: byte
// flips, cut and grown files, length fields at their edges, and records that pass every range
// check with dates, counts, counters, flags and texts a damaged or hand-made file may hold.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace quorvel::test {

struct MutatedRecord {
    QString kind;
    QByteArray bytes;
};

class MutationSource {
public:
    MutationSource(QStringList levelChars, QDateTime now, quint32 seed);
    MutatedRecord Make(int caseNumber) const;

private:
    QByteArray Base(int which) const;

    QStringList levelChars_;
    QDateTime now_;
    quint32 seed_;
};

}  // namespace quorvel::test
