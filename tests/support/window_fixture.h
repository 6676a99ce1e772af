#pragma once

#include "session/session.h"
#include "ui/f_main.h"

#include "ui/option_rows.h"
#include "ui/status_panel.h"

#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include <memory>

// A main window as the user meets it, with message boxes recorded instead of
// shown. `statusAtMessage` keeps the answer counts as they read when each
// message appeared, to see that counting follows the message.
struct WindowFixture {
    std::unique_ptr<TfMain> w;
    QStringList messages;
    QStringList statusAtMessage;

    WindowFixture() : w(std::make_unique<TfMain>()) {
        w->setMessageHandler([this](const QString& text) {
            messages << text;
            statusAtMessage << status(1) + QLatin1Char('|') + status(2);
        });
        w->show();
    }

    QString status(int panel) const { return w->panels[panel]->text(); }

    // Clicks the radio mark of a slot: its left end, which the text box leaves uncovered.
    void clickRadio(int slot) const {
        QRadioButton* r = w->rows->radio(slot);
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2));
    }

    // Finding numbers shown, top to bottom.
    QList<int> findings() const {
        QList<int> out;
        for (const auto& row : w->quiz().CtrlInfos())
            out << row.FindingNo;
        return out;
    }
};
