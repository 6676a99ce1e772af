/*
 * Reads the pattern source into checked findings and supplies the arithmetic that compares their
 * keys with each other and with a chart's readings. readPatterns parses a line, holds it to its
 * own words and strengths, then compares it with the findings accepted before it; the first
 * failure throws SourceError. Once all lines are in, it sorts the set and maps the findings list
 * onto it. Two scales run through the code: classes from -2 to 2 keep the strength of a deviation,
 * signs from -1 to 1 drop it.
 */
#include "chart/pattern.h"

#include "chart/findings_source.h"
#include "chart/layout.h"
#include "chart/source_error.h"
#include "chart/source_file.h"
#include "language/language.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// The result is a 0-based index into kChartRows, so "KI" gives 7. The comparison is exact, and
// callers must test for -1 before indexing with it.
int rowOfCode(const QString& code) {
    for (int i = 0; i < kRows; ++i)
        if (code == QLatin1String(kChartRows[static_cast<std::size_t>(i)].code))
            return i;
    return -1;
}

// Used in error messages: "LU+ KI--@R" comes out as "LU 1/1, KI 0/-2", left before right, with
// rows that do not deviate left out.
QString describe(const Cells& cells) {
    QStringList parts;
    for (int i = 0; i < kRows; ++i)
        if (cells[cellOf(i, 0)] || cells[cellOf(i, 1)])
            parts << QStringLiteral("%1 %2/%3")
                         .arg(QLatin1String(kChartRows[static_cast<std::size_t>(i)].code))
                         .arg(cells[cellOf(i, 0)])
                         .arg(cells[cellOf(i, 1)]);
    return parts.join(QStringLiteral(", "));
}

// "LU+ KI--@R *-": deviations, later ones overriding earlier ones.
Cells parseDeviations(const QString& field, const QString& path, int lineNo) {
    static const QRegularExpression token(
        QStringLiteral("^([A-Z]{2}|\\*)(\\+\\+|--|\\+|-)(@[LR])?$"));
    Cells cells{};
    // A lone dash means no deviations. An empty field gives the same zero cells, because skipping
    // empty parts leaves no token to parse.
    if (field.trimmed() == QLatin1String("-"))
        return cells;
    for (const QString& t : field.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto m = token.match(t);
        if (!m.hasMatch())
            throw SourceError(path, lineNo, QStringLiteral("bad deviation \"%1\"").arg(t));
        const QString sign = m.captured(2);
        // The class is strength times direction: "--" gives 2 * -1 = -2 and "+" gives 1 * 1 = 1.
        const int cls = (sign.size() == 2 ? 2 : 1) * (sign[0] == QLatin1Char('+') ? 1 : -1);
        const QString side = m.captured(3);
        // Each side is switched off only by the opposite mark, so a token with no mark sets both
        // sides.
        const bool left = side != QLatin1String("@R");
        const bool right = side != QLatin1String("@L");
        int first = 0, last = kRows - 1;
        if (m.captured(1) != QLatin1String("*")) {
            first = last = rowOfCode(m.captured(1));
            if (first < 0)
                throw SourceError(path, lineNo,
                                  QStringLiteral("unknown meridian \"%1\"").arg(m.captured(1)));
        }
        // In "*- KI--@R" the star first sets every cell to -1, then the right cell of KI becomes
        // -2 while its left stays -1. Written the other way round, the star would overwrite KI. A
        // token can change a cell's class but cannot set it back to 0.
        for (int r = first; r <= last; ++r) {
            if (left)
                cells[cellOf(r, 0)] = cls;
            if (right)
                cells[cellOf(r, 1)] = cls;
        }
    }
    return cells;
}

std::optional<Course> parseCourse(const QString& s) {
    if (s == QLatin1String("mild"))
        return Course::Mild;
    if (s == QLatin1String("strong"))
        return Course::Strong;
    if (s == QLatin1String("either"))
        return Course::Either;
    return std::nullopt;
}

// "none", "must" or "may:CODE", CODE the region row.
std::optional<SplitRule> parseSplit(const QString& s, int* regionRow) {
    *regionRow = -1;
    if (s == QLatin1String("none"))
        return SplitRule::None;
    if (s == QLatin1String("must"))
        return SplitRule::Must;
    if (s.startsWith(QLatin1String("may:"))) {
        *regionRow = rowOfCode(s.mid(4));
        // An unknown code leaves the row at -1 and falls through to nullopt, so the caller reports
        // a bad split instead of storing May without a region row.
        if (*regionRow >= 0)
            return SplitRule::May;
    }
    return std::nullopt;
}

// "CODE: clause | CODE: clause", one for each supporting row.
std::array<QString, kCells / 2> parseWhy(const QString& field, const QString& path, int lineNo) {
    std::array<QString, kCells / 2> why{};
    if (field.trimmed() == QLatin1String("-"))
        return why;
    for (const QString& part : field.split(QLatin1Char('|'))) {
        // Only the first colon separates, so a clause may hold further colons, but not a "|". A
        // trailing "|" leaves an empty part, which has no colon and is refused.
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        const int row = colon < 0 ? -1 : rowOfCode(part.left(colon).trimmed());
        const QString clause = colon < 0 ? QString() : part.mid(colon + 1).trimmed();
        if (row < 0 || clause.isEmpty())
            throw SourceError(
                path, lineNo,
                QStringLiteral("bad supporting reason \"%1\": CODE: clause").arg(part.trimmed()));
        // An empty string can stand for "not set yet" here because empty clauses have been refused
        // above.
        if (!why[static_cast<std::size_t>(row)].isEmpty())
            throw SourceError(path, lineNo,
                              QStringLiteral("two reasons for supporting row %1")
                                  .arg(part.left(colon).trimmed()));
        why[static_cast<std::size_t>(row)] = clause;
    }
    return why;
}

// One group key: a finding belongs to exactly one group.
QString parseGroup(const QString& field, const QString& path, int lineNo) {
    static const QRegularExpression key(QStringLiteral("^[a-z][a-z-]*$"));
    // Splitting on commas and semicolons as well as spaces makes "a, b" count as two groups, which
    // gets the clearer message below, rather than one malformed key.
    const QStringList keys =
        field.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts);
    if (keys.isEmpty() || keys == QStringList{QStringLiteral("-")})
        throw SourceError(path, lineNo, QStringLiteral("a finding needs its group"));
    if (keys.size() > 1)
        throw SourceError(path, lineNo,
                          QStringLiteral("a finding belongs to one group, not %1 (%2)")
                              .arg(keys.size())
                              .arg(keys.join(QStringLiteral(", "))));
    if (!key.match(keys.front()).hasMatch())
        throw SourceError(path, lineNo,
                          QStringLiteral("group \"%1\" is no key (small Latin letters and "
                                         "hyphens)")
                              .arg(keys.front()));
    return keys.front();
}

bool matches(const QString& text, const char* pattern) {
    // Without the Unicode option, \b does not treat Cyrillic letters as word characters, so a
    // pattern such as "\bриск" would miss the word after a space. The match may lie anywhere in
    // the text, so the patterns can be bare word stems.
    const QRegularExpression re(QString::fromUtf8(pattern),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::UseUnicodePropertiesOption);
    return re.match(text).hasMatch();
}

// Holds one finding's line to the rules its own words and strengths set.
void checkFinding(const FindingPattern& f, const QString& path, int lineNo) {
    // When the words name no course the test is skipped and any course passes here; the strengths
    // checked further down still limit it.
    if (const auto words = courseByWords(f.text); words && *words != f.course)
        throw SourceError(path, lineNo,
                          QStringLiteral("the text \"%1\" asks for course %2, not %3")
                              .arg(f.text, courseName(*words), courseName(f.course)));
    const SplitRule words = splitByWords(f.text);
    // Must and None bind the source exactly. May only rules out None, so a finding that names a
    // body region can still be entered as Must.
    if ((words == SplitRule::Must && f.split != SplitRule::Must) ||
        (words == SplitRule::None && f.split != SplitRule::None) ||
        (words == SplitRule::May && f.split == SplitRule::None))
        throw SourceError(path, lineNo,
                          QStringLiteral("the text \"%1\" asks for split rule %2, not %3")
                              .arg(f.text, splitName(words), splitName(f.split)));

    bool strong = false, keyStrong = false, oneSided = false;
    int keySides = 0; // bit 0 the left, bit 1 the right: the sides of one-sided key rows
    // This needs a pass of its own before the main loop, because a supporting row may come earlier
    // than the key row that sets the side. Key rows one-sided on the left give 1, on the right 2;
    // with both kinds the value is 3, which equals neither side, so a one-sided supporting row is
    // then refused.
    for (int r = 0; r < kRows; ++r) {
        const int kl = f.key[cellOf(r, 0)], kr = f.key[cellOf(r, 1)];
        if ((kl != 0) != (kr != 0))
            keySides |= kl ? 1 : 2;
    }
    for (int r = 0; r < kRows; ++r) {
        const int kl = f.key[cellOf(r, 0)], kr = f.key[cellOf(r, 1)];
        const int sl = f.supporting[cellOf(r, 0)], sr = f.supporting[cellOf(r, 1)];
        const QString code = QLatin1String(kChartRows[static_cast<std::size_t>(r)].code);
        if ((kl || kr) && (sl || sr))
            throw SourceError(path, lineNo,
                              QStringLiteral("row %1 is both key and supporting").arg(code));
        // A supporting row deviates on both sides alike, or, for a finding that
        // names a side, on that side alone.
        const bool oneSidedSupport = (sl != 0) != (sr != 0);
        // Both sides must agree in strength as well as direction, so 1/2 fails like 1/-1. For a
        // Must finding whose key is one-sided on the left only, keySides is 1: a supporting row on
        // the left alone passes, one on the right alone compares 1 with 2 and throws.
        if ((sl && sr && sl != sr) ||
            (oneSidedSupport && (f.split != SplitRule::Must || keySides != (sl ? 1 : 2))))
            throw SourceError(path, lineNo,
                              QStringLiteral("supporting row %1 must deviate alike on both sides, "
                                             "or on the side the finding names")
                                  .arg(code));
        // Both halves are yes or no: is the row supporting, and does it have a reason. Any
        // mismatch throws, and the message tells which of the two is missing.
        if ((sl || sr) != !f.supportingWhy[static_cast<std::size_t>(r)].isEmpty())
            throw SourceError(path, lineNo,
                              (sl || sr ? QStringLiteral("supporting row %1 has no reason")
                                        : QStringLiteral("a reason for %1, which is no "
                                                         "supporting row"))
                                  .arg(code));
        // A key row may deviate in opposite directions on its two sides, as in 1/-1, but 2/-1 is
        // refused for its unequal strengths.
        if ((kl != 0) != (kr != 0))
            oneSided = true;
        else if (kl && kr && std::abs(kl) != std::abs(kr))
            throw SourceError(
                path, lineNo,
                QStringLiteral("key row %1 mixes strengths on its two sides").arg(code));
        keyStrong = keyStrong || std::abs(kl) == 2 || std::abs(kr) == 2;
        strong = strong || std::abs(sl) == 2 || std::abs(sr) == 2;
    }
    // The two flags are kept apart through the loop for this test, which can only be made once
    // every key row has been seen.
    if (strong && !keyStrong)
        throw SourceError(path, lineNo,
                          QStringLiteral("a strong supporting row under a key with no strong "
                                         "row: the key carries the strongest signal"));
    strong = strong || keyStrong;
    // splitRow must be tested before it is used as an index, since it is -1 when no region row was
    // given.
    if (f.split == SplitRule::May && (f.splitRow < 0 || f.supporting[cellOf(f.splitRow, 0)] == 0 ||
                                      f.supporting[cellOf(f.splitRow, 1)] == 0))
        throw SourceError(path, lineNo,
                          QStringLiteral("the region row of a finding that may split must be "
                                         "a supporting row on both sides"));
    if (f.course == Course::Mild && strong)
        throw SourceError(path, lineNo, QStringLiteral("a mild finding has a strong deviation"));
    if (f.course == Course::Strong && !keyStrong)
        throw SourceError(path, lineNo,
                          QStringLiteral("a strong finding needs a strong key deviation"));
    // This test and the next tie the split rule to the key: None has no one-sided key row, Must
    // has at least one, and May is free to have either.
    if (oneSided && f.split == SplitRule::None)
        throw SourceError(path, lineNo,
                          QStringLiteral("a one-sided key row makes a split, which this "
                                         "finding may not show"));
    if (!oneSided && f.split == SplitRule::Must)
        throw SourceError(path, lineNo,
                          QStringLiteral("this finding must show a split: give it a one-sided "
                                         "key row"));
}

// The English words stand for the Russian ones: a reason, and one clause for
// each supporting row the Russian gives one, none of them left in Russian.
void checkEnglish(const FindingPattern& f, const QString& path, int lineNo) {
    if (f.english.reason.isEmpty() || f.english.reason == QLatin1String("-"))
        throw SourceError(path, lineNo, QStringLiteral("a pattern needs its English reason"));
    QStringList english{f.english.text, f.english.reason};
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        // Only the presence of a reason is compared, row by row; whether the two clauses say the
        // same is left to the writer of the source.
        if (f.supportingWhy[i].isEmpty() != f.english.supportingWhy[i].isEmpty())
            throw SourceError(path, lineNo,
                              QStringLiteral("supporting row %1 has a reason in one language only")
                                  .arg(QLatin1String(kChartRows[i].code)));
        english << f.english.supportingWhy[i];
    }
    for (const QString& text : english)
        if (hasCyrillic(text))
            throw SourceError(
                path, lineNo,
                QStringLiteral("the English \"%1\" holds Cyrillic letters").arg(text));
}

} // namespace

QString shownText(const FindingPattern& f) {
    return language::current() == language::Language::English && !f.english.text.isEmpty()
               ? f.english.text
               : f.text;
}

// Needs no fallback like the one in shownText: checkEnglish refuses a pattern whose English reason
// is empty. For the same reason shownWhy is empty in one language exactly when it is empty in the
// other, for patterns that came through readPatterns.
QString shownReason(const FindingPattern& f) {
    return language::current() == language::Language::English ? f.english.reason : f.reason;
}

QString shownWhy(const FindingPattern& f, int row0) {
    const auto i = static_cast<std::size_t>(row0);
    return language::current() == language::Language::English ? f.english.supportingWhy[i]
                                                              : f.supportingWhy[i];
}

PatternSet readPatterns(const QString& path, const QStringList& findings,
                        const QStringList& englishFindings) {
    PatternSet set;
    QHash<QString, int> indexOfText;
    QHash<QString, int> lineOfText;
    for (const auto& [lineNo, raw] : readSourceLines(path)) {
        const QStringList fields = raw.split(QLatin1Char('\t'));
        if (fields.size() != 10)
            throw SourceError(path, lineNo,
                              QStringLiteral("expected line, course, split, key, supporting, "
                                             "reason, supporting reasons, group, English reason "
                                             "and English supporting reasons, separated by tabs"));
        bool ok = false;
        const int k = fields[0].trimmed().toInt(&ok);
        // The first field is a 0-based index into findings, so the last one allowed is size - 1.
        if (!ok || k < 0 || k >= findings.size())
            throw SourceError(path, lineNo,
                              QStringLiteral("no finding at line \"%1\"").arg(fields[0]));
        const QString& text = findings[k];
        // Patterns are unique by text, not by index. If findings holds A, B, A, a source line for
        // index 2 covers both copies of A, and another for index 0 is refused.
        if (indexOfText.contains(text))
            throw SourceError(path, lineNo,
                              QStringLiteral("finding of line %1 already has a pattern (line %2)")
                                  .arg(k)
                                  .arg(lineOfText[text]));
        FindingPattern f;
        f.line = static_cast<int>(findings.indexOf(text));
        f.text = text;
        const auto course = parseCourse(fields[1].trimmed());
        const auto split = parseSplit(fields[2].trimmed(), &f.splitRow);
        if (!course)
            throw SourceError(
                path, lineNo,
                QStringLiteral("course \"%1\" is not mild, strong or either").arg(fields[1]));
        if (!split)
            throw SourceError(
                path, lineNo,
                QStringLiteral("split \"%1\" is not none, may:CODE or must").arg(fields[2]));
        f.course = *course;
        f.split = *split;
        f.key = parseDeviations(fields[3], path, lineNo);
        f.supporting = parseDeviations(fields[4], path, lineNo);
        f.reason = fields[5].trimmed();
        f.supportingWhy = parseWhy(fields[6], path, lineNo);
        f.group = parseGroup(fields[7], path, lineNo);
        // The English text is taken at the index the source names, not at the first occurrence. A
        // shorter English list leaves it empty, and shownText then falls back to the Russian.
        if (k < englishFindings.size())
            f.english.text = englishFindings[k];
        f.english.reason = fields[8].trimmed();
        f.english.supportingWhy = parseWhy(fields[9], path, lineNo);
        checkEnglish(f, path, lineNo);
        if (f.key == Cells{})
            throw SourceError(path, lineNo, QStringLiteral("a pattern needs a key deviation"));
        if (f.reason.isEmpty())
            throw SourceError(path, lineNo, QStringLiteral("a pattern needs its reason"));
        checkFinding(f, path, lineNo);
        // With checkFinding this ties a strong key cell to Course::Strong both ways: Strong needs
        // one, Mild forbids it, and Either is refused here.
        if (f.course == Course::Either &&
            std::any_of(f.key.begin(), f.key.end(), [](int k) { return std::abs(k) == 2; }))
            throw SourceError(path, lineNo,
                              QStringLiteral("a strong key cell shows on every chart: the course "
                                             "is strong, not either"));
        // The distance is taken on signs, so "LU+" and "LU++" lie at 0 and cannot both be keys.
        // "LU+" and "LU+ KI-@L" lie at 1 and are refused too; "LU+" and "LU+ KI-" lie at 2 and
        // pass. Comparing each new finding with those already accepted covers every pair once.
        for (const FindingPattern& other : set.findings)
            if (distance(signsOf(other.key), signsOf(f.key)) < 2)
                throw SourceError(path, lineNo,
                                  QStringLiteral("key %1 lies less than 2 from the key of "
                                                 "\"%2\" (%3)")
                                      .arg(describe(f.key), other.text, describe(other.key)));
        // one defensible answer: no supporting dot completes a key the other's key does not hold
        for (const FindingPattern& other : set.findings)
            for (const auto& [a, b] :
                 {std::pair<const FindingPattern*, const FindingPattern*>{&f, &other},
                  std::pair<const FindingPattern*, const FindingPattern*>{&other, &f}})
                if (!keyHolds(*a, *b) && supportingMayComplete(*a, *b))
                    throw SourceError(path, lineNo,
                                      QStringLiteral("the supporting rows of \"%1\" may complete "
                                                     "the key of \"%2\", which its key does not "
                                                     "hold")
                                          .arg(a->text, b->text));
        // The index is a placeholder, as the sort below would make a real one stale. Until then
        // only the presence of the text matters, for the duplicate test above.
        indexOfText.insert(text, -1);
        lineOfText.insert(text, lineNo);
        set.findings.push_back(f);
    }

    std::sort(set.findings.begin(), set.findings.end(),
              [](const FindingPattern& a, const FindingPattern& b) { return a.line < b.line; });
    // Must run after the sort, so that the stored numbers are final positions in set.findings.
    for (std::size_t i = 0; i < set.findings.size(); ++i)
        indexOfText[set.findings[i].text] = static_cast<int>(i);
    for (qsizetype k = 0; k < findings.size(); ++k) {
        const auto it = indexOfText.constFind(findings[k]);
        if (it == indexOfText.constEnd())
            throw SourceError(path, 0,
                              QStringLiteral("no pattern for the finding of line %1: \"%2\"")
                                  .arg(k)
                                  .arg(findings[k]));
        set.ofChart.push_back(*it);
    }
    return set;
}

std::optional<Course> courseByWords(const QString& text) {
    // A flare wins over a chronic course: "chronic ... in a flare" is acute.
    if (matches(text, "\\bостр|в стадии обострения|\\bприступ"))
        return Course::Strong;
    // "вне обострения" reaches this test because "остр" lies inside the word there, where the \b
    // of the acute pattern does not match, so it reads as mild.
    if (matches(text, "хронич|склонн|тенденц|\\bриск|ремисс|компенсац|вне обострения|"
                      "межприступ|остаточн|\\bсниж|пониженн|гипофункц"))
        return Course::Mild;
    return std::nullopt;
}

SplitRule splitByWords(const QString& text) {
    // The side is tested before the region, since a text naming both, such as "плечо справа", must
    // show a split.
    if (matches(text, "справа|слева|правосторон|левосторон|(левой|правой) половин"))
        return SplitRule::Must;
    // Body regions; the throat, the nose and the inner organs are not regions here.
    if (matches(text, "\\bше[йи]|шейн|надплеч|плеч|поясни|колен|кистей|\\bстоп|голов|"
                      "межреберн|\\bребер|седалищ|позвоноч"))
        return SplitRule::May;
    return SplitRule::None;
}

// Counts cells, not rows, so a row deviating on both sides counts twice, and strength plays no
// part. Up is tested first and wins if both counts reach the threshold.
int generalDirection(const FindingPattern& f) {
    int up = 0, down = 0;
    for (int c : f.key) {
        up += c > 0;
        down += c < 0;
    }
    return up >= kGeneralCount ? 1 : down >= kGeneralCount ? -1 : 0;
}

int classOf(double reading) {
    const double d = reading - 100;
    const double a = std::abs(d);
    // A deviation exactly on a border takes the stronger class: kMildBorder below 100 gives -1,
    // kStrongBorder above gives 2.
    const int magnitude = a < kMildBorder ? 0 : a < kStrongBorder ? 1 : 2;
    return d < 0 ? -magnitude : magnitude;
}

Signs signsOf(const Cells& classes) {
    Signs s{};
    for (int c = 0; c < kCells; ++c)
        s[c] = (classes[c] > 0) - (classes[c] < 0);
    return s;
}

// Readings go through classOf first, so a small deviation inside the corridor counts as 0 and does
// not take the sign of its difference from 100.
Signs signsOf(const std::array<double, kCells>& readings) {
    Cells classes{};
    for (int c = 0; c < kCells; ++c)
        classes[c] = classOf(readings[c]);
    return signsOf(classes);
}

int distance(const Signs& a, const Signs& b) {
    int n = 0;
    // A deviation against a quiet cell adds 1, and opposite deviations add 2.
    for (int c = 0; c < kCells; ++c)
        n += std::abs(a[c] - b[c]);
    return n;
}

namespace {

// The quiet side of a one-sided key row: the split the finding asks for.
bool quietSide(const FindingPattern& f, int c) {
    // Flipping the lowest bit reaches the other side of the row, 6 to 7 and 7 to 6. This needs the
    // two cells of a row to sit next to each other with the left one even.
    return f.key[c] == 0 && f.key[c ^ 1] != 0;
}

} // namespace

// Strength must match exactly. For the key "KI--@R" the right cell must read as class -2 and the
// left as 0; rows outside the key are not looked at.
bool keyShown(const FindingPattern& f, const std::array<double, kCells>& readings) {
    for (int c = 0; c < kCells; ++c)
        if ((f.key[c] != 0 || quietSide(f, c)) && classOf(readings[c]) != f.key[c])
            return false;
    return true;
}

// Not symmetric: the key "LU+ KI+" holds "LU+", but not the reverse. Classes are compared, so
// "LU++" does not hold "LU+".
bool keyHolds(const FindingPattern& big, const FindingPattern& small) {
    for (int c = 0; c < kCells; ++c)
        if ((small.key[c] != 0 || quietSide(small, c)) && big.key[c] != small.key[c])
            return false;
    return true;
}

// Tells whether own's key and supporting rows together could show all of other's key. With own key
// "LU+" and supporting "KI+", the key "LU+ KI+" can be completed: LU matches by key, KI by
// support. The two keys lie 2 apart, so the distance rule lets them pass, and it is this test that
// makes readPatterns refuse the pair.
bool supportingMayComplete(const FindingPattern& own, const FindingPattern& other) {
    const bool keyStrong =
        std::any_of(own.key.begin(), own.key.end(), [](int k) { return std::abs(k) == 2; });
    for (int c = 0; c < kCells; ++c) {
        const int k = other.key[c], s = own.supporting[c];
        // For own supporting "+" against "++" in the other key, the cell counts as alike only if
        // own is not mild and has a strong key cell. Opposite directions are never alike.
        if (k != 0) {
            // a supporting cell may show stronger or weaker where the course allows
            const bool alike =
                s == k || (s != 0 && (s > 0) == (k > 0) && own.course != Course::Mild &&
                           (keyStrong || std::abs(s) == 2));
            // The cell is met by an equal class in own's key, or by an alike supporting cell where
            // own's key is quiet. A different class in own's key settles the matter, whatever the
            // supporting cells hold.
            if (own.key[c] != k && (own.key[c] != 0 || !alike))
                return false;
        } else if (quietSide(other, c) && own.key[c] != 0) {
            // Only a deviation in own's key rules out a cell that must stay quiet; a supporting
            // one there does not count against the match.
            return false;
        }
    }
    return true;
}

QString courseName(Course course) {
    switch (course) {
    case Course::Mild:
        return QStringLiteral("mild");
    case Course::Strong:
        return QStringLiteral("strong");
    case Course::Either:
        break;
    }
    return QStringLiteral("either");
}

// The region row is left out, so "may" here is for messages and is not a form parseSplit accepts,
// unlike courseName, whose words parseCourse reads back.
QString splitName(SplitRule split) {
    switch (split) {
    case SplitRule::None:
        return QStringLiteral("none");
    case SplitRule::May:
        return QStringLiteral("may");
    case SplitRule::Must:
        break;
    }
    return QStringLiteral("must");
}

} // namespace chart
