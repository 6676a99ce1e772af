/*
 * Shows the outcome of a finished drill from its own copy of the run: score, topic, time and the
 * missed findings as links. A link's target is the finding's line number, which comes back through
 * linkActivated and goes to review(); that rebuilds the question the finding was first missed on.
 * The two follow-up buttons close the dialog and then emit a signal, so starting the next drill is
 * left to whoever is connected.
 */
#include "ui/drill_summary.h"

#include "content/chart_sources.h"
#include "exam/report.h"
#include "ui/question_review.h"
#include "ui/texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DrillSummary::DrillSummary(const session::DrillRun& run, QWidget* parent)
    : QDialog(parent), run_(run), missed_(new QLabel(this)) {
    setObjectName(QStringLiteral("drillSummary"));
    auto* result = new QLabel(this);
    result->setObjectName(QStringLiteral("drillResult"));
    auto* topic = new QLabel(this);
    topic->setTextFormat(Qt::PlainText);
    auto* time = new QLabel(this);
    time->setObjectName(QStringLiteral("drillTime"));

    missed_->setObjectName(QStringLiteral("missedFindings"));
    missed_->setWordWrap(true);
    missed_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    missed_->setTextFormat(Qt::RichText);
    missed_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(missed_, &QLabel::linkActivated, this, [this](const QString& link) {
        // review() gives null for a finding that was not missed; a dialog it does return has to be
        // freed here, and deleting on close does that.
        if (QDialog* d = review(link.toInt())) {
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->show();
        }
    });

    auto* again = new QPushButton(this);
    again->setObjectName(QStringLiteral("drillAgain"));
    auto* mistakes = new QPushButton(this);
    mistakes->setObjectName(QStringLiteral("drillMistakes"));
    auto* done = new QPushButton(this);
    (new ui::Texts(this))->add([=, this] {
        setWindowTitle(tr("Итог тренировки"));
        result->setText(QStringLiteral("<b>%1</b>").arg(resultText().toHtmlEscaped()));
        topic->setText(tr("Тема: %1").arg(run_.topicName));
        time->setText(tr("Время: %1").arg(exam::duration(run_.usedMs)));
        const std::vector<int> missed = run_.drill.missed();
        if (missed.empty()) {
            missed_->setText(tr("Ошибок нет."));
        } else {
            // The translated string itself opens the list and the closing tag is appended after
            // the loop, so a translation has to keep that tag. The finding's text is inserted last
            // and escaped: a percent sign or an angle bracket in it stays plain text.
            QString html = tr("Ошибки — ссылка открывает разбор вопроса:<ul>");
            for (int line : missed)
                html += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                            .arg(line)
                            .arg(content::findingTextOfLine(line).trimmed().toHtmlEscaped());
            missed_->setText(html + QStringLiteral("</ul>"));
        }
        again->setText(tr("Еще раз"));
        mistakes->setText(tr("Работа над ошибками"));
        done->setText(tr("Закрыть"));
    });
    // Enter presses this button unless another one has the focus, so a stray Enter does not start
    // a new drill.
    done->setDefault(true);
    connect(again, &QPushButton::clicked, this, [this] {
        close();
        // The local button hides the signal of the same name, hence this->.
        emit this->again();
    });
    connect(mistakes, &QPushButton::clicked, this, [this] {
        close();
        emit this->mistakes();
    });
    connect(done, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(again);
    buttons->addWidget(mistakes);
    buttons->addStretch();
    buttons->addWidget(done);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(result);
    layout->addWidget(topic);
    layout->addWidget(time);
    layout->addWidget(missed_, 1);
    layout->addLayout(buttons);
    resize(560, 380);
}

QString DrillSummary::resultText() const {
    return tr("Верно: %1 из %2").arg(run_.drill.right()).arg(run_.drill.count());
}

QDialog* DrillSummary::review(int line) {
    for (const quiz::DrillItem& item : run_.drill.items()) {
        // Items unanswered or answered rightly are passed over: for a finding answered right,
        // wrong, wrong, the second item is shown.
        if (!item.answered || item.right || item.finding != line)
            continue;
        ShownQuestion shown;
        shown.question = item.question;
        // Question 0 marks a freshly drawn chart, which is drawn again from the finding, level and
        // seed kept in the item.
        if (item.question == 0)
            shown.drawn = content::redrawFreshChart(item.finding, item.level, item.seed);
        shown.offered.assign(item.result.offered.begin(), item.result.offered.end());
        shown.rightSlot = item.result.rightSlot;
        shown.checkedSlot = item.result.checkedSlot;
        return questionReview(shown, this);
    }
    return nullptr;
}
