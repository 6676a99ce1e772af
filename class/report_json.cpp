// The class summary as quiz-play's JSON line, keys in their documented order.
#include "class/class_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace classroom {

namespace {

// A JSON string: QJsonDocument quotes it, the brackets of its array dropped.
QByteArray jsonString(const QString& text) {
    // Inside an array the text gets full JSON escaping: a"b comes out as ["a\"b"].
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Cutting one byte at each end works because the Compact form puts no space or line break
    // around the brackets. An empty text gives [""] and leaves "".
    return array.mid(1, array.size() - 2);
}

// An object written key by key, in the order given.
class Object {
  public:
    // Neither the key nor the value is escaped here, so callers pass a plain literal key and bytes
    // that are already JSON. A comma goes before every key but the first: a=1, then b=2 gives
    // "a":1,"b":2. A key given twice is written twice.
    Object& raw(const char* key, const QByteArray& json) {
        body_ += (body_.isEmpty() ? "\"" : ",\"") + QByteArray(key) + "\":" + json;
        return *this;
    }
    Object& num(const char* key, qint64 v) { return raw(key, QByteArray::number(v)); }
    Object& str(const char* key, const QString& v) { return raw(key, jsonString(v)); }
    // The braces are added only here, so an object given no keys reads {}.
    QByteArray text() const { return '{' + body_ + '}'; }

  private:
    QByteArray body_;
};

// The items must already be JSON texts; an empty list gives [].
QByteArray array(const QList<QByteArray>& items) {
    return '[' + items.join(',') + ']';
}

// A failure has "error" as its one key and no "cmd", which is how a reader tells it from a report.
QByteArray errorLine(const QString& what) {
    return Object().str("error", what).text();
}

// The error line's words: English, for the tools that read the lines.
QString errorWords(const ReportStatus& s) {
    // There is no default: a value without a case of its own ends in the empty text below, as None
    // does. A new ReportError therefore needs its words both here and in words::reportRefused.
    switch (s.error) {
    case ReportError::None:
        break;
    case ReportError::NotTeacher:
        return QStringLiteral("not a teacher");
    case ReportError::SchemaOlder:
        return QStringLiteral("the class is older than the reports: run kvorinta-class init");
    case ReportError::NotAClass:
        return QStringLiteral("no class in this database");
    case ReportError::WrongPassword:
        return QStringLiteral("wrong password");
    case ReportError::UnknownUser:
        return QStringLiteral("no such user");
    case ReportError::CertificateRefused:
        return QStringLiteral("the server's certificate was refused");
    case ReportError::LoginRevoked:
        return QStringLiteral("the login was taken away");
    case ReportError::TooManyConnections:
        return QStringLiteral("the class server takes no more connections now");
    case ReportError::Unreachable:
        return QStringLiteral("the class server cannot be reached");
    case ReportError::Other:
        return QStringLiteral("the class report failed: ") + s.detail;
    }
    return {};
}

} // namespace

// Builds each list first, then the outer object around them. The confusions, the chart rows and
// the days of the summary are left out.
QByteArray reportJson(const ClassSummary& s) {
    QList<QByteArray> learners, findings, tests;
    // A lastMs of 0 means no answer yet and goes out as null, so that it is not read as a moment
    // in 1970.
    for (const LearnerLine& l : s.learners)
        learners << Object()
                        .str("name", l.name)
                        .num("answers", l.answers)
                        .num("first", l.first)
                        .num("first_right", l.firstRight)
                        .raw("last_ms", l.lastMs ? QByteArray::number(l.lastMs) : "null")
                        .num("mastered", l.mastered)
                        .text();
    for (const FindingLine& f : s.findings)
        findings << Object()
                        .num("finding", f.finding)
                        .num("first", f.first)
                        .num("first_right", f.firstRight)
                        .num("learners_missed", f.learnersMissed)
                        .text();
    for (const TestLine& t : s.tests)
        tests << Object()
                     .str("learner", t.learner)
                     .num("started_ms", t.startedMs)
                     .num("right", t.right)
                     .num("of", t.questions)
                     .text();
    // The three lists are written even when empty, as [], so a reader finds the same keys in every
    // report.
    return Object()
        .str("cmd", QStringLiteral("class-report"))
        .raw("learners", array(learners))
        .raw("findings", array(findings))
        .raw("tests", array(tests))
        .text();
}

// Connecting and reading can each fail, and either failure comes back as an error line, so the
// caller gets one JSON object whatever happens. The value of a step is touched only after its
// status was found ok.
QByteArray classReportLine(const QString& conninfo, const QString& password, qint64 nowMs) {
    auto report = ClassReport::connect(conninfo, password);
    if (!report.status.ok())
        return errorLine(errorWords(report.status));
    // the chart rows are not in the line: no key rows to send
    const Reported<ClassSummary> summary = report.value->summary(nowMs, {});
    if (!summary.status.ok())
        return errorLine(errorWords(summary.status));
    return reportJson(summary.value);
}

} // namespace classroom
