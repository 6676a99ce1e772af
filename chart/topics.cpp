/*
 * Builds the list of drill topics from the groups source and the finding patterns. readTopics
 * starts with the topic of all findings, adds a group for each accepted line, checks findings and
 * groups against each other once the source is read, and appends the skills from skillsOf. A
 * topic's findings come from linesWhere with a different condition for each, so one finding can
 * belong to several topics. Any fault in the source ends the reading with a SourceError.
 */
#include "chart/topics.h"

#include "chart/findings_source.h"
#include "chart/layout.h"
#include "chart/source_error.h"
#include "chart/source_file.h"

#include "language/language.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>

namespace chart {

namespace {

// The names of the topics the program itself makes; translated when shown.
const char* const kAllName = QT_TRANSLATE_NOOP("Topics", "Все заключения");
const char* const kSplitsName = QT_TRANSLATE_NOOP("Topics", "Расщепления");
const char* const kStrongName = QT_TRANSLATE_NOOP("Topics", "Сильные отклонения");
const char* const kStatesName = QT_TRANSLATE_NOOP("Topics", "Широкие картины");

std::vector<int> linesWhere(const PatternSet& patterns,
                            const std::function<bool(const FindingPattern&)>& holds) {
    std::vector<int> out;
    for (const FindingPattern& f : patterns.findings)
        if (holds(f))
            out.push_back(f.line);
    // Topic promises ascending lines, whatever order the patterns come in.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

QString shownName(const Topic& topic) {
    // Group names are content and bring their English along; the other names are fixed in the
    // program and go through Qt's translations.
    if (topic.kind == TopicKind::Group)
        return language::current() == language::Language::English ? topic.english : topic.name;
    // The context and the UTF-8 text must match the QT_TRANSLATE_NOOP entries above, or the lookup
    // gives back the Russian source text.
    return QCoreApplication::translate("Topics", topic.name.toUtf8().constData());
}

int keyRows(const FindingPattern& f) {
    int rows = 0;
    // The comparison adds 0 or 1, so a row deviating on both sides counts once: a key on both
    // sides of row 0 and on the left of row 3 gives 2.
    for (int row0 = 0; row0 < kRows; ++row0)
        rows += f.key[cellOf(row0, 0)] != 0 || f.key[cellOf(row0, 1)] != 0;
    return rows;
}

bool keyReachesStrong(const FindingPattern& f) {
    return std::any_of(f.key.begin(), f.key.end(), [](int k) { return k == 2 || k == -2; });
}

std::vector<Topic> skillsOf(const PatternSet& patterns) {
    return {
        {QStringLiteral("splits"), QString::fromUtf8(kSplitsName), TopicKind::Skill,
         linesWhere(patterns, [](const FindingPattern& f) { return f.split == SplitRule::Must; })},
        {QStringLiteral("strong"), QString::fromUtf8(kStrongName), TopicKind::Skill,
         linesWhere(patterns, [](const FindingPattern& f) { return keyReachesStrong(f); })},
        {QStringLiteral("states"), QString::fromUtf8(kStatesName), TopicKind::Skill,
         linesWhere(patterns,
                    [](const FindingPattern& f) {
                        return generalDirection(f) != 0 || keyRows(f) >= kWideKeyRows;
                    })},
    };
}

std::vector<Topic> readTopics(const QString& groupsPath, const PatternSet& patterns) {
    // The third column is optional here so that a line without it still matches and gets the more
    // precise message about the English name below.
    static const QRegularExpression form(
        QStringLiteral("^([a-z][a-z-]*)\\t([^\\t]+)(?:\\t([^\\t]*))?$"));
    std::vector<Topic> topics{{QStringLiteral("all"), QString::fromUtf8(kAllName), TopicKind::All,
                               linesWhere(patterns, [](const FindingPattern&) { return true; })}};
    std::map<QString, int> lineOfGroup; // for the messages
    const std::vector<Topic> skills = skillsOf(patterns);
    for (const auto& [lineNo, line] : readSourceLines(groupsPath)) {
        const auto m = form.match(line);
        if (!m.hasMatch())
            throw SourceError(groupsPath, lineNo,
                              QStringLiteral("expected \"key<TAB>name<TAB>English name\""));
        const QString key = m.captured(1);
        const QString english = m.captured(3).trimmed();
        // The emptiness test must stay first, since front() needs a character to look at.
        if (english.isEmpty() || hasCyrillic(english) || !english.front().isUpper())
            throw SourceError(groupsPath, lineNo,
                              QStringLiteral("group \"%1\" needs an English name in Latin "
                                             "letters, starting with a capital")
                                  .arg(key));
        // The skills join the list last, but their keys are already reserved here, as is "all".
        const bool taken =
            lineOfGroup.count(key) || key == topics.front().key ||
            std::any_of(skills.begin(), skills.end(), [&](const Topic& t) { return t.key == key; });
        if (taken)
            throw SourceError(groupsPath, lineNo,
                              QStringLiteral("key \"%1\" names another topic already").arg(key));
        lineOfGroup[key] = lineNo;
        topics.push_back(
            {key, m.captured(2).trimmed(), TopicKind::Group,
             linesWhere(patterns, [&](const FindingPattern& f) { return f.group == key; }),
             english});
    }
    for (const FindingPattern& f : patterns.findings)
        if (!lineOfGroup.count(f.group))
            throw SourceError(groupsPath, 0,
                              QStringLiteral("no group \"%1\" for the finding of line %2: \"%3\"")
                                  .arg(f.group)
                                  .arg(f.line)
                                  .arg(f.text.trimmed()));
    // Groups alone have a minimum size; a skill may hold fewer findings, even none.
    for (const Topic& t : topics)
        if (t.kind == TopicKind::Group && static_cast<int>(t.findings.size()) < kMinGroupFindings)
            throw SourceError(groupsPath, lineOfGroup[t.key],
                              QStringLiteral("group \"%1\" holds %2 findings, fewer than %3")
                                  .arg(t.key)
                                  .arg(t.findings.size())
                                  .arg(kMinGroupFindings));
    topics.insert(topics.end(), skills.begin(), skills.end());
    return topics;
}

} // namespace chart
