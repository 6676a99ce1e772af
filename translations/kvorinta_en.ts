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
</TS>
