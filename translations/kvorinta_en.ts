<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>Announcer</name>
    <message>
        <source>Зачет начат: вопросов %1, время %2 мин</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Зачет начат: вопросов %1, без ограничения времени</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подсказка: на карте обведены точки за коридором: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подсказка: вычеркнут вариант %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тренировка: последний вопрос. «Дальше» (пробел) — итог</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«Дальше» (пробел) — следующий вопрос</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тренировка: вопрос %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Время вышло. Зачет окончен. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Зачет окончен. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChartReading</name>
    <message>
        <source>ключ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>поддерживающее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>случайное</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Левая сторона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Правая сторона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12 рядов, левая и правая сторона; в каждой ячейке показание и его зона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; открыт разбор: у отклонений указана роль; показатели: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; подсказка обвела точек за коридором: %1</source>
        <translation type="unfinished"></translation>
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
        <source>на месте файла %1 находится папка, канал или другой особый файл</source>
        <translation>%1 is a folder, a pipe or another special file, not a regular file</translation>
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
</context>
<context>
    <name>LargeText</name>
    <message>
        <source>Крупный шрифт</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptionRows</name>
    <message>
        <source>Вариант %1, клавиша %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вариант %1, клавиша %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вычеркнут подсказкой: </source>
        <translation type="unfinished"></translation>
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
</TS>
