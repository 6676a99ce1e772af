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
    <name>LargeText</name>
    <message>
        <source>Крупный шрифт</source>
        <translation>Large text</translation>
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
        <source>Номер текущего вопроса: </source>
        <translation>Current question: </translation>
    </message>
    <message>
        <source>Количество правильных ответов: </source>
        <translation>Right answers: </translation>
    </message>
    <message>
        <source>Количество неправильных ответов: </source>
        <translation>Wrong answers: </translation>
    </message>
    <message>
        <source>Кворинта: обучающая программа</source>
        <translation>Kvorinta: a training program</translation>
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
