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
</context>
</TS>
