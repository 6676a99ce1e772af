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
        <translation type="unfinished">incidental</translation>
    </message>
    <message>
        <source>Левая сторона</source>
        <translation type="unfinished">Left side</translation>
    </message>
    <message>
        <source>Правая сторона</source>
        <translation type="unfinished">Right side</translation>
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
    <name>LargeText</name>
    <message>
        <source>Крупный шрифт</source>
        <translation type="unfinished"></translation>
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
</TS>
