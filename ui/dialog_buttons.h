#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;

// The OK and "Отмена" buttons of a dialog, OK worded for what it does,
// wired to accept and reject.
QDialogButtonBox* okCancelButtons(QDialog* dialog, const QString& okText);
