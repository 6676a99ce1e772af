/*
 * Records what the quiz engine asks of its window, so that a test can compare both the resulting
 * fields and the order of calls. Setters update a field and append a line to the log; appended
 * option text goes to the fields alone.
 */
#include "tests/support/fake_window.h"

void FakeWindow::setQuestionNumber(int n) {
    question = n;
    log.push_back("question " + std::to_string(n));
}

void FakeWindow::setQuestionMaximum(int max) {
    maximum = max;
    log.push_back("maximum " + std::to_string(max));
}

void FakeWindow::showChart(int n) {
    chart = n;
    log.push_back("chart " + std::to_string(n));
}

void FakeWindow::showGeneratedChart() {
    chart = -1;
    log.push_back("generated chart");
}

// The log names the panel without its value, which is read from `status`.
void FakeWindow::setStatusCount(quiz::StatusPanel panel, std::int32_t value) {
    const int p = static_cast<int>(panel);
    status[p] = value;
    log.push_back("status " + std::to_string(p));
}

void FakeWindow::showVerdict(quiz::Verdict verdict) {
    verdicts.push_back(verdict);
    log.push_back("message");
}

void FakeWindow::destroyOptionRows(std::vector<quiz::TCtrlInfo>& rows) {
    destroyed += static_cast<int>(rows.size());
    texts.clear();
    log.push_back("destroy");
}

void FakeWindow::buildOptionRows(std::vector<quiz::TCtrlInfo>& rows) {
    built += static_cast<int>(rows.size());
    texts.assign(rows.size(), std::string());
    checked = 0;
    log.push_back("build " + std::to_string(rows.size()));
}

// Slots count from 1, and rows must be built first: at() throws for a slot outside them.
void FakeWindow::appendText(int slot, const std::string& text) {
    texts.at(static_cast<std::size_t>(slot - 1)) += text;
}
