<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>Announcer</name>
    <message>
        <source>Зачет начат: вопросов %1, время %2 мин</source>
        <translation>Test started: %1 questions, %2 min</translation>
    </message>
    <message>
        <source>Зачет начат: вопросов %1, без ограничения времени</source>
        <translation>Test started: %1 questions, no time limit</translation>
    </message>
    <message>
        <source>Подсказка: на карте обведены точки за коридором: %1</source>
        <translation>Hint: dots beyond the corridor ringed on the chart: %1</translation>
    </message>
    <message>
        <source>Подсказка: вычеркнут вариант %1</source>
        <translation>Hint: option %1 struck out</translation>
    </message>
    <message>
        <source>Тренировка: последний вопрос. «Дальше» (пробел) — итог</source>
        <translation>Drill: last question. &quot;Next&quot; (Space) shows the summary</translation>
    </message>
    <message>
        <source>«Дальше» (пробел) — следующий вопрос</source>
        <translation>&quot;Next&quot; (Space): the next question</translation>
    </message>
    <message>
        <source>Тренировка: вопрос %1 из %2</source>
        <translation>Drill: question %1 of %2</translation>
    </message>
    <message>
        <source>Время вышло. Зачет окончен. %1</source>
        <translation>Time is up. The test has ended. %1</translation>
    </message>
    <message>
        <source>Зачет окончен. %1</source>
        <translation>The test has ended. %1</translation>
    </message>
</context>
<context>
    <name>ChartReading</name>
    <message>
        <source>ключ</source>
        <translation>key</translation>
    </message>
    <message>
        <source>поддерживающее</source>
        <translation>supporting</translation>
    </message>
    <message>
        <source>случайное</source>
        <translation>incidental</translation>
    </message>
    <message>
        <source>Левая сторона</source>
        <translation>Left side</translation>
    </message>
    <message>
        <source>Правая сторона</source>
        <translation>Right side</translation>
    </message>
    <message>
        <source>12 рядов, левая и правая сторона; в каждой ячейке показание и его зона</source>
        <translation>12 rows, left and right side; each cell holds a reading and its zone</translation>
    </message>
    <message>
        <source>; открыт разбор: у отклонений указана роль; показатели: %1</source>
        <translation>; explanation open: each deviation names its role; figures: %1</translation>
    </message>
    <message>
        <source>; подсказка обвела точек за коридором: %1</source>
        <translation>; dots beyond the corridor ringed by the hint: %1</translation>
    </message>
</context>
<context>
    <name>ChartRows</name>
    <message>
        <source>Легкие</source>
        <translation>Lung</translation>
    </message>
    <message>
        <source>Толст. кишка</source>
        <translation>Large Intestine</translation>
    </message>
    <message>
        <source>Желудок</source>
        <translation>Stomach</translation>
    </message>
    <message>
        <source>Селезенка</source>
        <translation>Spleen</translation>
    </message>
    <message>
        <source>Сердце</source>
        <translation>Heart</translation>
    </message>
    <message>
        <source>Тонк. кишка</source>
        <translation>Small Intestine</translation>
    </message>
    <message>
        <source>Мочев. пузырь</source>
        <translation>Bladder</translation>
    </message>
    <message>
        <source>Почки</source>
        <translation>Kidney</translation>
    </message>
    <message>
        <source>Перикард</source>
        <translation>Pericardium</translation>
    </message>
    <message>
        <source>Тройн. обогр.</source>
        <translation>Triple Burner</translation>
    </message>
    <message>
        <source>Желчн. пузырь</source>
        <translation>Gallbladder</translation>
    </message>
    <message>
        <source>Печень</source>
        <translation>Liver</translation>
    </message>
    <message>
        <source>Поджел.жел.</source>
        <translation>Pancreas</translation>
    </message>
</context>
<context>
    <name>ChartSheet</name>
    <message>
        <source>Среднее:</source>
        <translation>Mean:</translation>
    </message>
    <message>
        <source>Инь:</source>
        <translation>Yin:</translation>
    </message>
    <message>
        <source>Янь:</source>
        <translation>Yang:</translation>
    </message>
    <message>
        <source>Верх/Низ:</source>
        <translation>Upper/Lower:</translation>
    </message>
    <message>
        <source>Левая сторона:</source>
        <translation>Left side:</translation>
    </message>
    <message>
        <source>Правая сторона:</source>
        <translation>Right side:</translation>
    </message>
    <message>
        <source>Лев./Прав.:</source>
        <translation>Left/Right:</translation>
    </message>
    <message>
        <source>Н2</source>
        <translation>Lo2</translation>
    </message>
    <message>
        <source>Н1</source>
        <translation>Lo1</translation>
    </message>
    <message>
        <source>Ср.</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>В1</source>
        <translation>Hi1</translation>
    </message>
    <message>
        <source>В2</source>
        <translation>Hi2</translation>
    </message>
    <message>
        <source>Диагностическая карта</source>
        <translation>Diagnostic chart</translation>
    </message>
    <message>
        <source>Левая сторона</source>
        <translation>Left side</translation>
    </message>
    <message>
        <source>Правая сторона</source>
        <translation>Right side</translation>
    </message>
</context>
<context>
    <name>ClassAdmin</name>
    <message>
        <source>Нет драйвера PostgreSQL для Qt</source>
        <translation>No PostgreSQL driver for Qt</translation>
    </message>
    <message>
        <source>установите пакет libqt6sql6-psql</source>
        <translation>install the package libqt6sql6-psql</translation>
    </message>
    <message>
        <source>Параметры подключения не могут содержать «;»</source>
        <translation>Connection parameters cannot contain “;”</translation>
    </message>
    <message>
        <source>Не удалось подключиться к серверу</source>
        <translation>Could not connect to the server</translation>
    </message>
    <message>
        <source>Не удалось прочитать базу</source>
        <translation>Could not read the database</translation>
    </message>
    <message>
        <source>В базе «%1» класс со схемой версии %2, новее этой программы (версия %3); ничего не изменено</source>
        <translation>The database “%1” holds a class with schema version %2, newer than this program (version %3); nothing changed</translation>
    </message>
    <message>
        <source>Схема класса не встроена в программу</source>
        <translation>The class schema is not built into the program</translation>
    </message>
    <message>
        <source>Не удалось начать транзакцию</source>
        <translation>Could not begin a transaction</translation>
    </message>
    <message>
        <source>Схема не применена, база осталась как была</source>
        <translation>Schema not applied, the database is as it was</translation>
    </message>
    <message>
        <source>Схема не применена</source>
        <translation>Schema not applied</translation>
    </message>
    <message>
        <source>Класс создан в базе «%1»: схема версии %2, группы kvorinta_learner и kvorinta_teacher.</source>
        <translation>Class created in the database “%1”: schema version %2, groups kvorinta_learner and kvorinta_teacher.</translation>
    </message>
    <message>
        <source>Схема класса обновлена с версии %1 до %2.</source>
        <translation>Class schema updated from version %1 to %2.</translation>
    </message>
    <message>
        <source>Схема класса уже версии %1; права и правила проверены.</source>
        <translation>Class schema already at version %1; privileges and policies checked.</translation>
    </message>
    <message>
        <source>, транзакция с </source>
        <translation>, transaction since </translation>
    </message>
    <message>
        <source>их уже нет</source>
        <translation>they are gone already</translation>
    </message>
    <message>
        <source>Схема не применена, база осталась как была: таблицы класса заняты другими сеансами дольше %1</source>
        <translation>Schema not applied, the database is as it was: the class tables were held by other sessions for longer than %1</translation>
    </message>
    <message>
        <source>. Повторите позже или завершите их: SELECT pg_terminate_backend(pid)</source>
        <translation>. Try again later or end them: SELECT pg_terminate_backend(pid)</translation>
    </message>
    <message>
        <source>имя пустое</source>
        <translation>the name is empty</translation>
    </message>
    <message>
        <source>имя длиннее 63 байт</source>
        <translation>the name is longer than 63 bytes</translation>
    </message>
    <message>
        <source>в имени управляющий символ</source>
        <translation>the name has a control character</translation>
    </message>
    <message>
        <source>имена на pg_ заняты PostgreSQL</source>
        <translation>names starting with pg_ are reserved by PostgreSQL</translation>
    </message>
    <message>
        <source>это имя группы</source>
        <translation>this is a group&apos;s name</translation>
    </message>
    <message>
        <source>Имя «%1» не подходит</source>
        <translation>The name “%1” cannot be used</translation>
    </message>
    <message>
        <source>Пустой пароль не принимается</source>
        <translation>An empty password is not accepted</translation>
    </message>
    <message>
        <source>Не удалось прочитать роли</source>
        <translation>Could not read the roles</translation>
    </message>
    <message>
        <source>Класс еще не создан: сначала kvorinta-class init</source>
        <translation>No class yet: run kvorinta-class init first</translation>
    </message>
    <message>
        <source>Роль «%1» уже есть</source>
        <translation>The role “%1” already exists</translation>
    </message>
    <message>
        <source>Пароль не удалось подготовить</source>
        <translation>Could not prepare the password</translation>
    </message>
    <message>
        <source>Не удалось составить команду</source>
        <translation>Could not compose the command</translation>
    </message>
    <message>
        <source>Роль «%1» не создана</source>
        <translation>The role “%1” was not created</translation>
    </message>
    <message>
        <source>Ученик</source>
        <translation>Learner</translation>
    </message>
    <message>
        <source>Учитель</source>
        <translation>Teacher</translation>
    </message>
    <message>
        <source>снова может входить</source>
        <translation>can sign in again</translation>
    </message>
    <message>
        <source>добавлен</source>
        <translation>added</translation>
    </message>
    <message>
        <source>%1 %2 %3; пароль ниже показан один раз.</source>
        <translation>%1 %2 %3; the password below is shown once.</translation>
    </message>
    <message>
        <source>«%1» не ученик и не учитель класса</source>
        <translation>“%1” is neither a learner nor a teacher of the class</translation>
    </message>
    <message>
        <source>Вход для «%1» не закрыт</source>
        <translation>Sign-in for “%1” not closed</translation>
    </message>
    <message>
        <source>Вход для %1 закрыт; ответы остаются на сервере.</source>
        <translation>Sign-in for %1 closed; the answers stay on the server.</translation>
    </message>
    <message>
        <source>Открытые сеансы %1 закончатся при отключении.</source>
        <translation>Open sessions of %1 end when they disconnect.</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>name</translation>
    </message>
    <message>
        <source>роль</source>
        <translation>role</translation>
    </message>
    <message>
        <source>вход</source>
        <translation>sign-in</translation>
    </message>
    <message>
        <source>ответов</source>
        <translation>answers</translation>
    </message>
    <message>
        <source>зачетов</source>
        <translation>tests</translation>
    </message>
    <message>
        <source>учитель</source>
        <translation>teacher</translation>
    </message>
    <message>
        <source>ученик</source>
        <translation>learner</translation>
    </message>
    <message>
        <source>открыт</source>
        <translation>open</translation>
    </message>
    <message>
        <source>закрыт</source>
        <translation>closed</translation>
    </message>
    <message>
        <source>Команды:
  init                 создать класс в этой базе (или обновить его схему)
  add-learner ИМЯ      добавить ученика: вход с паролем, показанным один раз
  add-teacher ИМЯ      добавить учителя: читает все ответы, ничего не меняет
  remove ИМЯ           закрыть вход; ответы остаются
  list                 ученики и учителя класса

Подключение как у psql: переменные PGHOST, PGPORT, PGDATABASE, PGUSER,
PGSSLMODE, файл паролей ~/.pgpass, --service из ~/.pg_service.conf или
строка --conninfo &quot;host=... dbname=...&quot;. init выполняет владелец базы с
правом создавать роли.</source>
        <translation>Commands:
  init                 create the class in this database (or update its schema)
  add-learner NAME     add a learner: sign-in with a password shown once
  add-teacher NAME     add a teacher: reads every answer, changes nothing
  remove NAME          close the sign-in; the answers stay
  list                 the class&apos;s learners and teachers

Connection as with psql: the variables PGHOST, PGPORT, PGDATABASE, PGUSER,
PGSSLMODE, the password file ~/.pgpass, --service from ~/.pg_service.conf or
the string --conninfo &quot;host=... dbname=...&quot;. init is run by the database owner
with the right to create roles.</translation>
    </message>
    <message>
        <source>Класс Кворинты на сервере PostgreSQL.

</source>
        <translation>A Kvorinta class on a PostgreSQL server.

</translation>
    </message>
    <message>
        <source>Служба из файла служб libpq.</source>
        <translation>Service from the libpq service file.</translation>
    </message>
    <message>
        <source>Строка подключения libpq.</source>
        <translation>libpq connection string.</translation>
    </message>
    <message>
        <source>строка</source>
        <translation>string</translation>
    </message>
    <message>
        <source>Пароль новой роли из первой строки стандартного ввода.</source>
        <translation>The new role&apos;s password from the first line of standard input.</translation>
    </message>
    <message>
        <source>Язык вывода: ru или en.</source>
        <translation>Output language: ru or en.</translation>
    </message>
    <message>
        <source>команда</source>
        <translation>command</translation>
    </message>
    <message>
        <source>См. ниже.</source>
        <translation>See below.</translation>
    </message>
    <message>
        <source>--password-stdin: только для add-learner и add-teacher</source>
        <translation>--password-stdin: only for add-learner and add-teacher</translation>
    </message>
    <message>
        <source>--conninfo: не строка подключения вида &quot;host=... dbname=...&quot;</source>
        <translation>--conninfo: not a connection string like &quot;host=... dbname=...&quot;</translation>
    </message>
</context>
<context>
    <name>ClassDialog</name>
    <message>
        <source>Выбрать…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Запомнить пароль</source>
        <translation>Remember the password</translation>
    </message>
    <message>
        <source>Класс</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Сертификат центра</source>
        <translation>Authority certificate</translation>
    </message>
    <message>
        <source>Ответы будут отправляться на сервер класса, где их видит учитель. Дневник ведется на этом компьютере: пока сервер недоступен, ответы ждут в нем.</source>
        <translation>Your answers will be sent to the class server, where the teacher sees them. The journal is kept on this computer: while the server cannot be reached, the answers wait in it.</translation>
    </message>
    <message>
        <source>имя сервера или папка его сокета</source>
        <translation>server name or its socket folder</translation>
    </message>
    <message>
        <source>обычный (5432)</source>
        <translation>default (5432)</translation>
    </message>
    <message>
        <source>если сервер умеет (prefer)</source>
        <translation>if the server can (prefer)</translation>
    </message>
    <message>
        <source>всегда (require)</source>
        <translation>always (require)</translation>
    </message>
    <message>
        <source>с проверкой сертификата (verify-full)</source>
        <translation>with certificate check (verify-full)</translation>
    </message>
    <message>
        <source>файл сертификата центра</source>
        <translation>certificate authority file</translation>
    </message>
    <message>
        <source>Сертификат центра сертификации (CA), которым подписан сертификат сервера класса</source>
        <translation>The certificate of the certificate authority (CA) that signed the class server’s certificate</translation>
    </message>
    <message>
        <source>запомнен</source>
        <translation>remembered</translation>
    </message>
    <message>
        <source>Пароль будет записан в файл паролей PostgreSQL, который может читать только ваша учетная запись.</source>
        <translation>The password will be written to the PostgreSQL password file, which only your account can read.</translation>
    </message>
    <message>
        <source>Подключиться</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Сервер:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Порт:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>База данных:</source>
        <translation>Database:</translation>
    </message>
    <message>
        <source>Имя пользователя:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>Шифрование:</source>
        <translation>Encryption:</translation>
    </message>
    <message>
        <source>Сертификат центра:</source>
        <translation>Authority certificate:</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Сертификат центра сертификации</source>
        <translation>Certificate authority’s certificate</translation>
    </message>
    <message>
        <source>Сертификаты (*.crt *.pem *.cer);;Все файлы (*)</source>
        <translation>Certificates (*.crt *.pem *.cer);;All files (*)</translation>
    </message>
</context>
<context>
    <name>ClassMenu</name>
    <message>
        <source>Класс</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Подключиться</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Класс…</source>
        <translation>Class…</translation>
    </message>
    <message>
        <source>Покинуть класс</source>
        <translation>Leave the class</translation>
    </message>
</context>
<context>
    <name>ClassSummaryCommands</name>
    <message>
        <source>Сводка класса</source>
        <translation>Class summary</translation>
    </message>
</context>
<context>
    <name>ClassSummaryWindow</name>
    <message>
        <source>Сводка класса</source>
        <translation>Class summary</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Экспорт…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Экспорт сводки класса</source>
        <translation>Export the class summary</translation>
    </message>
    <message>
        <source>сводка класса.</source>
        <translation>class summary.</translation>
    </message>
    <message>
        <source>Учеников: %1 · на %2</source>
        <translation>Learners: %1 · as of %2</translation>
    </message>
    <message>
        <source>Статистика — %1</source>
        <translation>Statistics — %1</translation>
    </message>
</context>
<context>
    <name>ClassWords</name>
    <message>
        <source>Сервер класса не принял пароль. Введите верный пароль в «Дневник → Класс…».</source>
        <translation>The class server did not accept the password. Enter the right password in “Journal → Class…”.</translation>
    </message>
    <message>
        <source>На сервере класса нет такого ученика. Проверьте имя пользователя в «Дневник → Класс…».</source>
        <translation>The class server has no such learner. Check the user name in “Journal → Class…”.</translation>
    </message>
    <message>
        <source>Сервер класса не прошел проверку подлинности. Его сертификат не подтвержден центром сертификации, или шифрованное соединение невозможно.</source>
        <translation>The class server failed the authenticity check. Its certificate is not confirmed by the certificate authority, or an encrypted connection is not possible.</translation>
    </message>
    <message>
        <source>Сервер класса не поддерживает шифрованное соединение, а в «Дневник → Класс…» оно требуется.</source>
        <translation>The class server does not support an encrypted connection, and “Journal → Class…” requires one.</translation>
    </message>
    <message>
        <source>На сервере класса нет такой базы данных. Проверьте ее имя в «Дневник → Класс…».</source>
        <translation>The class server has no such database. Check its name in “Journal → Class…”.</translation>
    </message>
    <message>
        <source>Имя сервера класса не найдено в сети. Ответы хранятся на этом компьютере, попытки продолжаются.</source>
        <translation>The class server’s name was not found on the network. The answers are kept on this computer, and the program keeps trying.</translation>
    </message>
    <message>
        <source>Класс на сервере не подготовлен для этой версии программы. Учителю нужно обновить его командой kvorinta-class init.</source>
        <translation>The class on the server is not set up for this version of the program. The teacher needs to upgrade it with the command kvorinta-class init.</translation>
    </message>
    <message>
        <source>Класс на сервере рассчитан на более новую версию программы. Обновите программу, чтобы отправлять ответы.</source>
        <translation>The class on the server needs a newer version of the program. Update the program to send your answers.</translation>
    </message>
    <message>
        <source>Вход в класс для этого ученика закрыт учителем.</source>
        <translation>The teacher has closed the class to this learner.</translation>
    </message>
    <message>
        <source>Это имя пользователя не принадлежит ученику класса. Ответы с него не отправляются.</source>
        <translation>This user name does not belong to a learner of the class. No answers are sent from it.</translation>
    </message>
    <message>
        <source>Сервер класса недоступен. Ответы хранятся на этом компьютере и будут отправлены, когда связь появится.</source>
        <translation>The class server cannot be reached. The answers are kept on this computer and will be sent once the connection is back.</translation>
    </message>
    <message>
        <source>Сервер класса сейчас не принимает новых подключений: их открыто столько, сколько он допускает для класса или для этого ученика. Ответы хранятся на этом компьютере, попытки продолжаются.</source>
        <translation>The class server is not taking new connections now: as many are open as it allows for the class or for this learner. The answers are kept on this computer, and the program keeps trying.</translation>
    </message>
    <message>
        <source>Сервер класса принял сегодня от этого ученика столько записей, сколько класс принимает за день. Остальные хранятся на этом компьютере и будут отправлены завтра.</source>
        <translation>Today the class server has taken as many entries from this learner as the class takes in a day. The rest are kept on this computer and will be sent tomorrow.</translation>
    </message>
    <message>
        <source>Сервер класса отказался принять некоторые записи дневника. Они отложены и больше не отправляются; остальные отправляются.</source>
        <translation>The class server refused some journal entries. They are set aside and no longer sent; the rest are being sent.</translation>
    </message>
    <message>
        <source>Ответы не удалось отправить на сервер класса. Они хранятся на этом компьютере, попытки продолжаются.</source>
        <translation>The answers could not be sent to the class server. They are kept on this computer, and the program keeps trying.</translation>
    </message>
    <message>
        <source>Сервер класса отказался принять записей дневника: %1. Они отложены и больше не отправляются; остальные отправляются.</source>
        <translation>Journal entries the class server refused: %1. They are set aside and no longer sent; the rest are being sent.</translation>
    </message>
    <message>
        <source>Сервер класса не ответил вовремя. Ответы хранятся на этом компьютере и будут отправлены позже.</source>
        <translation>The class server did not answer in time. The answers are kept on this computer and will be sent later.</translation>
    </message>
    <message>
        <source>Отправлено: %1 · ждут: %2</source>
        <translation>Sent: %1 · waiting: %2</translation>
    </message>
    <message>
        <source>Ответы в класс не отправляются: дневник не ведется на этом компьютере.</source>
        <translation>No answers are sent to the class: the journal is not kept on this computer.</translation>
    </message>
    <message>
        <source>Пароль ученика %1 для класса %2:</source>
        <translation>Password of learner %1 for class %2:</translation>
    </message>
    <message>
        <source>Пароль не удалось запомнить: файл %1 не записан. Программа спросит пароль при следующем запуске.</source>
        <translation>The password could not be remembered: the file %1 was not written. The program will ask for the password at the next start.</translation>
    </message>
    <message>
        <source>Ответы этого дневника уже отправлялись в класс под именем %1. Они останутся за этим именем и заново не отправятся. Отправлять новые ответы под именем %2?</source>
        <translation>The answers in this journal were sent to a class as %1. They stay under that name and will not be sent again. Send new answers as %2?</translation>
    </message>
    <message>
        <source>Покинуть класс? Неотправленные ответы (%1) останутся только в дневнике на этом компьютере.</source>
        <translation>Leave the class? The unsent answers (%1) will stay only in the journal on this computer.</translation>
    </message>
    <message>
        <source>Пароль не введен, и на сервер класса ничего не отправлялось. Ответы хранятся на этом компьютере; введите пароль в «Дневник → Класс…».</source>
        <translation>No password was entered, and nothing was sent to the class server. The answers are kept on this computer; enter the password in “Journal → Class…”.</translation>
    </message>
    <message>
        <source>этого компьютера</source>
        <translation>this computer</translation>
    </message>
    <message>
        <source>Сервер не принял пароль пользователя %1. Проверьте пароль; если он верен, проверьте имя пользователя: сервер не говорит, есть ли такой.</source>
        <translation>The server did not accept the password of user %1. Check the password; if it is right, check the user name: the server does not say whether such a user exists.</translation>
    </message>
    <message>
        <source>На сервере нет пользователя %1. Проверьте имя пользователя.</source>
        <translation>The server has no user %1. Check the user name.</translation>
    </message>
    <message>
        <source>На сервере нет базы данных %1. Проверьте имя базы данных.</source>
        <translation>The server has no database %1. Check the database name.</translation>
    </message>
    <message>
        <source>Сервер %1 не найден: такого имени в сети нет. Проверьте имя сервера.</source>
        <translation>Server %1 was not found: no such name on the network. Check the server name.</translation>
    </message>
    <message>
        <source>Сервер %1 не отвечает. Проверьте имя сервера и порт; возможно, сервер выключен или сеть недоступна.</source>
        <translation>Server %1 does not answer. Check the server name and the port; the server may be off or the network down.</translation>
    </message>
    <message>
        <source>Сервер %1 не поддерживает шифрованное соединение. Выберите шифрование «если сервер умеет» или попросите учителя включить его на сервере.</source>
        <translation>Server %1 does not support an encrypted connection. Choose the encryption “if the server can”, or ask the teacher to turn it on at the server.</translation>
    </message>
    <message>
        <source>Сертификат сервера %1 не подтвержден. Проверьте файл сертификата центра и имя сервера.</source>
        <translation>The certificate of server %1 is not confirmed. Check the authority certificate file and the server name.</translation>
    </message>
    <message>
        <source>Вход для пользователя %1 закрыт учителем.</source>
        <translation>The teacher has closed the login of user %1.</translation>
    </message>
    <message>
        <source>Пользователь %1 не ученик и не учитель этого класса. Проверьте имя пользователя.</source>
        <translation>User %1 is neither a learner nor a teacher of this class. Check the user name.</translation>
    </message>
    <message>
        <source>Отправить и прежние ответы (%1)?</source>
        <translation>Send the earlier answers too (%1)?</translation>
    </message>
    <message>
        <source>В дневнике уже есть ответы, которые в этот класс не отправлялись. Учитель увидит их, если отправить и их.</source>
        <translation>The journal already holds answers that were not sent to this class. The teacher will see them if you send them too.</translation>
    </message>
    <message>
        <source>Отправить все</source>
        <translation>Send all</translation>
    </message>
    <message>
        <source>Только новые</source>
        <translation>Only new ones</translation>
    </message>
    <message>
        <source>Вход учителя: доступна «Дневник → Сводка класса», ответы с этого входа не отправляются.</source>
        <translation>Teacher’s login: “Journal → Class summary” is available; no answers are sent from this login.</translation>
    </message>
    <message>
        <source>Вход ученика: ответы отправляются учителю.</source>
        <translation>Learner’s login: the answers are sent to the teacher.</translation>
    </message>
    <message>
        <source>Вход учителя: сводка класса доступна</source>
        <translation>Teacher’s login: the class summary is available</translation>
    </message>
</context>
<context>
    <name>CurvePlot</name>
    <message>
        <source>Верно из последних %1 новых карт, %</source>
        <translation>Right of the last %1 new charts, %</translation>
    </message>
    <message>
        <source>новых карт отвечено</source>
        <translation>new charts answered</translation>
    </message>
    <message>
        <source>90 % впервые: %1-я карта</source>
        <translation>90 % first reached: chart %1</translation>
    </message>
    <message>
        <source>Кривая обучения</source>
        <translation>Learning curve</translation>
    </message>
</context>
<context>
    <name>DaysPlot</name>
    <message>
        <source>Ответов за день</source>
        <translation>Answers a day</translation>
    </message>
    <message>
        <source>Верно, %</source>
        <translation>Right, %</translation>
    </message>
    <message>
        <source>число, до %1</source>
        <translation>day, up to %1</translation>
    </message>
    <message>
        <source>ответов</source>
        <translation>answers</translation>
    </message>
    <message>
        <source>верно</source>
        <translation>right</translation>
    </message>
    <message>
        <source>Последние 30 дней</source>
        <translation>Last 30 days</translation>
    </message>
</context>
<context>
    <name>DialogButtons</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DrillDialog</name>
    <message>
        <source>разрешить подсказки</source>
        <translation>allow hints</translation>
    </message>
    <message>
        <source>Тренировка</source>
        <translation>Drill</translation>
    </message>
    <message>
        <source>вопросы по номерам</source>
        <translation>numbered questions</translation>
    </message>
    <message>
        <source>новые карты, уровень «%1»</source>
        <translation>new charts, level &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Тема:</source>
        <translation>Topic:</translation>
    </message>
    <message>
        <source>Карты:</source>
        <translation>Charts:</translation>
    </message>
    <message>
        <source>Вопросов:</source>
        <translation>Questions:</translation>
    </message>
</context>
<context>
    <name>DrillMode</name>
    <message>
        <source>Тренировка…</source>
        <translation>Drill…</translation>
    </message>
    <message>
        <source>Дальше</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Прервать тренировку</source>
        <translation>Leave the drill</translation>
    </message>
    <message>
        <source>Следующий вопрос тренировки (Пробел)</source>
        <translation>The drill&apos;s next question (Space)</translation>
    </message>
    <message>
        <source>Тренировка %1 из %2 — %3</source>
        <translation>Drill %1 of %2 — %3</translation>
    </message>
</context>
<context>
    <name>DrillSummary</name>
    <message>
        <source>Итог тренировки</source>
        <translation>Drill summary</translation>
    </message>
    <message>
        <source>Тема: %1</source>
        <translation>Topic: %1</translation>
    </message>
    <message>
        <source>Время: %1</source>
        <translation>Time: %1</translation>
    </message>
    <message>
        <source>Ошибок нет.</source>
        <translation>No mistakes.</translation>
    </message>
    <message>
        <source>Ошибки — ссылка открывает разбор вопроса:&lt;ul&gt;</source>
        <translation>Mistakes (a link opens the question&apos;s explanation):&lt;ul&gt;</translation>
    </message>
    <message>
        <source>Еще раз</source>
        <translation>Again</translation>
    </message>
    <message>
        <source>Работа над ошибками</source>
        <translation>Go over mistakes</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Верно: %1 из %2</source>
        <translation>Right: %1 of %2</translation>
    </message>
</context>
<context>
    <name>ExamDialog</name>
    <message>
        <source>Зачет</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>без ограничения</source>
        <translation>no limit</translation>
    </message>
    <message>
        <source> мин</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Время, минут</source>
        <translation>Time, minutes</translation>
    </message>
    <message>
        <source>необязательно</source>
        <translation>optional</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Вопросов:</source>
        <translation>Questions:</translation>
    </message>
    <message>
        <source>Время:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Имя:</source>
        <translation>Name:</translation>
    </message>
</context>
<context>
    <name>ExamMode</name>
    <message>
        <source>Зачет…</source>
        <translation>Test…</translation>
    </message>
    <message>
        <source>Прервать зачет</source>
        <translation>Stop the test</translation>
    </message>
    <message>
        <source>Зачет</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Без ограничения времени</source>
        <translation>No time limit</translation>
    </message>
    <message>
        <source>Осталось %1:%2</source>
        <translation>Time left %1:%2</translation>
    </message>
    <message>
        <source>Вопрос %1 из %2</source>
        <translation>Question %1 of %2</translation>
    </message>
    <message>
        <source>Отвечено: %1</source>
        <translation>Answered: %1</translation>
    </message>
    <message>
        <source>Ни один вариант не отмечен. Оставить вопрос без ответа? Он будет засчитан как неверный.</source>
        <translation>No option is checked. Leave the question unanswered? It will count as wrong.</translation>
    </message>
    <message>
        <source>Идет зачет. Закрыть программу и прервать его?</source>
        <translation>A test is running. Quit the program and stop the test?</translation>
    </message>
</context>
<context>
    <name>ExamReport</name>
    <message>
        <source>Результат: %1 из %2 (%3 %)</source>
        <translation>Result: %1 of %2 (%3%)</translation>
    </message>
    <message>
        <source>%1 мин %2 с</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>не указан</source>
        <translation>not given</translation>
    </message>
    <message>
        <source>Учащийся</source>
        <translation>Learner</translation>
    </message>
    <message>
        <source>Начало (местное)</source>
        <translation>Start (local)</translation>
    </message>
    <message>
        <source>Начало (UTC)</source>
        <translation>Start (UTC)</translation>
    </message>
    <message>
        <source>Верно</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>Вопросов</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>Верно, %</source>
        <translation>Correct, %</translation>
    </message>
    <message>
        <source>Затрачено, с</source>
        <translation>Time used, s</translation>
    </message>
    <message>
        <source>Затрачено, мм:сс</source>
        <translation>Time used, mm:ss</translation>
    </message>
    <message>
        <source>Время вышло</source>
        <translation>Time ran out</translation>
    </message>
    <message>
        <source>Зачет прерван</source>
        <translation>Test stopped</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Ответ</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Верный ответ</source>
        <translation>Correct answer</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Зачет</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Кворинта</source>
        <translation>Kvorinta</translation>
    </message>
    <message>
        <source>Зачет по чтению диагностической карты</source>
        <translation>Test in reading the diagnostic chart</translation>
    </message>
    <message>
        <source>Учащийся: %1</source>
        <translation>Learner: %1</translation>
    </message>
    <message>
        <source>Дата: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>Затрачено: %1%2</source>
        <translation>Time used: %1%2</translation>
    </message>
    <message>
        <source> (время вышло)</source>
        <translation> (time ran out)</translation>
    </message>
    <message>
        <source> (зачет прерван)</source>
        <translation> (test stopped)</translation>
    </message>
    <message>
        <source>%1. Вопрос не задан — %2</source>
        <translation>%1. Question not reached — %2</translation>
    </message>
    <message>
        <source>%1. Вопрос %2 %3 — ответ: %4; верно: %5</source>
        <translation>%1. Question %2 %3 — answer: %4; correct: %5</translation>
    </message>
    <message>
        <source>Вопрос %1: верно «%2»</source>
        <translation>Question %1: correct “%2”</translation>
    </message>
</context>
<context>
    <name>ExamResultWindow</name>
    <message>
        <source>Результат зачета</source>
        <translation>Test result</translation>
    </message>
    <message>
        <source>Учащийся: %1</source>
        <translation>Learner: %1</translation>
    </message>
    <message>
        <source>Дата: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source> (время вышло)</source>
        <translation> (time ran out)</translation>
    </message>
    <message>
        <source> (зачет прерван)</source>
        <translation> (test stopped)</translation>
    </message>
    <message>
        <source>Затрачено: %1%2</source>
        <translation>Time used: %1%2</translation>
    </message>
    <message>
        <source>Ответ</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Ваш ответ</source>
        <translation>Your answer</translation>
    </message>
    <message>
        <source>Верный ответ</source>
        <translation>Right answer</translation>
    </message>
    <message>
        <source>Ответы зачета</source>
        <translation>The test&apos;s answers</translation>
    </message>
    <message>
        <source>нет ответа</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>Повторить ошибки</source>
        <translation>Repeat mistakes</translation>
    </message>
    <message>
        <source>Сохранить PDF…</source>
        <translation>Save PDF…</translation>
    </message>
    <message>
        <source>Сохранить CSV…</source>
        <translation>Save CSV…</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Сохранить результат</source>
        <translation>Save the result</translation>
    </message>
    <message>
        <source>зачет.</source>
        <translation>test.</translation>
    </message>
</context>
<context>
    <name>Explanation</name>
    <message numerus="yes">
        <source>%n точек</source>
        <translation>
            <numerusform>%n dot</numerusform>
            <numerusform>%n dots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n точка</source>
        <translation>
            <numerusform>%n dot</numerusform>
            <numerusform>%n dots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n точки</source>
        <translation>
            <numerusform>%n dot</numerusform>
            <numerusform>%n dots</numerusform>
        </translation>
    </message>
    <message>
        <source>избыток</source>
        <translation>excess</translation>
    </message>
    <message>
        <source>недостаток</source>
        <translation>deficiency</translation>
    </message>
    <message>
        <source>сильный избыток</source>
        <translation>strong excess</translation>
    </message>
    <message>
        <source>сильный недостаток</source>
        <translation>strong deficiency</translation>
    </message>
    <message>
        <source>сильный избыток у В2</source>
        <translation>a strong excess at Hi2</translation>
    </message>
    <message>
        <source>избыток чуть за В1</source>
        <translation>an excess just past Hi1</translation>
    </message>
    <message>
        <source>недостаток чуть за Н1</source>
        <translation>a deficiency just past Lo1</translation>
    </message>
    <message>
        <source>сильный недостаток у Н2</source>
        <translation>a strong deficiency at Lo2</translation>
    </message>
    <message>
        <source>в коридоре</source>
        <translation>in the corridor</translation>
    </message>
    <message>
        <source>%1 с обеих сторон (%2)</source>
        <translation>%1 on both sides (%2)</translation>
    </message>
    <message>
        <source>%1 слева (%2)</source>
        <translation>%1 on the left (%2)</translation>
    </message>
    <message>
        <source>%1 справа (%2)</source>
        <translation>%1 on the right (%2)</translation>
    </message>
    <message>
        <source>%1 с обеих сторон</source>
        <translation>%1 on both sides</translation>
    </message>
    <message>
        <source>%1 слева, %2 справа</source>
        <translation>%1 on the left, %2 on the right</translation>
    </message>
    <message>
        <source>%1 только слева</source>
        <translation>%1 on the left only</translation>
    </message>
    <message>
        <source>%1 только справа</source>
        <translation>%1 on the right only</translation>
    </message>
    <message>
        <source>%1 — %2 слева (%3) и справа (%4)</source>
        <translation>%1 — %2 on the left (%3) and on the right (%4)</translation>
    </message>
    <message>
        <source>%1 — %2 слева (%3), %4 справа (%5)</source>
        <translation>%1 — %2 on the left (%3), %4 on the right (%5)</translation>
    </message>
    <message>
        <source>%1 — %2 слева (%3)</source>
        <translation>%1 — %2 on the left (%3)</translation>
    </message>
    <message>
        <source>%1 — %2 справа (%3)</source>
        <translation>%1 — %2 on the right (%3)</translation>
    </message>
    <message>
        <source>%1 слева (%2) и справа (%3)</source>
        <translation>%1 on the left (%2) and on the right (%3)</translation>
    </message>
    <message>
        <source>нет.</source>
        <translation>none.</translation>
    </message>
    <message>
        <source>слева выше на %1</source>
        <translation>higher on the left by %1</translation>
    </message>
    <message>
        <source>слева ниже на %1</source>
        <translation>lower on the left by %1</translation>
    </message>
    <message>
        <source>справа выше на %1</source>
        <translation>higher on the right by %1</translation>
    </message>
    <message>
        <source>справа ниже на %1</source>
        <translation>lower on the right by %1</translation>
    </message>
    <message>
        <source>1. Общий уровень. Среднее %1; выше нормы %2 из 24 — почти все: общее перевозбуждение вегетативной нервной системы.</source>
        <translation>1. Overall level. Mean %1; %2 of 24 above the norm — almost all: general over-excitation of the autonomic nervous system.</translation>
    </message>
    <message>
        <source>1. Общий уровень. Среднее %1; ниже нормы %2 из 24 — почти все: истощение, сниженная сопротивляемость.</source>
        <translation>1. Overall level. Mean %1; %2 of 24 below the norm — almost all: exhaustion, lowered resistance.</translation>
    </message>
    <message>
        <source>1. Общий уровень. Среднее %1 — выше нормы за счет отклонений, перечисленных ниже (выше нормы %2 из 24).</source>
        <translation>1. Overall level. Mean %1, above the norm because of the deviations listed below (%2 of 24 above the norm).</translation>
    </message>
    <message>
        <source>1. Общий уровень. Среднее %1 — ниже нормы за счет отклонений, перечисленных ниже (ниже нормы %2 из 24).</source>
        <translation>1. Overall level. Mean %1, below the norm because of the deviations listed below (%2 of 24 below the norm).</translation>
    </message>
    <message>
        <source>1. Общий уровень. Среднее %1 — в пределах нормы.</source>
        <translation>1. Overall level. Mean %1, within the norm.</translation>
    </message>
    <message>
        <source> Левая сторона %1, правая %2 (Лев./Прав. %3); Инь %4, Янь %5; Верх/Низ %6.</source>
        <translation> Left side %1, right side %2 (Left/Right %3); Yin %4, Yang %5; Upper/Lower %6.</translation>
    </message>
    <message>
        <source>%1 и %2 — оба выше нормы</source>
        <translation>%1 and %2 — both above the norm</translation>
    </message>
    <message>
        <source>%1 и %2 — оба ниже нормы</source>
        <translation>%1 and %2 — both below the norm</translation>
    </message>
    <message>
        <source>5. Парные меридианы, которые согласуются: %1</source>
        <translation>5. Paired meridians that agree: %1</translation>
    </message>
    <message>
        <source>Заключение: «%1». Его ключ: %2. %3</source>
        <translation>Finding: “%1”. Its key: %2. %3</translation>
    </message>
    <message>
        <source> На этой карте ключ виден не полностью.</source>
        <translation> On this chart the key does not show in full.</translation>
    </message>
    <message>
        <source> Поддерживающее отклонение: %1.</source>
        <translation> Supporting deviation: %1.</translation>
    </message>
    <message>
        <source> Поддерживающие отклонения: %1.</source>
        <translation> Supporting deviations: %1.</translation>
    </message>
    <message>
        <source> Случайное отклонение: %1 — к картине заключения не относится.</source>
        <translation> Incidental deviation: %1, not part of the finding&apos;s pattern.</translation>
    </message>
    <message>
        <source> Случайные отклонения: %1 — к картине заключения не относятся.</source>
        <translation> Incidental deviations: %1, not part of the finding&apos;s pattern.</translation>
    </message>
    <message>
        <source>Для этого заключения нужны сильные отклонения у В2/Н2; на карте все отклонения чуть за линией.</source>
        <translation>This finding needs strong deviations at Hi2/Lo2; on the chart every deviation lies just past a line.</translation>
    </message>
    <message>
        <source>Для этого заключения нужны отклонения чуть за линией, без сильных; на карте есть сильные у В2/Н2: %1.</source>
        <translation>This finding needs deviations just past a line and none strong; the chart has strong ones at Hi2/Lo2: %1.</translation>
    </message>
    <message>
        <source>Для этого заключения нужно расщепление — отклонение на одной стороне; на карте расщеплений нет.</source>
        <translation>This finding needs a split, a deviation on one side only; the chart shows no split.</translation>
    </message>
    <message>
        <source>Для этого заключения расщеплений не бывает; на карте есть: %1.</source>
        <translation>This finding shows no split; the chart has: %1.</translation>
    </message>
    <message>
        <source> — ключ этого заключения его не объясняет</source>
        <translation>, which this finding&apos;s key does not explain</translation>
    </message>
    <message>
        <source>нужен %1 — на карте его нет</source>
        <translation>needs %1, which is not on the chart</translation>
    </message>
    <message>
        <source>нужен %1, на карте %2</source>
        <translation>needs %1, on the chart %2</translation>
    </message>
    <message>
        <source>нужно в коридоре, на карте %1</source>
        <translation>should be in the corridor, on the chart %1</translation>
    </message>
    <message>
        <source>на карте %1</source>
        <translation>on the chart %1</translation>
    </message>
    <message>
        <source> — ключ этого заключения их не объясняет</source>
        <translation>, which this finding&apos;s key does not explain</translation>
    </message>
    <message>
        <source>%1 с обеих сторон: %2 (%3 и %4)%5</source>
        <translation>%1 on both sides: %2 (%3 and %4)%5</translation>
    </message>
    <message>
        <source>%1 с обеих сторон: %2%3</source>
        <translation>%1 on both sides: %2%3</translation>
    </message>
    <message>
        <source>%1 слева: %2 (%3)%4</source>
        <translation>%1 on the left: %2 (%3)%4</translation>
    </message>
    <message>
        <source>%1 справа: %2 (%3)%4</source>
        <translation>%1 on the right: %2 (%3)%4</translation>
    </message>
    <message>
        <source>%1 слева: %2%3</source>
        <translation>%1 on the left: %2%3</translation>
    </message>
    <message>
        <source>%1 справа: %2%3</source>
        <translation>%1 on the right: %2%3</translation>
    </message>
    <message>
        <source>Вы выбрали «%1».</source>
        <translation>You chose “%1”.</translation>
    </message>
    <message>
        <source>выше нормы %1 из 24, нужно не меньше %2</source>
        <translation>%1 of 24 above the norm, at least %2 needed</translation>
    </message>
    <message>
        <source>ниже нормы %1 из 24, нужно не меньше %2</source>
        <translation>%1 of 24 below the norm, at least %2 needed</translation>
    </message>
    <message>
        <source> Для этого заключения нужно, чтобы почти все точки — не меньше %1 из 24 — были выше нормы; на этой карте выше нормы %2 из 24.</source>
        <translation> This finding needs almost all dots, at least %1 of 24, above the norm; on this chart %2 of 24 are above it.</translation>
    </message>
    <message>
        <source> Для этого заключения нужно, чтобы почти все точки — не меньше %1 из 24 — были ниже нормы; на этой карте ниже нормы %2 из 24.</source>
        <translation> This finding needs almost all dots, at least %1 of 24, below the norm; on this chart %2 of 24 are below it.</translation>
    </message>
    <message>
        <source>выше нормы %1 из 24 — почти все: это общее состояние, а ключ этого заключения объясняет лишь часть из них</source>
        <translation>%1 of 24 above the norm, almost all: this is a general state, and this finding&apos;s key explains only some of them</translation>
    </message>
    <message>
        <source>ниже нормы %1 из 24 — почти все: это общее состояние, а ключ этого заключения объясняет лишь часть из них</source>
        <translation>%1 of 24 below the norm, almost all: this is a general state, and this finding&apos;s key explains only some of them</translation>
    </message>
    <message>
        <source> Для этого заключения нужно: %1.</source>
        <translation> This finding needs: %1.</translation>
    </message>
    <message>
        <source> Этот ключ на карте есть целиком, но объясняет не все: верное заключение объясняет все ключевые отклонения, и его ключ включает этот и еще %1.</source>
        <translation> This key shows on the chart in full, but it does not explain everything: the right finding explains all the key deviations, and its key holds this one and also %1.</translation>
    </message>
    <message>
        <source> Без объяснения остается: %1.</source>
        <translation> Left unexplained: %1.</translation>
    </message>
    <message>
        <source> На этой карте иначе: %1.</source>
        <translation> This chart shows otherwise: %1.</translation>
    </message>
    <message>
        <source>слева</source>
        <translation>on the left</translation>
    </message>
    <message>
        <source>справа</source>
        <translation>on the right</translation>
    </message>
    <message>
        <source>Разбор карты</source>
        <translation>Chart analysis</translation>
    </message>
    <message>
        <source>2. Расщепления (разница между левой и правой стороной — шаг шкалы и больше): нет.</source>
        <translation>2. Splits (a gap between the left and the right side of one scale step or more): none.</translation>
    </message>
    <message>
        <source>2. Расщепления (разница между левой и правой стороной — шаг шкалы и больше): %1 (скобка на правом поле карты). Расщепление указывает скорее на сторону или область тела, чем на орган.</source>
        <translation>2. Splits (a gap between the left and the right side of one scale step or more): %1 (bracket in the chart&apos;s right margin). A split points to a side or a region of the body rather than to the organ.</translation>
    </message>
    <message>
        <source>2. Расщепления (разница между левой и правой стороной — шаг шкалы и больше): %1 (скобки на правом поле карты). Расщепление указывает скорее на сторону или область тела, чем на орган.</source>
        <translation>2. Splits (a gap between the left and the right side of one scale step or more): %1 (brackets in the chart&apos;s right margin). A split points to a side or a region of the body rather than to the organ.</translation>
    </message>
    <message>
        <source>3. Сильные отклонения (у Н2/В2): %1</source>
        <translation>3. Strong deviations (at Lo2/Hi2): %1</translation>
    </message>
    <message>
        <source>4. Отклонения чуть за линией Н1/В1: %1</source>
        <translation>4. Deviations just past the Lo1/Hi1 lines: %1</translation>
    </message>
    <message>
        <source>случайное</source>
        <translation>incidental</translation>
    </message>
</context>
<context>
    <name>ExplanationMode</name>
    <message>
        <source>Разбор</source>
        <translation>Explanation</translation>
    </message>
    <message>
        <source>Разбор после ответа</source>
        <translation>Explanation after answering</translation>
    </message>
</context>
<context>
    <name>ExplanationPanel</name>
    <message>
        <source>Разбор</source>
        <translation>Explanation</translation>
    </message>
</context>
<context>
    <name>FiguresMode</name>
    <message>
        <source>Вычислить показатели</source>
        <translation>Work out the figures</translation>
    </message>
    <message>
        <source>✗ наоборот</source>
        <translation>✗ inverted</translation>
    </message>
    <message>
        <source>верно</source>
        <translation>right</translation>
    </message>
    <message>
        <source>неверно: отношение перевернуто, верно %1</source>
        <translation>wrong: the ratio is upside down, right is %1</translation>
    </message>
    <message>
        <source>неверно: отношение перевернуто</source>
        <translation>wrong: the ratio is upside down</translation>
    </message>
    <message>
        <source>неверно, верно %1</source>
        <translation>wrong, right is %1</translation>
    </message>
    <message>
        <source>неверно</source>
        <translation>wrong</translation>
    </message>
</context>
<context>
    <name>Guard</name>
    <message>
        <source>Непредвиденная ошибка.</source>
        <translation>An unexpected error.</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>кисть: ладонная сторона запястья, у большого пальца (LU9)</source>
        <translation>hand: palm side of the wrist, at the thumb (LU9)</translation>
    </message>
    <message>
        <source>кисть: тыл запястья, «анатомическая табакерка» (LI5)</source>
        <translation>hand: back of the wrist, the &quot;anatomical snuffbox&quot; (LI5)</translation>
    </message>
    <message>
        <source>стопа: тыл стопы, высшая точка подъема (ST42)</source>
        <translation>foot: top of the foot, the highest point of the instep (ST42)</translation>
    </message>
    <message>
        <source>стопа: внутренний край, за головкой первой плюсневой кости (SP3)</source>
        <translation>foot: inner edge, behind the head of the first metatarsal (SP3)</translation>
    </message>
    <message>
        <source>кисть: ладонная сторона запястья, у мизинца (HT7)</source>
        <translation>hand: palm side of the wrist, at the little finger (HT7)</translation>
    </message>
    <message>
        <source>кисть: локтевой край тыла запястья (SI5)</source>
        <translation>hand: ulnar edge of the back of the wrist (SI5)</translation>
    </message>
    <message>
        <source>стопа: наружный край, за основанием мизинца (BL65)</source>
        <translation>foot: outer edge, behind the base of the little toe (BL65)</translation>
    </message>
    <message>
        <source>стопа: внутренняя лодыжка, между ее вершиной и ахилловым сухожилием (KI3)</source>
        <translation>foot: inner ankle, between its tip and the Achilles tendon (KI3)</translation>
    </message>
    <message>
        <source>кисть: середина ладонной складки запястья (PC7)</source>
        <translation>hand: middle of the palm-side wrist crease (PC7)</translation>
    </message>
    <message>
        <source>кисть: середина тыльной складки запястья (TE4)</source>
        <translation>hand: middle of the back wrist crease (TE4)</translation>
    </message>
    <message>
        <source>стопа: наружная лодыжка, впадина впереди и ниже нее (GB40)</source>
        <translation>foot: outer ankle, the hollow in front of and below it (GB40)</translation>
    </message>
    <message>
        <source>стопа: тыл стопы, между первой и второй плюсневыми костями (LR3)</source>
        <translation>foot: top of the foot, between the first and second metatarsals (LR3)</translation>
    </message>
    <message>
        <source>Как читать карту</source>
        <translation>How to read the chart</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>&lt;h3&gt;%1&lt;/h3&gt;&lt;p&gt;Версия %2&lt;/p&gt;&lt;p&gt;Тренажер чтения меридианной диагностической карты: карта, варианты заключений, проверка ответа и ее разбор.&lt;/p&gt;&lt;p&gt;© 2026 разработчики Кворинты&lt;/p&gt;&lt;p&gt;Это свободная программа: ее можно распространять и изменять на условиях GNU General Public License версии 3 или (по вашему выбору) любой более поздней версии. Программа распространяется без каких-либо гарантий. Текст лицензии: &lt;a href=&quot;https://www.gnu.org/licenses/gpl-3.0.html&quot;&gt;gnu.org/licenses/gpl-3.0.html&lt;/a&gt;, в Debian — файл /usr/share/common-licenses/GPL-3.&lt;/p&gt;&lt;p&gt;Карты, заключения, рисунки точек и пояснения написаны и нарисованы для этой программы. Надписи карты набраны шрифтом DejaVu Sans (лицензия Bitstream Vera, изменения DejaVu — общественное достояние).&lt;/p&gt;&lt;p&gt;Программа учит читать карту и не заменяет осмотра врача.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;%1&lt;/h3&gt;&lt;p&gt;Version %2&lt;/p&gt;&lt;p&gt;A trainer for reading the meridian diagnostic chart: a chart, candidate findings, the answer checked and explained.&lt;/p&gt;&lt;p&gt;© 2026 the Kvorinta developers&lt;/p&gt;&lt;p&gt;This is free software: you can redistribute it and modify it under the terms of the GNU General Public License, version 3 or (at your option) any later version. It comes with no warranty. The licence: &lt;a href=&quot;https://www.gnu.org/licenses/gpl-3.0.html&quot;&gt;gnu.org/licenses/gpl-3.0.html&lt;/a&gt;, on Debian the file /usr/share/common-licenses/GPL-3.&lt;/p&gt;&lt;p&gt;The charts, findings, point drawings and explanations were written and drawn for this program. The chart&apos;s text is set in DejaVu Sans (Bitstream Vera licence, the DejaVu changes in the public domain).&lt;/p&gt;&lt;p&gt;The program teaches reading the chart and does not replace a physician&apos;s examination.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Верхний блок — левая сторона тела</source>
        <translation>Upper block: the left side of the body</translation>
    </message>
    <message>
        <source>Коридор нормы между Н1 и В1</source>
        <translation>The normal corridor between L1 and H1</translation>
    </message>
    <message>
        <source>Ср. — норма, 100</source>
        <translation>M: the norm, 100</translation>
    </message>
    <message>
        <source>В2 и Н2 — сильное отклонение</source>
        <translation>H2 and L2: a strong deviation</translation>
    </message>
    <message>
        <source>Нижний блок — правая сторона тела</source>
        <translation>Lower block: the right side of the body</translation>
    </message>
    <message>
        <source>Ряд меридиана: точки слева и справа сравнивают</source>
        <translation>A meridian&apos;s row: compare its left and right dots</translation>
    </message>
    <message>
        <source>Поля для вычисленных показателей</source>
        <translation>Boxes for the figures worked out</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>HintMode</name>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
</context>
<context>
    <name>JournalKeeper</name>
    <message>
        <source>Дневник</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Вести дневник на этом компьютере</source>
        <translation>Keep the journal on this computer</translation>
    </message>
    <message>
        <source>Очистить дневник…</source>
        <translation>Clear the journal…</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Экспорт в CSV…</source>
        <translation>Export to CSV…</translation>
    </message>
    <message>
        <source>Перестать вести дневник на этом компьютере? Файл дневника можно сохранить, чтобы продолжить позже, или удалить.</source>
        <translation>Stop keeping the journal on this computer? The journal file can be kept aside, to be continued later, or deleted.</translation>
    </message>
    <message>
        <source>Удалить файл</source>
        <translation>Delete the file</translation>
    </message>
    <message>
        <source>Сохранить файл</source>
        <translation>Keep the file</translation>
    </message>
    <message>
        <source>Удалить из дневника все ответы? Это нельзя отменить.</source>
        <translation>Delete every answer from the journal? This cannot be undone.</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Экспорт дневника</source>
        <translation>Export the journal</translation>
    </message>
    <message>
        <source>дневник.csv</source>
        <translation>journal.csv</translation>
    </message>
    <message>
        <source>Экспорт дневника…</source>
        <translation>Exporting the journal…</translation>
    </message>
    <message>
        <source>Ответы этого занятия хранятся только в памяти и при выходе пропадут. Сохранить дневник на этом компьютере, чтобы продолжить его в следующий раз?</source>
        <translation>This session&apos;s answers are kept only in memory and will be lost on quitting. Keep the journal on this computer, to continue it next time?</translation>
    </message>
    <message>
        <source>Сохранить дневник</source>
        <translation>Keep the journal</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t keep</translation>
    </message>
</context>
<context>
    <name>JournalWords</name>
    <message>
        <source>на диске не осталось места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>нет прав на запись в папку %1</source>
        <translation>there is no permission to write to the folder %1</translation>
    </message>
    <message>
        <source>нет папки %1</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message>
        <source>файл %1 занят другой программой</source>
        <translation>the file %1 is in use by another program</translation>
    </message>
    <message>
        <source>файл %1 поврежден</source>
        <translation>the file %1 is damaged</translation>
    </message>
    <message>
        <source>файл %1 записан более новой версией программы</source>
        <translation>the file %1 was written by a newer version of the program</translation>
    </message>
    <message>
        <source>запись отменена</source>
        <translation>writing was cancelled</translation>
    </message>
    <message>
        <source>ошибка записи в %1</source>
        <translation>an error occurred while writing to %1</translation>
    </message>
    <message>
        <source>Файл дневника %1 записан более новой версией программы и оставлен как есть; в этом сеансе дневник ведется в памяти.</source>
        <translation>The journal file %1 was written by a newer version of the program and has been left as it is; in this session the journal is kept in memory.</translation>
    </message>
    <message>
        <source>Дневник не удается вести в файле: %1. В этом сеансе он ведется в памяти, и ответы после закрытия программы не сохранятся.</source>
        <translation>The journal cannot be kept in a file: %1. In this session it is kept in memory, and the answers will not be saved when the program closes.</translation>
    </message>
    <message>
        <source>Файл дневника был поврежден или принадлежит другой программе. Он сохранен под именем %1, начат новый дневник.</source>
        <translation>The journal file was damaged or belongs to another program. It has been kept as %1, and a new journal has been started.</translation>
    </message>
    <message>
        <source>Дневник больше не удается записать на диск; дальше он ведется в памяти.</source>
        <translation>The journal can no longer be written to the disk; from now on it is kept in memory.</translation>
    </message>
    <message>
        <source>Запись файла %1 отменена; прежний файл не изменен.</source>
        <translation>Writing the file %1 was cancelled; the previous file is unchanged.</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2.</source>
        <translation>The file %1 could not be written: %2.</translation>
    </message>
    <message>
        <source>Дневник не очищен: файл %1 сейчас занят другой программой. Ничего не удалено; попробуйте еще раз, когда она закончит запись.</source>
        <translation>The journal was not cleared: the file %1 is in use by another program right now. Nothing was deleted; try again once it has finished writing.</translation>
    </message>
    <message>
        <source>Дневник не очищен: файл дневника еще открывается. Ничего не удалено; попробуйте еще раз через несколько секунд.</source>
        <translation>The journal was not cleared: the journal file is still being opened. Nothing was deleted; try again in a few seconds.</translation>
    </message>
    <message>
        <source>нет прав на чтение файла %1</source>
        <translation>no permission to read the file %1</translation>
    </message>
    <message>
        <source>файл %1 открыт только для чтения</source>
        <translation>the file %1 is read-only</translation>
    </message>
    <message>
        <source>на месте файла %1 находится папка, канал, ссылка на несуществующий файл или другой особый файл</source>
        <translation>%1 is a folder, a pipe, a link to a missing file or another special file, not a regular file</translation>
    </message>
</context>
<context>
    <name>LargeText</name>
    <message>
        <source>Крупный шрифт</source>
        <translation>Large text</translation>
    </message>
</context>
<context>
    <name>Level</name>
    <message>
        <source>Легкий</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Трудный</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>Обычный</source>
        <translation>Normal</translation>
    </message>
</context>
<context>
    <name>MasteryPage</name>
    <message>
        <source>освоено</source>
        <translation>mastered</translation>
    </message>
    <message>
        <source>учится</source>
        <translation>learning</translation>
    </message>
    <message>
        <source>забывается</source>
        <translation>fading</translation>
    </message>
    <message>
        <source>не начато</source>
        <translation>not started</translation>
    </message>
    <message>
        <source>Освоено %1 из %2</source>
        <translation>Mastered %1 of %2</translation>
    </message>
    <message>
        <source>%v из %m</source>
        <translation>%v of %m</translation>
    </message>
    <message>
        <source>Заключение</source>
        <translation>Finding</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Помнится</source>
        <translation>Recall</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Due</translation>
    </message>
    <message>
        <source>Ответов</source>
        <translation>Reviews</translation>
    </message>
    <message>
        <source>Медиана, с</source>
        <translation>Median, s</translation>
    </message>
    <message>
        <source>Двойной щелчок — тренировка по этому заключению</source>
        <translation>Double-click: a drill of this finding</translation>
    </message>
    <message>
        <source>Цель повторения: помнить %1 %</source>
        <translation>Review goal: remember %1 %</translation>
    </message>
</context>
<context>
    <name>ModeLine</name>
    <message>
        <source>Режим</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Зачет</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Тренировка: %1</source>
        <translation>Drill: %1</translation>
    </message>
    <message>
        <source>Работа над ошибками</source>
        <translation>Going over mistakes</translation>
    </message>
    <message>
        <source>Повторение · ждут: %1</source>
        <translation>Review · due: %1</translation>
    </message>
    <message>
        <source>Новая карта</source>
        <translation>New chart</translation>
    </message>
    <message>
        <source>Свободная практика</source>
        <translation>Free practice</translation>
    </message>
</context>
<context>
    <name>NewCharts</name>
    <message>
        <source>Новая карта</source>
        <translation>New chart</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
</context>
<context>
    <name>OptionRows</name>
    <message>
        <source>Вариант %1, клавиша %2</source>
        <translation>Option %1, key %2</translation>
    </message>
    <message>
        <source>Вариант %1, клавиша %2: %3</source>
        <translation>Option %1, key %2: %3</translation>
    </message>
    <message>
        <source>Вычеркнут подсказкой: </source>
        <translation>Struck out by a hint: </translation>
    </message>
</context>
<context>
    <name>PlotModule</name>
    <message>
        <source>График не удалось показать: не найден модуль %1.</source>
        <translation>The plot cannot be shown: the module %1 was not found.</translation>
    </message>
</context>
<context>
    <name>PracticeCommands</name>
    <message>
        <source>Работа над ошибками</source>
        <translation>Go over mistakes</translation>
    </message>
    <message>
        <source>Повторение</source>
        <translation>Review</translation>
    </message>
</context>
<context>
    <name>QuestionReview</name>
    <message>
        <source>Новая карта</source>
        <translation>New chart</translation>
    </message>
    <message>
        <source>Вопрос %1</source>
        <translation>Question %1</translation>
    </message>
    <message>
        <source>Варианты, как они были показаны:
</source>
        <translation>The options as they were shown:
</translation>
    </message>
    <message>
        <source>Без ответа.
</source>
        <translation>Not answered.
</translation>
    </message>
</context>
<context>
    <name>QuestionSpinBox</name>
    <message>
        <source>Номер вопроса: от %1 до %2</source>
        <translation>Question number: %1 to %2</translation>
    </message>
</context>
<context>
    <name>ReportExport</name>
    <message>
        <source>Вкладка</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Нет данных.</source>
        <translation>No data.</translation>
    </message>
    <message>
        <source>Сводка класса</source>
        <translation>Class summary</translation>
    </message>
    <message>
        <source>Кворинта</source>
        <translation>Kvorinta</translation>
    </message>
    <message>
        <source>На %1</source>
        <translation>As of %1</translation>
    </message>
</context>
<context>
    <name>ReportTables</name>
    <message>
        <source> (местное)</source>
        <translation> (local)</translation>
    </message>
    <message>
        <source>Ученики</source>
        <translation>Learners</translation>
    </message>
    <message>
        <source>Ученик</source>
        <translation>Learner</translation>
    </message>
    <message>
        <source>Ответов</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>Первых ответов</source>
        <translation>First answers</translation>
    </message>
    <message>
        <source>Верно</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Ответов за 7 дней</source>
        <translation>Answers in 7 days</translation>
    </message>
    <message>
        <source>Первых за 7 дней</source>
        <translation>First answers in 7 days</translation>
    </message>
    <message>
        <source>Верно за 7 дней</source>
        <translation>Right in 7 days</translation>
    </message>
    <message>
        <source>Последний ответ</source>
        <translation>Last answer</translation>
    </message>
    <message>
        <source>Слабее всего</source>
        <translation>Weakest</translation>
    </message>
    <message>
        <source>Освоено</source>
        <translation>Mastered</translation>
    </message>
    <message>
        <source>Заключения</source>
        <translation>Findings</translation>
    </message>
    <message>
        <source>Заключение</source>
        <translation>Finding</translation>
    </message>
    <message>
        <source>Ошиблись учеников</source>
        <translation>Learners who missed it</translation>
    </message>
    <message>
        <source>Путаница</source>
        <translation>Confusions</translation>
    </message>
    <message>
        <source>Верное заключение</source>
        <translation>Right finding</translation>
    </message>
    <message>
        <source>Выбрано вместо него</source>
        <translation>Chosen instead</translation>
    </message>
    <message>
        <source>Раз</source>
        <translation>Times</translation>
    </message>
    <message>
        <source>Ряды карты</source>
        <translation>Chart rows</translation>
    </message>
    <message>
        <source>Ряд карты</source>
        <translation>Chart row</translation>
    </message>
    <message>
        <source>Ошибок в вопросах с этим рядом в ключе</source>
        <translation>Misses on questions with this row in the key</translation>
    </message>
    <message>
        <source>Зачеты</source>
        <translation>Tests</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Затрачено</source>
        <translation>Time used</translation>
    </message>
    <message>
        <source>Зачет</source>
        <translation>Test</translation>
    </message>
    <message>
        <source> (время вышло)</source>
        <translation> (time ran out)</translation>
    </message>
    <message>
        <source> (прерван)</source>
        <translation> (interrupted)</translation>
    </message>
    <message>
        <source>Вопросов</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>Верно, %</source>
        <translation>Right, %</translation>
    </message>
    <message>
        <source>Затрачено, с</source>
        <translation>Time used, s</translation>
    </message>
    <message>
        <source>Затрачено, мм:сс</source>
        <translation>Time used, mm:ss</translation>
    </message>
    <message>
        <source>Время вышло</source>
        <translation>Time ran out</translation>
    </message>
    <message>
        <source>Зачет прерван</source>
        <translation>Test interrupted</translation>
    </message>
    <message>
        <source>По дням</source>
        <translation>By day</translation>
    </message>
    <message>
        <source>День</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>%1 из %2 (%3 %)</source>
        <translation>%1 of %2 (%3%)</translation>
    </message>
</context>
<context>
    <name>ReportTerms</name>
    <message>
        <source>свободная практика</source>
        <translation>free practice</translation>
    </message>
    <message>
        <source>работа над ошибками</source>
        <translation>work on mistakes</translation>
    </message>
    <message>
        <source>повторение</source>
        <translation>review</translation>
    </message>
    <message>
        <source>зачет</source>
        <translation>test</translation>
    </message>
    <message>
        <source>новая карта</source>
        <translation>new chart</translation>
    </message>
    <message>
        <source>тренировка</source>
        <translation>drill</translation>
    </message>
    <message>
        <source>легкий</source>
        <translation>easy</translation>
    </message>
    <message>
        <source>обычный</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>трудный</source>
        <translation>hard</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>верно</source>
        <translation>correct</translation>
    </message>
    <message>
        <source>неверно</source>
        <translation>incorrect</translation>
    </message>
    <message>
        <source>нет ответа</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>Время (местное)</source>
        <translation>Time (local)</translation>
    </message>
    <message>
        <source>Время (UTC)</source>
        <translation>Time (UTC)</translation>
    </message>
    <message>
        <source>Сеанс</source>
        <translation>Session</translation>
    </message>
    <message>
        <source>Режим</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Верное заключение</source>
        <translation>Correct finding</translation>
    </message>
    <message>
        <source>Выбранное заключение</source>
        <translation>Chosen finding</translation>
    </message>
    <message>
        <source>Ответ</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Секунды</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>Первый ответ</source>
        <translation>First answer</translation>
    </message>
    <message>
        <source>После разбора</source>
        <translation>After explanation</translation>
    </message>
    <message>
        <source>Подсказки</source>
        <translation>Hints</translation>
    </message>
    <message>
        <source>Тема тренировки</source>
        <translation>Drill topic</translation>
    </message>
    <message>
        <source>Зачет</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Учащийся</source>
        <translation>Learner</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Зерно карты</source>
        <translation>Chart seed</translation>
    </message>
</context>
<context>
    <name>ReportWords</name>
    <message>
        <source>Сводка класса открыта только учителям, а эта роль — не учитель.</source>
        <translation>The class summary is open to teachers only, and this role is not a teacher.</translation>
    </message>
    <message>
        <source>Класс на сервере создан прежней версией программы. Чтобы открыть сводку, владелец базы обновляет его командой «kvorinta-class init»; ответы при этом сохраняются.</source>
        <translation>The class on the server was made by an earlier version of the program. To open the summary, the database owner upgrades it with “kvorinta-class init”; the answers are kept.</translation>
    </message>
    <message>
        <source>В этой базе данных нет класса.</source>
        <translation>This database holds no class.</translation>
    </message>
    <message>
        <source>Сервер не принял пароль.</source>
        <translation>The server did not accept the password.</translation>
    </message>
    <message>
        <source>На сервере нет пользователя с таким именем.</source>
        <translation>The server has no user of that name.</translation>
    </message>
    <message>
        <source>Сертификат сервера не прошел проверку.</source>
        <translation>The server’s certificate failed the check.</translation>
    </message>
    <message>
        <source>Вход для этой роли закрыт.</source>
        <translation>The login of this role is closed.</translation>
    </message>
    <message>
        <source>Сервер класса недоступен. Проверьте сеть и попробуйте еще раз.</source>
        <translation>The class server cannot be reached. Check the network and try again.</translation>
    </message>
    <message>
        <source>Сервер класса сейчас не принимает новых подключений: их открыто столько, сколько он допускает. Попробуйте еще раз через минуту.</source>
        <translation>The class server is not taking new connections now: as many are open as it allows. Try again in a minute.</translation>
    </message>
    <message>
        <source>Сводку класса не удалось получить с сервера.</source>
        <translation>The class summary could not be fetched from the server.</translation>
    </message>
    <message>
        <source>в «Зачетах» последние %1</source>
        <translation>“Tests” shows the latest %1</translation>
    </message>
</context>
<context>
    <name>SessionMessages</name>
    <message>
        <source>Номер текущего вопроса: </source>
        <translation>Current question number: </translation>
    </message>
    <message>
        <source>Количество правильных ответов: </source>
        <translation>Correct answers: </translation>
    </message>
    <message>
        <source>Количество неправильных ответов: </source>
        <translation>Incorrect answers: </translation>
    </message>
    <message>
        <source>Ответ правилен</source>
        <translation>The answer is correct</translation>
    </message>
    <message>
        <source>Ответ неверен</source>
        <translation>The answer is incorrect</translation>
    </message>
    <message>
        <source>В дневнике еще нет ответов: ошибок для работы пока нет.</source>
        <translation>The journal holds no answers yet, so there are no mistakes to work on.</translation>
    </message>
    <message>
        <source>Ошибок для работы нет: на все вопросы последний ответ был верным.</source>
        <translation>There are no mistakes to work on: the latest answer to every question was correct.</translation>
    </message>
    <message>
        <source>Все заключения освоены: повторять пока нечего. Следующее подойдет к повторению %1.</source>
        <translation>Every finding is mastered: there is nothing to review yet. The next one falls due on %1.</translation>
    </message>
    <message>
        <source>Во время зачета это недоступно.</source>
        <translation>This is not available during a test.</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>%1 ч %2 мин</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 мин</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Сводка</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Освоение</source>
        <translation>Mastery</translation>
    </message>
    <message>
        <source>Заключения</source>
        <translation>Findings</translation>
    </message>
    <message>
        <source>Путаница</source>
        <translation>Confusions</translation>
    </message>
    <message>
        <source>Ряды карты</source>
        <translation>Chart rows</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ответов</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>Верно</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Сегодня</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>7 дней</source>
        <translation>7 days</translation>
    </message>
    <message>
        <source>Всего</source>
        <translation>All time</translation>
    </message>
    <message>
        <source>Показатели: %1 из %2 верно</source>
        <translation>Figures: %1 of %2 right</translation>
    </message>
    <message>
        <source>Заключение</source>
        <translation>Finding</translation>
    </message>
    <message>
        <source>Задано</source>
        <translation>Asked</translation>
    </message>
    <message>
        <source>Последний раз</source>
        <translation>Last time</translation>
    </message>
    <message>
        <source>Верное заключение</source>
        <translation>Right finding</translation>
    </message>
    <message>
        <source>Выбрано вместо него</source>
        <translation>Chosen instead</translation>
    </message>
    <message>
        <source>Раз</source>
        <translation>Times</translation>
    </message>
    <message>
        <source>Ряд карты</source>
        <translation>Chart row</translation>
    </message>
    <message>
        <source>Ошибок в вопросах с этим рядом в ключе</source>
        <translation>Misses on questions with this row in the key</translation>
    </message>
</context>
<context>
    <name>TfMain</name>
    <message>
        <source>Ответ без окна</source>
        <translation>Verdict without a box</translation>
    </message>
    <message>
        <source>Вопросы</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>Выбрать вопрос</source>
        <translation>Choose question</translation>
    </message>
    <message>
        <source>Случайный вопрос</source>
        <translation>Random question</translation>
    </message>
    <message>
        <source>Ответить</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Обнулить</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Диагностическая карта</source>
        <translation>Diagnostic chart</translation>
    </message>
    <message>
        <source>Точка измерения</source>
        <translation>Measuring point</translation>
    </message>
    <message>
        <source>Номер вопроса:</source>
        <translation>Question number:</translation>
    </message>
    <message>
        <source>Номер вопроса</source>
        <translation>Question number</translation>
    </message>
    <message>
        <source>Итог ответа</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Варианты ответа:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Количество вариантов ответа:</source>
        <translation>Number of options:</translation>
    </message>
    <message>
        <source>Количество вариантов ответа</source>
        <translation>Number of options</translation>
    </message>
    <message>
        <source>Строка состояния</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>Кворинта: обучающая программа</source>
        <translation>Kvorinta: a training program</translation>
    </message>
</context>
<context>
    <name>Topics</name>
    <message>
        <source>Все заключения</source>
        <translation>All findings</translation>
    </message>
    <message>
        <source>Расщепления</source>
        <translation>Splits</translation>
    </message>
    <message>
        <source>Сильные отклонения</source>
        <translation>Strong deviations</translation>
    </message>
    <message>
        <source>Широкие картины</source>
        <translation>Wide patterns</translation>
    </message>
</context>
<context>
    <name>Welcome</name>
    <message>
        <source>Добро пожаловать</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Кворинта учит читать диагностическую карту.&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Как начать: отметьте одно из заключений справа и нажмите «Ответить» (Ctrl+Enter). «Случайный вопрос» (Ctrl+R) дает новый вопрос, «Вопросы → Разбор» (Ctrl+E) объясняет карту на экране.&lt;/p&gt;&lt;p&gt;F1 — «Как читать карту»: иллюстрированное руководство, все клавиши перечислены там же.&lt;/p&gt;&lt;p&gt;Программа ничего не записывает на диск, пока вы сами не попросите: дневник ответов хранится в памяти, пока не включен «Дневник → Вести дневник на этом компьютере».&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Kvorinta teaches you to read the diagnostic chart.&lt;/b&gt;&lt;/p&gt;&lt;p&gt;To begin: check one of the findings on the right and press &quot;Answer&quot; (Ctrl+Enter). &quot;Random question&quot; (Ctrl+R) gives a new question; &quot;Questions → Explanation&quot; (Ctrl+E) explains the chart on the screen.&lt;/p&gt;&lt;p&gt;F1, &quot;How to read the chart&quot;: an illustrated guide, with every key listed.&lt;/p&gt;&lt;p&gt;The program writes nothing to disk until you ask it to: the journal of your answers stays in memory until &quot;Journal → Keep the journal on this computer&quot; is on.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Больше не показывать (запомнится в файле настроек)</source>
        <translation>Don&apos;t show again (kept in the settings file)</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ui::LanguageMenu</name>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>ui::RetentionMenu</name>
    <message>
        <source>Цель повторения</source>
        <translation>Review goal</translation>
    </message>
    <message>
        <source>Помнить %1 %</source>
        <translation>Remember %1 %</translation>
    </message>
</context>
<context>
    <name>ui::Themes</name>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Оформление</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation>As the system</translation>
    </message>
    <message>
        <source>Светлое</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Темное</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Высокий контраст</source>
        <translation>High contrast</translation>
    </message>
</context>
</TS>
