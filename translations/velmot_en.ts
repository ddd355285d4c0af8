<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Form1</name>
    <message>
        <source>Установки Velmot (*.velmot)</source>
        <translation>Velmot set-ups (*.velmot)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <extracomment>The file dialogs&apos; filter that shows every file.</extracomment>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Открыть установку…</source>
        <translation>Open set-up…</translation>
    </message>
    <message>
        <source>Открыть установку</source>
        <translation>Open set-up</translation>
    </message>
    <message>
        <source>Сохранить установку…</source>
        <translation>Save set-up…</translation>
    </message>
    <message>
        <source>Сохранить установку</source>
        <translation>Save set-up</translation>
    </message>
    <message>
        <source>Экспорт данных в CSV…</source>
        <translation>Export data as CSV…</translation>
    </message>
    <message>
        <source>Экспорт данных в CSV</source>
        <translation>Export data as CSV</translation>
    </message>
    <message>
        <source>Сохранить плоскость как PNG…</source>
        <translation>Save plane view as PNG…</translation>
    </message>
    <message>
        <source>Сохранить плоскость как PNG</source>
        <translation>Save plane view as PNG</translation>
    </message>
    <message>
        <source>Сохранить осциллограмму как PNG…</source>
        <translation>Save strip chart as PNG…</translation>
    </message>
    <message>
        <source>Сохранить осциллограмму как PNG</source>
        <translation>Save strip chart as PNG</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>&amp;Примеры</source>
        <translation>E&amp;xamples</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>(примеры не найдены)</source>
        <translation>(no examples found)</translation>
    </message>
    <message>
        <source>Читается как %1</source>
        <extracomment>The tooltip of an input box: %1 the number its text is read as.</extracomment>
        <translation>Reads as %1</translation>
    </message>
    <message>
        <source>Не читается как число от -32768 до 32767</source>
        <translation>Does not read as a number from -32768 to 32767</translation>
    </message>
    <message>
        <source>Не читается как число от -2147483648 до 2147483647</source>
        <translation>Does not read as a number from -2147483648 to 2147483647</translation>
    </message>
    <message>
        <source>Не читается как число</source>
        <translation>Does not read as a number</translation>
    </message>
    <message>
        <source>внешнее воздейст</source>
        <translation>external force</translation>
    </message>
    <message>
        <source>удерживающая сила Fk относительно начала координат</source>
        <translation>restoring force Fk toward the origin</translation>
    </message>
    <message>
        <source>к-во координат</source>
        <translation>coordinates</translation>
    </message>
    <message>
        <source>Эйлер</source>
        <translation>Euler</translation>
    </message>
    <message>
        <source>Лоренц</source>
        <translation>Lorentz</translation>
    </message>
    <message>
        <source>Запись</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>шаг,с</source>
        <translation>step,s</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Очистить графики</source>
        <translation>Clear plots</translation>
    </message>
    <message>
        <source>L0, нм=f(n,k)=</source>
        <translation>L0, nm=f(n,k)=</translation>
    </message>
    <message>
        <source>Сделать 1 шаг решения</source>
        <translation>One solution step</translation>
    </message>
    <message>
        <source>k, н/м (н/м^2)=</source>
        <translation>k, N/m (N/m^2)=</translation>
    </message>
    <message>
        <source>F0, н=</source>
        <translation>F0, N=</translation>
    </message>
    <message>
        <source>w0, рад/с</source>
        <translation>w0, rad/s</translation>
    </message>
    <message>
        <source>R0, м=</source>
        <translation>R0, m=</translation>
    </message>
    <message>
        <source>V0, м/с=</source>
        <translation>V0, m/s=</translation>
    </message>
    <message>
        <source>wk,рад/с=</source>
        <translation>wk,rad/s=</translation>
    </message>
    <message>
        <source>wv, рад/с=</source>
        <translation>wv, rad/s=</translation>
    </message>
    <message>
        <source>Alfa, град</source>
        <translation>Alfa, deg</translation>
    </message>
    <message>
        <source>qe, к=</source>
        <translation>qe, C=</translation>
    </message>
    <message>
        <source>m, кг=</source>
        <translation>m, kg=</translation>
    </message>
    <message>
        <source>Mx, м/см</source>
        <translation>Mx, m/cm</translation>
    </message>
    <message>
        <source>ME, Дж/см</source>
        <translation>ME, J/cm</translation>
    </message>
    <message>
        <source>Mt, с/см</source>
        <translation>Mt, s/cm</translation>
    </message>
    <message>
        <source>T, с</source>
        <translation>T, s</translation>
    </message>
    <message>
        <source>L0, нм</source>
        <translation>L0, nm</translation>
    </message>
    <message>
        <source>T/Mt, см</source>
        <translation>T/Mt, cm</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Выбор вступит в силу при следующем запуске</source>
        <extracomment>The language menu&apos;s last line, below the languages: a choice changes the texts only when the program is started again.</extracomment>
        <translation>The choice takes effect at the next start</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Данных для экспорта ещё нет: нажмите «Начать».</source>
        <translation>No data to export yet: press “Start”.</translation>
    </message>
    <message>
        <source>Введите правильно данные</source>
        <translation>Enter the data correctly</translation>
    </message>
    <message>
        <source>Ошибка решения уравнений</source>
        <translation>Error solving the equations</translation>
    </message>
    <message>
        <source>                Несовместимость параметров<byte value="xd"/>
Быстрее всего получились слишком большие ускорения<byte value="xd"/>
    и следоватедьно скорости и координаты, что при<byte value="xd"/>
заданных масштабах не позволяет вывести их на зкран</source>
        <translation>                Incompatible parameters<byte value="xd"/>
Most likely the accelerations came out too large,<byte value="xd"/>
    and so the velocities and coordinates, which at<byte value="xd"/>
the scales given cannot be shown on the screen</translation>
    </message>
    <message>
        <source>Ошибка записи в файл</source>
        <translation>Error writing to the file</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1».</source>
        <translation>The file “%1” could not be written.</translation>
    </message>
    <message>
        <source>Установка «%1» не загружена: %2.</source>
        <translation>Set-up “%1” not loaded: %2.</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>файл больше 1 МБ, это не установка</source>
        <translation>the file is larger than 1 MB, it is no set-up</translation>
    </message>
    <message>
        <source>текст не в кодировке UTF-8</source>
        <translation>the text is not in UTF-8</translation>
    </message>
    <message>
        <source>второй раздел [Velmot]</source>
        <translation>a second section [Velmot]</translation>
    </message>
    <message>
        <source>неизвестный раздел %1, ожидается [Velmot]</source>
        <translation>unknown section %1, [Velmot] expected</translation>
    </message>
    <message>
        <source>ожидается строка вида Имя=значение</source>
        <translation>a line Name=value expected</translation>
    </message>
    <message>
        <source>ключ до строки [Velmot]</source>
        <translation>a key before the line [Velmot]</translation>
    </message>
    <message>
        <source>ключ %1 уже задан в строке %2</source>
        <translation>key %1 already given in line %2</translation>
    </message>
    <message>
        <source>в файле нет строки [Velmot]</source>
        <translation>the file has no line [Velmot]</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>this is not a regular file</translation>
    </message>
    <message>
        <source>файл не удаётся прочитать</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>DecimalSeparator может быть только . или ,</source>
        <translation>DecimalSeparator can only be . or ,</translation>
    </message>
    <message>
        <source>%1 — не вариант %2 (%3)</source>
        <extracomment>%1 the value in the file, %2 the key (Coordinates, …), %3 the options it may name.</extracomment>
        <translation>%1 is no choice of %2 (%3)</translation>
    </message>
    <message>
        <source>%1 или %2</source>
        <extracomment>The last two of a list: &quot;Option1 или Option2&quot;, &quot;Option4, Option5 или Option6&quot;.</extracomment>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>%1 может быть только 0 или 1</source>
        <translation>%1 can only be 0 or 1</translation>
    </message>
    <message>
        <source>управляющий символ в тексте %1</source>
        <translation>a control character in text %1</translation>
    </message>
    <message>
        <source>текст %1 длиннее %2 знаков</source>
        <extracomment>%1 the box (Text5), %2 the most characters a text may have.</extracomment>
        <translation>text %1 longer than %2 characters</translation>
    </message>
    <message>
        <source>неизвестный ключ %1</source>
        <translation>unknown key %1</translation>
    </message>
    <message>
        <source>Шаг dopri5 стал меньше, чем различает точность чисел</source>
        <translation>dopri5&apos;s step became smaller than the numbers&apos; precision can tell</translation>
    </message>
    <message>
        <source>dopri5 сделал слишком много шагов</source>
        <translation>dopri5 took too many steps</translation>
    </message>
    <message>
        <source>Число шагов N должно быть не меньше 1</source>
        <translation>The number of steps N must be at least 1</translation>
    </message>
    <message>
        <source>Число делений шага K должно быть от 0 до 12</source>
        <translation>The number of step halvings K must be from 0 to 12</translation>
    </message>
    <message>
        <source>Слишком много шагов: N·2^K больше 4194304</source>
        <translation>Too many steps: N·2^K is above 4194304</translation>
    </message>
    <message>
        <source>Шаг решения h должен быть больше нуля</source>
        <translation>The solution step h must be above zero</translation>
    </message>
    <message>
        <source>Допуск dopri5 должен быть больше 0 и меньше 1</source>
        <translation>dopri5&apos;s tolerance must be above 0 and below 1</translation>
    </message>
    <message>
        <source>Не выбран ни один метод</source>
        <translation>No method chosen</translation>
    </message>
    <message>
        <source>Не хватает памяти для эталонного решения</source>
        <translation>Not enough memory for the reference solution</translation>
    </message>
    <message>
        <source>Прервано</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>%1 (шаг %2, t = %3 с)</source>
        <translation>%1 (step %2, t = %3 s)</translation>
    </message>
    <message>
        <source>Эталонное решение: %1</source>
        <translation>Reference solution: %1</translation>
    </message>
    <message>
        <source>Ошибку шага dopri5 не с чем сравнить: допуск, умноженный на величину решения, меньше наименьшего числа</source>
        <translation>dopri5&apos;s step error has nothing to be compared with: the tolerance times the size of the solution is below the smallest number</translation>
    </message>
    <message>
        <source>Допуск dopri5, разделённый на 32 при каждом из K делений шага, становится меньше наименьшего числа: возьмите допуск больше или K меньше</source>
        <translation>dopri5&apos;s tolerance, divided by 32 at each of the K step halvings, falls below the smallest number: take a larger tolerance or a smaller K</translation>
    </message>
</context>
<context>
    <name>Methods</name>
    <message>
        <source>Эйлер</source>
        <translation>Euler</translation>
    </message>
    <message>
        <source>Рунге–Кутта 4</source>
        <translation>Runge–Kutta 4</translation>
    </message>
    <message>
        <source>полунеявный Эйлер</source>
        <translation>semi-implicit Euler</translation>
    </message>
    <message>
        <source>Верле</source>
        <translation>Verlet</translation>
    </message>
    <message>
        <source>средней точки (РК2)</source>
        <translation>midpoint (RK2)</translation>
    </message>
    <message>
        <source>Дорманд–Принс 5(4)</source>
        <translation>Dormand–Prince 5(4)</translation>
    </message>
</context>
<context>
    <name>SI prefix</name>
    <message>
        <source>и</source>
        <translation>y</translation>
    </message>
    <message>
        <source>з</source>
        <translation>z</translation>
    </message>
    <message>
        <source>а</source>
        <translation>a</translation>
    </message>
    <message>
        <source>ф</source>
        <translation>f</translation>
    </message>
    <message>
        <source>п</source>
        <translation>p</translation>
    </message>
    <message>
        <source>н</source>
        <translation>n</translation>
    </message>
    <message>
        <source>мк</source>
        <translation>µ</translation>
    </message>
    <message>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <source>к</source>
        <translation>k</translation>
    </message>
    <message>
        <source>М</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Г</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Т</source>
        <translation>T</translation>
    </message>
    <message>
        <source>П</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Э</source>
        <translation>E</translation>
    </message>
    <message>
        <source>З</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>И</source>
        <translation>Y</translation>
    </message>
</context>
<context>
    <name>velmot::CompareWindow</name>
    <message>
        <source>График ошибки</source>
        <translation>Error plot</translation>
    </message>
    <message>
        <source>График энергии</source>
        <translation>Energy plot</translation>
    </message>
    <message>
        <source>Фазовый портрет</source>
        <translation>Phase portrait</translation>
    </message>
    <message>
        <source>Сравнение методов</source>
        <translation>Method comparison</translation>
    </message>
    <message>
        <source>Установка</source>
        <translation>Set-up</translation>
    </message>
    <message>
        <source>главного окна, как она сейчас</source>
        <translation>of the main window, as it is now</translation>
    </message>
    <message>
        <source>из файла:</source>
        <translation>from file:</translation>
    </message>
    <message>
        <source>файл не выбран</source>
        <translation>no file chosen</translation>
    </message>
    <message>
        <source>Файл установки</source>
        <translation>Set-up file</translation>
    </message>
    <message>
        <source>Выбрать…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Установки Velmot (*.velmot)</source>
        <translation>Velmot set-ups (*.velmot)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Сравнение</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>шагов h</source>
        <translation>steps of h</translation>
    </message>
    <message>
        <source>оборотов (периодов)</source>
        <translation>revolutions (periods)</translation>
    </message>
    <message>
        <source>Единица промежутка</source>
        <translation>Unit of the span</translation>
    </message>
    <message>
        <source>&amp;Промежуток:</source>
        <translation>&amp;Span:</translation>
    </message>
    <message>
        <source>&amp;Делений шага K:</source>
        <translation>Step &amp;halvings K:</translation>
    </message>
    <message>
        <source>Допуск dopri5 при h:</source>
        <translation>dopri5&apos;s tolerance at h:</translation>
    </message>
    <message>
        <source>Методы:</source>
        <translation>Methods:</translation>
    </message>
    <message>
        <source>эталон RK4 и при точном решении</source>
        <translation>RK4 reference even with an exact solution</translation>
    </message>
    <message>
        <source>&amp;Сравнить</source>
        <translation>&amp;Compare</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Сохранить PNG…</source>
        <translation>Save PNG…</translation>
    </message>
    <message>
        <source>Метод</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>h, с (dopri5: допуск)</source>
        <translation>h, s (dopri5: tolerance)</translation>
    </message>
    <message>
        <source>Шагов</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Вычислений</source>
        <translation>Evaluations</translation>
    </message>
    <message>
        <source>Ошибка, м</source>
        <translation>Error, m</translation>
    </message>
    <message>
        <source>Ошибка энергии</source>
        <translation>Energy error</translation>
    </message>
    <message>
        <source>Порядок</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Время, с</source>
        <translation>Time, s</translation>
    </message>
    <message>
        <source>Сохранить таблицу CSV…</source>
        <translation>Save table as CSV…</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Выберите файл установки.</source>
        <translation>Choose a set-up file.</translation>
    </message>
    <message>
        <source>h = %1 с</source>
        <translation>h = %1 s</translation>
    </message>
    <message>
        <source>, оборот (период) %1 с = %2 шагов h</source>
        <translation>, revolution (period) %1 s = %2 steps of h</translation>
    </message>
    <message>
        <source>Промежуток должен быть числом больше нуля.</source>
        <translation>The span must be a number above zero.</translation>
    </message>
    <message>
        <source>У этой установки нет оборота или периода: задайте промежуток в шагах h.</source>
        <translation>This set-up has no revolution or period: give the span in steps of h.</translation>
    </message>
    <message>
        <source>Идёт сравнение: %1 шагов h, %2 методов, %3 шагов каждый…</source>
        <extracomment>The counts: steps of h, methods, and the steps (h, h/2, …) each method runs at.</extracomment>
        <translation>Comparing: %1 steps of h, %2 methods, %3 step sizes each…</translation>
    </message>
    <message>
        <source>Сравнение прерывается…</source>
        <translation>Cancelling the comparison…</translation>
    </message>
    <message>
        <source>Ошибки — по точному решению</source>
        <translation>Errors against the exact solution</translation>
    </message>
    <message>
        <source>Ошибки — по эталонному решению RK4 с шагом h/2^%1 = %2 с в те же моменты времени</source>
        <translation>Errors against a reference RK4 solution at step h/2^%1 = %2 s, at the same instants</translation>
    </message>
    <message>
        <source>, на промежутке %1 с.</source>
        <translation>, over a span of %1 s.</translation>
    </message>
    <message>
        <source> «шаг,с» отмечен, но в сравнении каждый прогон идёт своим шагом, без ограничителя.</source>
        <translation> “step,s” is ticked, but in the comparison each run keeps its own step, without the limiter.</translation>
    </message>
    <message>
        <source> Сравнение прервано: неоконченные прогоны без чисел.</source>
        <translation> Comparison cancelled: unfinished runs have no numbers.</translation>
    </message>
    <message>
        <source> Прогонов с ошибкой: %1 (сообщение в таблице).</source>
        <translation> Runs with an error: %1 (the message is in the table).</translation>
    </message>
    <message>
        <source>Ошибка в зависимости от шага; у каждого метода — наклон (порядок)</source>
        <translation>Error against the step; beside each method its slope (order)</translation>
    </message>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <source>шаг h, %1 (dopri5: средний шаг)</source>
        <translation>step h, %1 (dopri5: mean step)</translation>
    </message>
    <message>
        <source>наибольшая ошибка, %1</source>
        <translation>largest error, %1</translation>
    </message>
    <message>
        <source>Относительная ошибка энергии при шаге %1 = %2 с</source>
        <extracomment>%1 the step: &quot;h&quot;, &quot;h/2&quot;, &quot;h/4&quot;, …; %2 its value in seconds.</extracomment>
        <translation>Relative energy error at step %1 = %2 s</translation>
    </message>
    <message>
        <source>оборотов</source>
        <translation>revolutions</translation>
    </message>
    <message>
        <source>периодов</source>
        <translation>periods</translation>
    </message>
    <message>
        <source>точное решение: E − E0</source>
        <translation>exact solution: E − E0</translation>
    </message>
    <message>
        <source>эталон: его E − E0</source>
        <translation>reference: its E − E0</translation>
    </message>
    <message>
        <source>Фазовый портрет: %1, h = %2 (допуск)</source>
        <translation>Phase portrait: %1, h = %2 (tolerance)</translation>
    </message>
    <message>
        <source>Фазовый портрет: %1, h = %2 с</source>
        <translation>Phase portrait: %1, h = %2 s</translation>
    </message>
    <message>
        <source>м/с</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>точное решение</source>
        <translation>exact solution</translation>
    </message>
    <message>
        <source>эталон</source>
        <translation>reference</translation>
    </message>
    <message>
        <source>Сравнение методов…</source>
        <translation>Method comparison…</translation>
    </message>
    <message>
        <source>&amp;Методы</source>
        <translation>&amp;Methods</translation>
    </message>
    <message>
        <source> Порядок RK4 здесь выше 4: на длинном промежутке к ошибке фазы (h^4) добавляется сдвиг от убыли его энергии (h^5·t²), а при самых малых шагах — ошибка первого порядка от π в десять знаков в формуле угла (направление силы скачет примерно на 4E-10 рад, где орбита пересекает ось).</source>
        <translation> RK4&apos;s order is above 4 here: over a long span the phase error (h^4) is joined by the drift from its loss of energy (h^5·t²), and at the smallest steps by a first-order error from π to ten digits in the angle&apos;s formula (the force&apos;s direction jumps by about 4E-10 rad where the orbit crosses the axis).</translation>
    </message>
</context>
</TS>
