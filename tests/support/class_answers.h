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
    // charts that are their finding's lowest line, offered with three other
    // findings as the quiz offers them: the server checks that they agree
    static const int kFirstOfRun[] = {1,   2,   3,   6,   8,   10,  12,  13,  18,  22,  28,  44,
                                      45,  46,  47,  49,  51,  52,  53,  57,  58,  60,  62,  63,
                                      65,  67,  69,  71,  73,  85,  87,  89,  92,  93,  94,  96,
                                      102, 109, 110, 111, 113, 114, 118, 122, 130, 132, 133, 135,
                                      136, 138, 140, 144, 146, 148, 150, 152, 160, 164};
    constexpr int kRuns = sizeof kFirstOfRun / sizeof kFirstOfRun[0];
    a.question = kFirstOfRun[seq % kRuns];
    a.rightSlot = 1 + seq % 4;
    for (int slot = 1; slot <= 4; ++slot)
        a.offered.push_back(slot == a.rightSlot ? a.question
                                                : kFirstOfRun[(seq + 7 * slot) % kRuns]);
    a.finding = a.question;
    if (seq % 5 == 0) { // nothing checked
        a.checkedSlot = 0;
        a.chosen = -1;
    } else {
        a.checkedSlot = 1 + (seq / 3) % 4;
        a.chosen = a.offered[static_cast<std::size_t>(a.checkedSlot - 1)];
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
