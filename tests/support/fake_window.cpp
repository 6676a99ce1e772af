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

void FakeWindow::setStatusText(quiz::StatusPanel panel, const std::string& text) {
    const int p = static_cast<int>(panel);
    status[p] = text;
    log.push_back("status " + std::to_string(p));
}

void FakeWindow::showMessage(const std::string& text) {
    messages.push_back(text);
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

void FakeWindow::appendText(int slot, const std::string& text) {
    texts.at(static_cast<std::size_t>(slot - 1)) += text;
}
