#pragma once

// Answers for the class tests, varied by their number so that every kind of
// field travels: nothing checked, drawn charts with seeds past 2^63, repeats,
// answers after a разбор.

#include "journal/answer.h"

namespace classtest {

inline journal::Answer classAnswer(const QString& run, int seq, qint64 timeMs = 1765700000000) {
    journal::Answer a;
    a.timeMs = timeMs + seq * 1000LL;
    a.run = run;
    a.seq = seq;
    a.mode = seq % 2 ? QStringLiteral("free") : QStringLiteral("review");
    a.question = 1 + seq % 175;
    a.offered = {a.question, 5, 150, 35};
    a.rightSlot = 1 + seq % 4;
    a.finding = a.question;
    if (seq % 5 == 0) { // nothing checked
        a.checkedSlot = 0;
        a.chosen = -1;
    } else {
        a.checkedSlot = 1 + (seq / 3) % 4;
        a.chosen = a.checkedSlot == a.rightSlot ? a.finding : 35;
    }
    a.right = a.checkedSlot == a.rightSlot;
    a.seconds = seq % 300 + 0.25;
    a.first = seq % 4 != 0;
    a.afterExplanation = seq % 3 == 0;
    if (seq % 7 == 0) { // a drawn chart
        a.question = 0;
        a.mode = QStringLiteral("new");
        a.level = QStringLiteral("hard");
        a.seed = 0xF000000000000000ULL + quint64(seq);
    }
    return a;
}

} // namespace classtest
