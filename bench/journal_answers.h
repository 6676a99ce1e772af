#pragma once

// The answers the journal benchmarks keep: a spread of findings, right about
// two times in three, a few repeats, some drawn charts, over `days` days
// before `nowMs`, in time order.

#include "journal/journal.h"

#include <QDateTime>

namespace bench {

inline journal::Answer answer(qint64 timeMs, int seq) {
    static const int lines[] = {1, 3, 8, 13, 45, 49, 53, 93, 122, 165};
    journal::Answer a;
    a.timeMs = timeMs;
    a.run = QStringLiteral("bench-%1").arg(seq / 200); // a run of 200 answers
    a.seq = seq;
    a.mode = seq % 11 ? QStringLiteral("free") : QStringLiteral("review");
    a.question = lines[seq % 10];
    a.offered = {a.question, 5, 150, 35};
    a.rightSlot = 1;
    a.checkedSlot = seq % 3 ? 1 : 2;
    a.finding = a.question;
    a.chosen = seq % 3 ? a.question : 45;
    a.right = seq % 3 != 0;
    a.seconds = 10 + seq % 50;
    a.first = seq % 7 != 0;
    if (seq % 13 == 0) {
        a.question = 0;
        a.level = QStringLiteral("normal");
        a.seed = 0x9E3779B97F4A7C15ull * quint64(seq);
    }
    return a;
}

// A journal file at `path` holding `n` answers spread over `days` days.
inline journal::Status fillJournal(const QString& path, int n, int days = 60) {
    journal::Journal j;
    if (const journal::Opened o = j.useFile(path); !o.status)
        return o.status;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 span = qint64(days) * 24 * 60 * 60 * 1000;
    std::vector<journal::Answer> batch;
    for (int i = 1; i <= n; ++i) {
        batch.push_back(answer(now - span + span * i / n, i));
        if (batch.size() == 100'000 || i == n) {
            if (journal::Status s = j.record(batch); !s)
                return s;
            batch.clear();
        }
    }
    return {};
}

} // namespace bench
