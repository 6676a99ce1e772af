#pragma once

// "Дневник → Класс…": where the learner's class is — the server (a host, or
// the folder of its socket), its port, the database, the user name, the
// TLS mode with a CA file for verify-full — and the password, with
// "Запомнить пароль" to keep it in libpq's password file. After a login
// that failed it is shown again with the cause above the buttons and the
// focus on the field to fix; it says the role of the last login that worked.

#include "ui/class_settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class ClassDialog : public QDialog {
    Q_OBJECT
  public:
    // `remembered`: the password file already holds a password for these settings.
    ClassDialog(const ClassSettings& settings, bool remembered, QWidget* parent = nullptr);

    ClassSettings settings() const;
    QString password() const;
    bool rememberPassword() const;

    enum class Field { Host, Port, Database, User, Tls, Password };
    // Says why the last "Подключиться" did not join, and puts the focus on `field`.
    void showProblem(const QString& text, Field field);
    QString problem() const;
    // The role of the login that last reached this class; empty hides the
    // line. A teacher's reads no learner's notice about sending answers.
    void setRole(const QString& text, bool teacher = false);

  private:
    void follow(); // the CA file only for verify-full; OK only with a database and a user
    void chooseCaFile();

    QLineEdit* host_;
    QSpinBox* port_;
    QLineEdit* database_;
    QLineEdit* user_;
    QComboBox* tls_;
    QLineEdit* caFile_;
    QPushButton* chooseCa_;
    QLineEdit* password_;
    QCheckBox* remember_;
    QPushButton* ok_;
    QLabel* about_;
    QLabel* role_;
    QLabel* problem_;
};
