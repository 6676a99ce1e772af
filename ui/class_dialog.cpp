/*
 * Asks for the settings of the connection to the class's PostgreSQL server and hands them back,
 * without connecting itself. The constructor fills the fields from the given settings, follow()
 * keeps the dependent controls in step with what is entered, and settings(), password() and
 * rememberPassword() read the result from the widgets. The caller reports back through
 * showProblem(), which leads the user to the field at fault, and through setRole(), which shows
 * the role's text.
 */
#include "ui/class_dialog.h"

#include "ui/dialog_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <initializer_list>

namespace {

// Used both as the list entry's data and in the comparisons of follow() and settings(), so the
// three cannot drift apart.
const char* const kVerifyFull = "verify-full";

} // namespace

ClassDialog::ClassDialog(const ClassSettings& s, bool remembered, QWidget* parent)
    : QDialog(parent), host_(new QLineEdit(s.host, this)), port_(new QSpinBox(this)),
      database_(new QLineEdit(s.database, this)), user_(new QLineEdit(s.user, this)),
      tls_(new QComboBox(this)), caFile_(new QLineEdit(s.caFile, this)),
      chooseCa_(new QPushButton(tr("Выбрать…"), this)), password_(new QLineEdit(this)),
      remember_(new QCheckBox(tr("Запомнить пароль"), this)) {
    setWindowTitle(tr("Класс"));
    host_->setObjectName(QStringLiteral("classHost"));
    port_->setObjectName(QStringLiteral("classPort"));
    database_->setObjectName(QStringLiteral("classDatabase"));
    user_->setObjectName(QStringLiteral("classUser"));
    tls_->setObjectName(QStringLiteral("classTls"));
    caFile_->setObjectName(QStringLiteral("classCaFile"));
    caFile_->setAccessibleName(tr("Сертификат центра")); // its label names the row
    chooseCa_->setObjectName(QStringLiteral("classChooseCa"));
    password_->setObjectName(QStringLiteral("classPassword"));
    remember_->setObjectName(QStringLiteral("classRemember"));

    auto* about = about_ = new QLabel(tr("Ответы будут отправляться на сервер класса, где их "
                                         "видит учитель. Дневник ведется на этом компьютере: "
                                         "пока сервер недоступен, ответы ждут в нем."),
                                      this);
    about->setWordWrap(true);
    about->setObjectName(QStringLiteral("classAbout"));
    host_->setPlaceholderText(tr("имя сервера или папка его сокета"));
    port_->setRange(0, 65535);
    // A spin box shows this text in place of its minimum, so port 0 reads as the usual port, and
    // settings() returns it as 0, not as 5432.
    port_->setSpecialValueText(tr("обычный (5432)"));
    port_->setValue(s.port);
    tls_->addItem(tr("если сервер умеет (prefer)"), QStringLiteral("prefer"));
    tls_->addItem(tr("всегда (require)"), QStringLiteral("require"));
    tls_->addItem(tr("с проверкой сертификата (verify-full)"), QString::fromLatin1(kVerifyFull));
    // findData() gives -1 for a mode not in the list; max() turns that into 0, the first entry, so
    // that a mode is selected in any case and settings() has one to return.
    tls_->setCurrentIndex(std::max(0, tls_->findData(s.tls)));
    caFile_->setPlaceholderText(tr("файл сертификата центра"));
    caFile_->setToolTip(tr("Сертификат центра сертификации (CA), которым подписан "
                           "сертификат сервера класса"));
    // room for a socket folder's or a certificate's path
    host_->setMinimumWidth(host_->fontMetrics().averageCharWidth() * 40);
    password_->setEchoMode(QLineEdit::Password);
    // The field itself stays empty even when a password is remembered; the placeholder only says
    // so. An empty password() together with a ticked box can therefore mean that the user left the
    // remembered one as it was.
    if (remembered)
        password_->setPlaceholderText(tr("запомнен"));
    remember_->setChecked(remembered);
    remember_->setToolTip(tr("Пароль будет записан в файл паролей PostgreSQL, "
                             "который может читать только ваша учетная запись."));

    auto* ca = new QHBoxLayout;
    ca->addWidget(caFile_, 1);
    ca->addWidget(chooseCa_);
    auto* buttons = okCancelButtons(this, tr("Подключиться"));
    // Has to be set before follow() runs, since follow() enables or disables this button.
    ok_ = buttons->button(QDialogButtonBox::Ok);

    role_ = new QLabel(this);
    role_->setObjectName(QStringLiteral("classRole"));
    role_->setWordWrap(true);
    role_->hide();
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("classProblem"));
    problem_->setWordWrap(true);
    // The text is shown literally: a message containing "<" would otherwise be taken for markup.
    problem_->setTextFormat(Qt::PlainText);
    problem_->hide();

    auto* form = new QFormLayout(this);
    form->addRow(about);
    form->addRow(role_);
    form->addRow(tr("Сервер:"), host_);
    form->addRow(tr("Порт:"), port_);
    form->addRow(tr("База данных:"), database_);
    form->addRow(tr("Имя пользователя:"), user_);
    form->addRow(tr("Шифрование:"), tls_);
    form->addRow(tr("Сертификат центра:"), ca);
    form->addRow(tr("Пароль:"), password_);
    form->addRow(QString(), remember_);
    form->addRow(problem_);
    form->addRow(buttons);

    connect(chooseCa_, &QPushButton::clicked, this, &ClassDialog::chooseCaFile);
    connect(tls_, &QComboBox::currentIndexChanged, this, &ClassDialog::follow);
    connect(database_, &QLineEdit::textChanged, this, &ClassDialog::follow);
    connect(user_, &QLineEdit::textChanged, this, &ClassDialog::follow);
    // The fields were filled before the connections were made, so their signals have not reached
    // follow(); this call sets the first state. The focus then goes to the password if the
    // settings are already configured, otherwise to the server.
    follow();
    (s.configured() ? password_ : host_)->setFocus();
}

void ClassDialog::follow() {
    const bool verify = tls_->currentData().toString() == QLatin1String(kVerifyFull);
    caFile_->setEnabled(verify);
    chooseCa_->setEnabled(verify);
    // A name of spaces alone counts as empty, because settings() trims it to nothing. The server
    // may stay blank without holding the button back.
    ok_->setEnabled(!database_->text().trimmed().isEmpty() && !user_->text().trimmed().isEmpty());
}

void ClassDialog::chooseCaFile() {
    // Opens in the folder of the file already entered, or in the home folder when there is none.
    const QString start =
        caFile_->text().isEmpty() ? QDir::homePath() : QFileInfo(caFile_->text()).absolutePath();
    const QString file =
        QFileDialog::getOpenFileName(this, tr("Сертификат центра сертификации"), start,
                                     tr("Сертификаты (*.crt *.pem *.cer);;Все файлы (*)"));
    // An empty name means the choice was cancelled, and the earlier path stays.
    if (!file.isEmpty())
        caFile_->setText(QDir::toNativeSeparators(file));
}

// An empty text hides the message and clears the descriptions, but the focus still moves to the
// given field.
void ClassDialog::showProblem(const QString& text, Field field) {
    problem_->setText(text);
    problem_->setVisible(!text.isEmpty());
    // a screen reader hears the cause with the field it moves to
    for (QWidget* w :
         std::initializer_list<QWidget*>{host_, port_, database_, user_, tls_, password_})
        w->setAccessibleDescription(QString());
    // The server is the starting choice, so Field::Host has nothing to do in the switch.
    QWidget* to = host_;
    switch (field) {
    case Field::Host:
        break;
    case Field::Port:
        to = port_;
        break;
    case Field::Database:
        to = database_;
        break;
    case Field::User:
        to = user_;
        break;
    case Field::Tls:
        to = tls_;
        break;
    case Field::Password:
        to = password_;
        break;
    }
    // Set before the focus moves, so that the description is in place when a screen reader
    // announces the field.
    to->setAccessibleDescription(text);
    to->setFocus();
    // Selected so that typing replaces the old entry. The port and the encryption list are not
    // line edits; the cast gives null for them and they only get the focus.
    if (auto* line = qobject_cast<QLineEdit*>(to))
        line->selectAll();
}

QString ClassDialog::problem() const {
    // Asks isHidden() and not isVisible(), which is false for every child while the dialog itself
    // is not on the screen and would lose the message.
    return problem_->isHidden() ? QString() : problem_->text();
}

void ClassDialog::setRole(const QString& text, bool teacher) {
    role_->setText(text);
    role_->setVisible(!text.isEmpty());
    // The note about answers being sent to the server is addressed to a pupil, so it is hidden for
    // a teacher.
    about_->setVisible(!teacher);
}

ClassSettings ClassDialog::settings() const {
    ClassSettings s;
    s.host = host_->text().trimmed();
    s.port = port_->value();
    s.database = database_->text().trimmed();
    s.user = user_->text().trimmed();
    s.tls = tls_->currentData().toString();
    // The path is passed on only in the mode that uses it; in the others the field is disabled but
    // may still hold text, and s.caFile keeps its default.
    if (s.tls == QLatin1String(kVerifyFull))
        s.caFile = caFile_->text().trimmed();
    return s;
}

QString ClassDialog::password() const {
    // Not trimmed, unlike the other fields: spaces can be part of a password.
    return password_->text();
}

bool ClassDialog::rememberPassword() const {
    return remember_->isChecked();
}
