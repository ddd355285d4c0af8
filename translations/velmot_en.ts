<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>показать эту справку и выйти</source>
        <translation>show this help and exit</translation>
    </message>
    <message>
        <source>показать версию и выйти</source>
        <translation>show the version and exit</translation>
    </message>
    <message>
        <source>сравнить методы интегрирования на установке FILE, в CSV</source>
        <translation>compare the integration methods on set-up FILE, as CSV</translation>
    </message>
    <message>
        <source>отрезок сравнения в шагах h; с --batch или --sweep — шаги каждого прогона</source>
        <translation>the comparison&apos;s span in steps of size h; with --batch or --sweep, the steps of each run</translation>
    </message>
    <message>
        <source>отрезок сравнения в оборотах (периодах) установки (по умолчанию 2)</source>
        <translation>the comparison&apos;s span in revolutions (periods) of the set-up (default 2)</translation>
    </message>
    <message>
        <source>ещё и с шагами h/2, h/4 ... h/2^K (по умолчанию 4)</source>
        <translation>also run at step sizes h/2, h/4 ... h/2^K (default 4)</translation>
    </message>
    <message>
        <source>сравниваемые методы, из %1 (по умолчанию все)</source>
        <translation>methods to compare, of %1 (default: all)</translation>
    </message>
    <message>
        <source>допуск dopri5 при шаге h (по умолчанию 1e-06)</source>
        <translation>dopri5&apos;s tolerance at step size h (default 1e-06)</translation>
    </message>
    <message>
        <source>сколько раз замерить каждый прогон; его время — медиана (по умолчанию 3)</source>
        <translation>how many times each run is timed; its wall-clock time is the median (default 3)</translation>
    </message>
    <message>
        <source>выполнить установки FILE без окна (см. ниже)</source>
        <translation>run the set-up FILEs without the window (see below)</translation>
    </message>
    <message>
        <source>с --batch: журнал прогонов одной установки</source>
        <translation>with --batch: the run log of a single set-up</translation>
    </message>
    <message>
        <source>с --batch: журналы, каждый DIR/&lt;имя файла&gt;.dat (--sweep: DIR/&lt;имя BASE&gt;-&lt;строка&gt;.dat)</source>
        <translation>with --batch: one run log per set-up, DIR/&lt;file&apos;s stem&gt;.dat (--sweep: DIR/&lt;BASE&apos;s stem&gt;-&lt;run number&gt;.dat)</translation>
    </message>
    <message>
        <source>с --batch: данные прогона в CSV, по ходу прогона</source>
        <translation>with --batch: the run&apos;s data as CSV, written as the run goes</translation>
    </message>
    <message>
        <source>с --batch или --sweep: сколько прогонов сразу (по умолчанию — число ядер)</source>
        <translation>with --batch or --sweep: how many runs at once (default: the number of cores)</translation>
    </message>
    <message>
        <source>выполнить строки SWEEP.csv над установкой BASE (см. ниже)</source>
        <translation>run the set-up BASE once for each row of SWEEP.csv (see below)</translation>
    </message>
    <message>
        <source>с --sweep: строки из диапазона, вместо SWEEP.csv</source>
        <translation>with --sweep: the runs from ranges of values, in place of SWEEP.csv</translation>
    </message>
    <message>
        <source>с --sweep: только строки с A по B (считая с 1)</source>
        <translation>with --sweep: only rows A to B (counting from 1)</translation>
    </message>
    <message>
        <source>с --sweep или --merge: таблица результатов (по умолчанию — стандартный вывод)</source>
        <translation>with --sweep or --merge: the results table (default: standard output)</translation>
    </message>
    <message>
        <source>собрать частичные таблицы PART.csv... от --rows в одну</source>
        <translation>merge the partial tables PART.csv... made with --rows into one</translation>
    </message>
    <message>
        <source>язык интерфейса: ru или en (по умолчанию — выбранный в меню, иначе язык рабочего стола)</source>
        <translation>the interface language: ru or en (default: the one chosen in the menu, else the desktop&apos;s)</translation>
    </message>
    <message>
        <source>с --batch: нарисовать Y от X для прогона, например t:x,t:E</source>
        <translation>with --batch: plot Y vs. X for the run, e.g. t:x,t:E</translation>
    </message>
    <message>
        <source>с --plot: график в картинку PNG</source>
        <translation>with --plot: write the plot to a PNG image</translation>
    </message>
    <message>
        <source>с --plot: график в рисунок SVG</source>
        <translation>with --plot: write the plot to an SVG file</translation>
    </message>
    <message>
        <source>--steps — целое число шагов, от 0.</source>
        <translation>--steps takes a whole number of steps, 0 or more.</translation>
    </message>
    <message>
        <source>для --out нужен файл.</source>
        <translation>--out takes a file.</translation>
    </message>
    <message>
        <source>Лишний аргумент «%1».</source>
        <extracomment>An argument no option takes, %1 as given.</extracomment>
        <translation>Unexpected argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--%1 — не параметр --batch.</source>
        <translation>--%1 is not an option of --batch.</translation>
    </message>
    <message>
        <source>для --batch нужен --steps N.</source>
        <translation>--batch needs --steps N.</translation>
    </message>
    <message>
        <source>--%1 — не параметр --sweep.</source>
        <translation>--%1 is not an option of --sweep.</translation>
    </message>
    <message>
        <source>для --sweep нужна базовая установка BASE.velmot.</source>
        <translation>--sweep needs a base set-up BASE.velmot.</translation>
    </message>
    <message>
        <source>для --sweep нужен SWEEP.csv или --vary.</source>
        <translation>--sweep needs SWEEP.csv or --vary.</translation>
    </message>
    <message>
        <source>--vary даёт больше %1 строк.</source>
        <translation>--vary makes more than %1 runs.</translation>
    </message>
    <message>
        <source>для --sweep нужен --steps N.</source>
        <translation>--sweep needs --steps N.</translation>
    </message>
    <message>
        <source>--rows — это A-B, строки с A по B, считая с 1.</source>
        <translation>--rows takes A-B: rows A to B, counting from 1.</translation>
    </message>
    <message>
        <source>для --log-dir нужна папка.</source>
        <translation>--log-dir takes a folder.</translation>
    </message>
    <message>
        <source>--%1 — не параметр --merge.</source>
        <translation>--%1 is not an option of --merge.</translation>
    </message>
    <message>
        <source>для --merge нужны частичные таблицы PART.csv....</source>
        <translation>--merge needs the partial tables PART.csv....</translation>
    </message>
    <message>
        <source>Пустое значение после «--%1».</source>
        <translation>Empty value after &apos;--%1&apos;.</translation>
    </message>
    <message>
        <source>--lang — один из языков: %1.</source>
        <extracomment>%1 the languages, &quot;ru, en&quot;.</extracomment>
        <translation>--lang takes one of %1.</translation>
    </message>
    <message>
        <source>--%1 — параметр --sweep.</source>
        <translation>--%1 is an option of --sweep.</translation>
    </message>
    <message>
        <source>--%1 — параметр --batch.</source>
        <translation>--%1 is an option of --batch.</translation>
    </message>
    <message>
        <source>Для сравнения методов нужен --compare FILE.</source>
        <translation>The method comparison needs --compare FILE.</translation>
    </message>
    <message>
        <source>(нигде: для него не нашлось папки)</source>
        <translation>(none: no folder for it was found)</translation>
    </message>
    <message>
        <source>Запуск:</source>
        <extracomment>The first word of the help, before the ways to start the program.</extracomment>
        <translation>Usage:</translation>
    </message>
    <message>
        <source>Численные эксперименты с движением материальной точки: осциллятор по одной
координате или электрон, обращающийся вокруг протона в плоскости. Без
параметров открывается окно; с FILE, файлом установки (*.velmot), окно
открывается с его вариантами, флажками и текстами, и ничего не запущено.
</source>
        <translation>Numerical experiments on the motion of a material point: an oscillator along one
coordinate, or an electron circling a proton in a plane. Without options the
window opens; with FILE, a set-up file (*.velmot), the window opens with that
file&apos;s options, check boxes and texts, and nothing is started.
</translation>
    </message>
    <message>
        <source>С --batch каждый файл установки FILE загружается так, как его загружает окно,
запускается и проходит N шагов решения так быстро, как позволяет машина, по
нескольку сразу; экран не нужен. Затем каждое окно ввода и вывода печатается
как TextN=текст (после строки [FILE], когда файлов несколько), а каждое
сообщение, которое показало бы окно, идёт со своим шагом в стандартный поток
ошибок; в имени файла обратная косая черта пишется \\, а управляющий знак —
\n, \r, \t или \xHH. --csv записывает шаги показа прогона так же, как
экспорт окна, строку за строкой по ходу прогона. Код выхода: 0 без сообщений,
1 с сообщением, 2 при ошибке в параметрах, при файле установки, который не
загружается, или при CSV, который не записывается.
</source>
        <translation>With --batch each set-up FILE is loaded as the window loads it, started, and run
for N steps as fast as the machine allows, several at once; no display is
needed. Afterwards every box of the window is printed as TextN=text (after a line
[FILE] when there are several), and each message the window would have shown goes
to standard error with the number of its step; in a file&apos;s name a backslash is
written \\ and a control character \n, \r, \t or \xHH. --csv writes the run&apos;s
display steps as the window&apos;s export does, row by row as the run goes. Exit
status: 0 if there was no message, 1 if there was one, 2 for an error in the
options, a set-up file that cannot be loaded or a CSV file that cannot be written.
</translation>
    </message>
    <message>
        <source>С --sweep каждая строка SWEEP.csv (заголовок из ключей установки, таких как
Text13 или RestoringForce, затем по строке на прогон, каждое значение так, как
его пишет файл установки) накладывается на установку BASE и проходит так, как
--batch проводит файл; --vary составляет строки из COUNT значений от FIRST до
LAST (несколько --vary перемножаются). В таблице результатов по строке на
прогон: его параметры, чем он кончился, последние показания и, за весь прогон,
крайние значения x, r и dE/E0 и амплитуда последнего полного периода. --rows
проводит часть строк; --merge собирает части в целую таблицу. Код выхода: 0 без
сообщений, 1, если у прогона было сообщение, 2 при плохой строке или ошибке в
параметрах.
</source>
        <translation>With --sweep each row of SWEEP.csv (a header of set-up keys such as Text13 or
RestoringForce, then one row per run, each value as a set-up file writes it) is
applied to the set-up BASE and run as --batch runs a file; --vary makes the rows
from COUNT values from FIRST to LAST (several --vary give every combination). The
results table has one row per run: its parameters, how it ended, the last
readouts and, over the whole run, the extremes of x, r and dE/E0 and the amplitude
of the last full period. --rows runs a part of the rows; --merge joins the parts
into the whole table. Exit status: 0 if there was no message, 1 if a run had one,
2 for a bad row or an error in the options.
</translation>
    </message>
    <message>
        <source>--plot рисует для прогона график окна «Графики», без экрана: каждую Y от одной
X, в названные PNG и SVG; картинка, которую не удаётся записать, даёт код
выхода 2. Величины (y, vy, FkY и xp, yp, vxp, vyp протона — только при двух
координатах):
</source>
        <translation>--plot draws the run&apos;s plot as the &apos;Plots&apos; window would, without a display: each
Y vs. the one X, into the PNG and SVG files named; an image that cannot be
written gives exit status 2. The quantities (y, vy, FkY and the proton&apos;s xp, yp,
vxp, vyp only in two coordinates):
</translation>
    </message>
    <message>
        <source>Журнал прогонов дописывается в
  %1
Он лежит рядом с программой, когда в её папку можно писать и это не
папка установленной программы, иначе в $XDG_STATE_HOME/velmot (по
умолчанию ~/.local/state/velmot).
</source>
        <extracomment>%1 the run log&apos;s path, on a line of its own.</extracomment>
        <translation>The run log is appended to
  %1
It is kept beside the program when that folder can be written and is not an
installed program&apos;s, otherwise in $XDG_STATE_HOME/velmot (by default
~/.local/state/velmot).
</translation>
    </message>
    <message>
        <source>Собственные параметры Qt, такие как -platform и -style, передаются ему.
</source>
        <translation>The toolkit&apos;s own options, such as -platform and -style, are passed on to Qt.
</translation>
    </message>
    <message>
        <source>Справка: «%1 --help».</source>
        <extracomment>After a mistake in the options, %1 the program&apos;s name.</extracomment>
        <translation>Try &apos;%1 --help&apos;.</translation>
    </message>
    <message>
        <source>шаг %1 из %2</source>
        <translation>step %1 of %2</translation>
    </message>
    <message>
        <source>%1 шаг/с, осталось %2</source>
        <extracomment>The progress bar&apos;s pace, %1 steps a second, and the time left at it, %2.</extracomment>
        <translation>%1 steps/s, %2 left</translation>
    </message>
    <message>
        <source>%1 указывает на файл установки «%2».</source>
        <extracomment>%1 the option (--csv, --png, --svg), %2 the file it names.</extracomment>
        <translation>%1 names the set-up file &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>журнал «%1» — это файл установки «%2».</source>
        <translation>the log &apos;%1&apos; is the set-up file &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>неизвестный метод «%1» (методы: %2)</source>
        <translation>unknown method &apos;%1&apos; (methods: %2)</translation>
    </message>
    <message>
        <source>метод «%1» назван дважды</source>
        <translation>the method &apos;%1&apos; is named twice</translation>
    </message>
    <message>
        <source>--steps и --periods — два способа задать один отрезок: задайте один.</source>
        <translation>--steps and --periods are two ways of giving one span: give one.</translation>
    </message>
    <message>
        <source>--steps — целое число шагов h, от 1.</source>
        <translation>--steps needs a whole number of steps, 1 or more.</translation>
    </message>
    <message>
        <source>--periods — число оборотов (периодов) больше 0.</source>
        <translation>--periods needs a number of revolutions (periods) above 0.</translation>
    </message>
    <message>
        <source>--halvings — целое число.</source>
        <translation>--halvings needs a whole number.</translation>
    </message>
    <message>
        <source>--repetitions — целое число.</source>
        <translation>--repetitions needs a whole number.</translation>
    </message>
    <message>
        <source>--tolerance — число больше 0 и меньше 1.</source>
        <translation>--tolerance needs a number above 0 and below 1.</translation>
    </message>
    <message>
        <source>у этой установки нет оборота или периода: задайте отрезок как --steps N.</source>
        <translation>this set-up has no revolution or period: give the span as --steps N.</translation>
    </message>
    <message numerus="yes">
        <source>%1 с (%n шагов h = %2 с)</source>
        <extracomment>%1 the span in seconds, %n the steps of h it takes, %2 the step h in seconds.</extracomment>
        <translation>
            <numerusform>%1 s (%n step, h = %2 s)</numerusform>
            <numerusform>%1 s (%n steps, h = %2 s)</numerusform>
        </translation>
    </message>
    <message>
        <source>Ошибки относительно точного решения за %1.</source>
        <translation>Errors relative to the exact solution, over %1.</translation>
    </message>
    <message>
        <source>Ошибки относительно эталонного решения RK4 с шагом h/2^%1 = %2 с, взятого в те же моменты, за %3.</source>
        <extracomment>%1 the power of 2 the reference&apos;s step divides h by, %2 that step in seconds, %3 the span.</extracomment>
        <translation>Errors relative to a reference RK4 run at step size h/2^%1 = %2 s, sampled at the same instants, over %3.</translation>
    </message>
    <message>
        <source>Один оборот (или период) установки длится %1 с, шагов h: %2.</source>
        <extracomment>%1 the period in seconds, %2 in steps of h.</extracomment>
        <translation>One revolution (or period) of the set-up takes %1 s, %2 steps of size h.</translation>
    </message>
    <message>
        <source>Отмечен ограничитель шага (Check6); каждый прогон идёт со своим постоянным шагом.</source>
        <translation>The step limiter (Check6) is ticked; every run keeps its own fixed step size.</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n прогонов с ошибкой на уровне округления (rounding=1), порядка по ним нет.</source>
        <extracomment>%1 the method, %n how many of its runs (one a step h, h/2, …) have their error at the level of rounding.</extracomment>
        <translation>
            <numerusform>%1: %n run with the error at the round-off level (rounding=1), no order from it.</numerusform>
            <numerusform>%1: %n runs with the error at the round-off level (rounding=1), no order from them.</numerusform>
        </translation>
    </message>
    <message>
        <source>шаг %1: %2</source>
        <translation>step %1: %2</translation>
    </message>
    <message>
        <source>стандартный вывод не удалось записать.</source>
        <translation>standard output could not be written.</translation>
    </message>
    <message>
        <source>прогон %1: %2</source>
        <translation>run %1: %2</translation>
    </message>
    <message>
        <source>--out указывает на входной файл.</source>
        <translation>--out names an input file of the sweep.</translation>
    </message>
    <message>
        <source>--out указывает на одну из частей.</source>
        <translation>--out names one of the parts to merge.</translation>
    </message>
    <message>
        <source>%1 указывает на журнал «%2».</source>
        <extracomment>%1 the option (--csv, --png, --svg), %2 the log it names.</extracomment>
        <translation>%1 names the log &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>%1 и %2 указывают на один файл «%3».</source>
        <extracomment>Two options (--csv, --png, --svg) name one file, %3.</extracomment>
        <translation>%1 and %2 name the same file, &apos;%3&apos;.</translation>
    </message>
    <message>
        <source>--%1 — параметр --batch или --sweep.</source>
        <translation>--%1 is an option of --batch or --sweep.</translation>
    </message>
    <message>
        <source>--%1 — параметр --sweep или --merge.</source>
        <translation>--%1 is an option of --sweep or --merge.</translation>
    </message>
    <message>
        <source>--vary меняет %1 дважды.</source>
        <translation>--vary varies %1 twice.</translation>
    </message>
    <message>
        <source>для окна нужен экран, а его нет (не задан DISPLAY или WAYLAND_DISPLAY). Без окна работают --batch, --sweep, --merge и --compare; справка: «%1 --help».</source>
        <extracomment>The window asked for where there is no display, %1 the program&apos;s name.</extracomment>
        <translation>the window needs a display, and there is none (neither DISPLAY nor WAYLAND_DISPLAY is set). --batch, --sweep, --merge and --compare work without the window; help: &apos;%1 --help&apos;.</translation>
    </message>
    <message numerus="yes">
        <source>%n прогонов с разбросом времени больше %1 % медианы (wall_time_noisy=1): их время — шум.</source>
        <extracomment>%n how many runs&apos; wall times spread over more than %1 per cent of their median.</extracomment>
        <translation>
            <numerusform>%n run with its wall-clock times spread over more than %1 % of their median (wall_time_noisy=1): its time is noise.</numerusform>
            <numerusform>%n runs with their wall-clock times spread over more than %1 % of their median (wall_time_noisy=1): their times are noise.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: порядок %2 на %3…%4.</source>
        <extracomment>%1 the method, %2 its fitted order, %3 and %4 the steps of the range: &quot;h/4&quot;, &quot;h/32&quot;.</extracomment>
        <translation>%1: order %2 over %3…%4.</translation>
    </message>
    <message>
        <source>%1: асимптотического участка нет, порядка не указать.</source>
        <translation>%1: no asymptotic range, no order to give.</translation>
    </message>
    <message>
        <source>вести состояние эталонного решения в __float128 (34 цифры)</source>
        <translation>carry the reference solution&apos;s state in __float128 (34 digits)</translation>
    </message>
    <message>
        <source>Состояние эталона %1; оценка его собственной ошибки (по двойнику с шагом вдвое больше): %2 м.</source>
        <extracomment>%1 how the reference&apos;s state is summed, %2 its estimated error in metres.</extracomment>
        <translation>The reference&apos;s state is %1; its own error, estimated from its twin at twice the step: %2 m.</translation>
    </message>
    <message>
        <source>ведётся в __float128</source>
        <translation>carried in __float128</translation>
    </message>
    <message>
        <source>суммируется в double с компенсацией</source>
        <translation>summed in double with compensation</translation>
    </message>
    <message>
        <source>Ошибка эталона не намного меньше наименьшей ошибки методов: ошибки ниже неё измерены неверно.</source>
        <translation>The reference&apos;s error is not far below the methods&apos; smallest: errors below it are not measured right.</translation>
    </message>
    <message>
        <source>«%1»</source>
        <extracomment>The command line&apos;s quotation marks around a name in a message.</extracomment>
        <translation>&apos;%1&apos;</translation>
    </message>
    <message>
        <source>В заголовке SWEEP.csv и в --vary числовое окно можно назвать и кратким именем
по его подписи:
</source>
        <translation>In the header of SWEEP.csv and in --vary a number box may also be named by the
short name of its caption:
</translation>
    </message>
    <message>
        <source>суммировать состояние каждого прогона с компенсацией (Кэхэн)</source>
        <translation>sum each run&apos;s state with compensation (Kahan)</translation>
    </message>
    <message>
        <source>с --batch: остановить каждый прогон, когда время модели T дойдёт до T</source>
        <translation>with --batch: stop each run when the model time T reaches T</translation>
    </message>
    <message>
        <source>--until — время модели в секундах, число.</source>
        <translation>--until takes a model time in seconds, a number.</translation>
    </message>
    <message>
        <source>журналы прогонов пишутся в папку «%1» (другую папку задаёт --log-dir).</source>
        <extracomment>A sweep run without --log-dir: %1 the folder its rows&apos; logs are written to.</extracomment>
        <translation>the logs of the runs are written to the folder &apos;%1&apos; (--log-dir sets another).</translation>
    </message>
    <message>
        <source>--jobs — целое число от 1 до %1.</source>
        <extracomment>%1 the most jobs.</extracomment>
        <translation>--jobs takes a whole number from 1 to %1.</translation>
    </message>
</context>
<context>
    <name>Example</name>
    <message>
        <source>Орбита водорода n = 1 для сравнения методов: шаг 4E-18 с, около 101 шага на оборот</source>
        <extracomment>The title of the ready-made experiment compare-hydrogen.velmot (the Examples menu) and its note&apos;s first line.</extracomment>
        <translation>Hydrogen Orbit n = 1 for the Method Comparison: h = 4E-18 s, About 101 Steps per Revolution</translation>
    </message>
    <message>
        <source>Смотрите: откройте «Сравнение методов…» (меню «Методы»), задайте промежуток 20 оборотов и нажмите «Сравнить»: ошибка энергии симплектических методов (полунеявный Эйлер, Верле, Ёсида, Гаусс–Лежандр) остаётся ограниченной, у RK4 растёт пропорционально времени, а орбита Эйлера разваливается. В главном окне та же орбита идёт шагами RK4.</source>
        <extracomment>A line of the note of compare-hydrogen.velmot, shown under the chart.</extracomment>
        <translation>Watch: open “Method Comparison…” (menu “Methods”), set a span of 20 revolutions and press “Compare”: the energy error of the symplectic methods (symplectic-euler, verlet, yoshida4, gl4) stays bounded, rk4&apos;s grows in proportion to time, and euler&apos;s orbit diverges. The main window runs the same orbit with RK4.</translation>
    </message>
    <message>
        <source>Пружина для сравнения методов: k = 1 Н/м, m = 1 кг, период 2π с = 63 шага h = 0,1 с</source>
        <extracomment>The title of the ready-made experiment compare-spring.velmot (the Examples menu) and its note&apos;s first line.</extracomment>
        <translation>Spring for the Method Comparison: k = 1 N/m, m = 1 kg, Period 2π s = 63 Steps, h = 0.1 s</translation>
    </message>
    <message>
        <source>Смотрите: откройте «Сравнение методов…» (меню «Методы») и нажмите «Сравнить»: за два периода наклон каждой линии ошибки — порядок метода: 1 у Эйлера и полунеявного Эйлера, 2 у Верле и РК2, 4 у RK4, Ёсиды и Гаусса–Лежандра, около 5 у dopri5. В главном окне — та же пружина с RK4.</source>
        <extracomment>A line of the note of compare-spring.velmot, shown under the chart.</extracomment>
        <translation>Watch: open “Method Comparison…” (menu “Methods”) and press “Compare”: over two periods the slope of each error line is the method&apos;s order: 1 for euler and symplectic-euler, 2 for verlet and rk2, 4 for rk4, yoshida4 and gl4, about 5 for dopri5. The main window runs the same spring with RK4.</translation>
    </message>
    <message>
        <source>Вынужденные колебания в резонансе</source>
        <extracomment>The title of the ready-made experiment driven-resonance.velmot (the Examples menu) and its note&apos;s first line.</extracomment>
        <translation>Driven Oscillation at Resonance</translation>
    </message>
    <message>
        <source>Падение под постоянной силой и точное решение</source>
        <extracomment>The title of the ready-made experiment free-fall.velmot (the Examples menu) and its note&apos;s first line.</extracomment>
        <translation>Fall Under a Constant Force and the Exact Solution</translation>
    </message>
    <message>
        <source>Атом водорода: орбита n = 1 из калькулятора</source>
        <extracomment>The title of the ready-made experiment hydrogen-n1.velmot (the Examples menu) and its note&apos;s first line.</extracomment>
        <translation>Hydrogen Atom: The n = 1 Orbit From the Calculator</translation>
    </message>
    <message>
        <source>Смотрите: R0, V0 и k заданы калькулятором для линии n = 1, k = 2 (нажмите «L0, нм=f(n,k)=», чтобы увидеть wv). После первого оборота измеренная частота wT совпадает с wv до четырёх знаков, радиус R не меняется, а dE остаётся на уровне 1E-25 Дж.</source>
        <extracomment>A line of the note of hydrogen-n1.velmot, shown under the chart.</extracomment>
        <translation>Watch: R0, V0 and k were set by the calculator for the line n = 1, k = 2 (press “L0 (nm)=f(n,k)=” to see wv). After the first revolution the measured frequency wT agrees with wv to four digits, the radius R does not change, and dE stays at the level of 1E-25 J.</translation>
    </message>
    <message>
        <source>Релятивистская (Лоренц) масса на быстрой орбите</source>
        <extracomment>The title of the ready-made experiment lorentz-orbit.velmot (the Examples menu) and its note&apos;s first line.</extracomment>
        <translation>Relativistic (Lorentz) Mass on a Fast Orbit</translation>
    </message>
    <message>
        <source>Подвижный протон: два тела вокруг общего центра</source>
        <extracomment>The title of the ready-made experiment moving-proton.velmot (the Examples menu) and its note&apos;s first line.</extracomment>
        <translation>Moving Proton: Two Bodies About Their Common Centre</translation>
    </message>
    <message>
        <source>Квадратичный закон F = --sgn(x)*k*x^2</source>
        <extracomment>The title of the ready-made experiment quadratic-law.velmot (the Examples menu) and its note&apos;s first line.</extracomment>
        <translation>Quadratic Law F = --sgn(x)*k*x^2</translation>
    </message>
    <message>
        <source>Пружина: RK4 против Эйлера</source>
        <extracomment>The title of the ready-made experiment spring-rk4-euler.velmot (the Examples menu) and its note&apos;s first line.</extracomment>
        <translation>Spring: RK4 vs. Euler</translation>
    </message>
    <message>
        <source>Смотрите: с RK4 красная линия dE на осциллограмме лежит на нуле, размах не меняется. Поставьте «Эйлер» и нажмите «Начать» ещё раз: энергия растёт с каждым периодом, и размах вместе с ней.</source>
        <extracomment>A line of the note of spring-rk4-euler.velmot, shown under the chart.</extracomment>
        <translation>Watch: with RK4 the red line dE on the strip chart lies on zero, and the amplitude does not change. Tick “Euler” and press “Start” again: the energy grows with every period, and the amplitude with it.</translation>
    </message>
    <message>
        <source>Ограничитель шага у протона</source>
        <extracomment>The title of the ready-made experiment step-limiter.velmot (the Examples menu) and its note&apos;s first line.</extracomment>
        <translation>The Step Limiter Near the Proton</translation>
    </message>
    <message>
        <source>Смотрите: сила F0*Sin(w0*T) с частотой w0, равной собственной частоте пружины (wk = 1 рад/с), раскачивает груз: размах растёт прямо пропорционально времени, энергия dE — как квадрат времени. На «Сцене» (меню «Графики», Ctrl+E) след растёт от размаха к размаху, а столбик E идёт вровень с E0 + A, работой силы Fw. Поставьте w0 = 0,8 и нажмите «Начать»: вместо раскачки — биения.</source>
        <extracomment>A line of the note of driven-resonance.velmot, shown under the chart.</extracomment>
        <translation>Watch: the force F0*Sin(w0*T), at a frequency w0 equal to the spring&apos;s natural frequency (wk = 1 rad/s), drives the mass: the amplitude grows in direct proportion to time, the energy dE as the square of time. In the “Scene” (menu “Plots”, Ctrl+E) the trail widens from one oscillation to the next, and the bar E keeps level with E0 + A, the work of the force Fw. Set w0 = 0.8 and press “Start”: beats instead of the build-up.</translation>
    </message>
    <message>
        <source>Смотрите: откройте «Сцена» (меню «Графики», Ctrl+E). При V0 = 0,4 скорости света масса mc на 9 % больше m, электрону не хватает притяжения для окружности — след на сцене раскрывается в розетку, а R колеблется от R0 до R0*1,17. Снимите «Лоренц» и нажмите «Начать»: орбита снова окружность.</source>
        <extracomment>A line of the note of lorentz-orbit.velmot, shown under the chart.</extracomment>
        <translation>Watch: open the “Scene” (menu “Plots”, Ctrl+E). At V0 = 0.4 of the speed of light the mass mc is 9 % more than m, and the attraction cannot hold the electron on a circle: the trail in the scene opens into a rosette, and R oscillates between R0 and R0*1.17. Untick “Lorentz” and press “Start”: the orbit is a circle again.</translation>
    </message>
    <message>
        <source>Смотрите: у частицы масса протона (m = 1,6726E-27 кг), и протон получает при старте противоположный импульс («p» отмечено), поэтому оба тела обращаются по окружностям радиуса R0/2 вокруг общего центра масс: откройте «Сцена» (меню «Графики», Ctrl+E), след протона там — серый пунктир. Снимите «p» и нажмите «Начать»: протон стоит, а орбита частицы перестаёт быть окружностью.</source>
        <extracomment>A line of the note of moving-proton.velmot, shown under the chart.</extracomment>
        <translation>Watch: the particle has the proton&apos;s mass (m = 1.6726E-27 kg), and the proton gets the opposite momentum at the start (“p” is ticked), so both bodies go round on circles of radius R0/2 about their common centre of mass: open the “Scene” (menu “Plots”, Ctrl+E), where the proton&apos;s trail is a grey dashed line. Untick “p” and press “Start”: the proton stands still, and the particle&apos;s orbit is no longer a circle.</translation>
    </message>
    <message>
        <source>Смотрите: колебания не синусоидальны, а период (около 6,87 с при X0 = 1 м) зависит от размаха: поставьте R0 = 4, Mx = 1 и нажмите «Начать» — период станет вдвое короче. Энергия dE при RK4 сохраняется; размах и скорость видны на «Сцене» (меню «Графики», Ctrl+E).</source>
        <extracomment>A line of the note of quadratic-law.velmot, shown under the chart.</extracomment>
        <translation>Watch: the oscillation is not sinusoidal, and its period (about 6.87 s at X0 = 1 m) depends on the amplitude: set R0 = 4, Mx = 1 and press “Start”, and the period is halved. With RK4 the energy dE is conserved; the amplitude and the speed show in the “Scene” (menu “Plots”, Ctrl+E).</translation>
    </message>
    <message>
        <source>Смотрите: электрон запущен с десятой долей круговой скорости и проходит в 5E-13 м от протона. С отмеченным «шаг,с» шаг в поле «шаг,с» уменьшается у протона до 5E-22 с и возвращается к 5E-19 с, энергия dE сохраняется; на «Сцене» (меню «Графики», Ctrl+E) видно, как электрон проходит у протона. Снимите «шаг,с», поставьте шаг 5E-19 и нажмите «Начать»: с крупным шагом электрон у протона набирает энергию и улетает.</source>
        <extracomment>A line of the note of step-limiter.velmot, shown under the chart.</extracomment>
        <translation>Watch: the electron is launched at a tenth of the circular speed and passes 5E-13 m from the proton. With “h (s)” ticked the step size in the box beside it shrinks near the proton to 5E-22 s and returns to 5E-19 s, and the energy dE is conserved; the “Scene” (menu “Plots”, Ctrl+E) shows the electron passing the proton. Untick “h (s)”, set the step size to 5E-19 and press “Start”: with the large step the electron gains energy near the proton and flies off.</translation>
    </message>
    <message>
        <source>Смотрите: «Начать» сперва рисует красным точную кривую X = F0*T^2/(2*m), затем синие кружки численного решения ложатся точно на неё (RK4 точен для постоянной силы). Поставьте «Эйлер», шаг 1 в поле «шаг,с» и 1 в поле «NC=» (кружок на каждом шаге), на «Сцене» (меню «Графики», Ctrl+E) отметьте «Остановить при T =» 8 и нажмите «Начать»: кружки всё дальше отстают от кривой, на F0*T*h/(2*m), и при T = 8 с лежат на 4 м ниже неё (0,4 клетки графика при Mx = 10 м/см); «X» показывает 28 — решение Эйлера при T = 8 с, где точное X = 32, а «T, с» — начало последнего шага, 7.</source>
        <extracomment>A line of the note of free-fall.velmot, shown under the chart.</extracomment>
        <translation>Watch: “Start” first draws the exact curve X = F0*T^2/(2*m) in red, then the blue circles of the numerical solution fall right on it (RK4 is exact for a constant force). Tick “Euler”, set the step size 1 in the box “h (s)” and 1 in the box “NC=” (a circle at every step), on the “Scene” (menu “Plots”, Ctrl+E) tick “Stop at T =” with 8, and press “Start”: the circles lag ever further behind the curve, by F0*T*h/(2*m), and at T = 8 s lie 4 m below it (0.4 of a chart cell at Mx = 10 m/cm); “X” shows 28, Euler’s solution at T = 8 s where the exact X is 32, and “T (s)” the start of the last step, 7.</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>Установки Velmot (*.velmot)</source>
        <translation>Velmot set-up files (*.velmot)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Открыть установку…</source>
        <translation>Open Set-up…</translation>
    </message>
    <message>
        <source>Открыть установку</source>
        <translation>Open Set-up</translation>
    </message>
    <message>
        <source>Сохранить установку…</source>
        <translation>Save Set-up…</translation>
    </message>
    <message>
        <source>Сохранить установку</source>
        <translation>Save Set-up</translation>
    </message>
    <message>
        <source>Экспорт данных в CSV…</source>
        <translation>Export Data as CSV…</translation>
    </message>
    <message>
        <source>Экспорт данных в CSV</source>
        <translation>Export Data as CSV</translation>
    </message>
    <message>
        <source>Сохранить плоскость как PNG…</source>
        <translation>Save Plane View as PNG…</translation>
    </message>
    <message>
        <source>Сохранить плоскость как PNG</source>
        <translation>Save Plane View as PNG</translation>
    </message>
    <message>
        <source>Сохранить осциллограмму как PNG…</source>
        <translation>Save Strip Chart as PNG…</translation>
    </message>
    <message>
        <source>Сохранить осциллограмму как PNG</source>
        <translation>Save Strip Chart as PNG</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Quit</translation>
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
        <translation>About Velmot</translation>
    </message>
    <message>
        <source>(примеры не найдены)</source>
        <translation>(No Examples Found)</translation>
    </message>
    <message>
        <source>Читается как %1</source>
        <extracomment>The status line for an input box: %1 the number its text is read as.</extracomment>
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
        <translation>External Force</translation>
    </message>
    <message>
        <source>удерживающая сила Fk относительно начала координат</source>
        <translation>Restoring Force Fk Toward the Origin</translation>
    </message>
    <message>
        <source>к-во координат</source>
        <translation>Coordinates</translation>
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
        <translation>h (s)</translation>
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
        <translation>Resume</translation>
    </message>
    <message>
        <source>Очистить графики</source>
        <translation>Clear Both Views</translation>
    </message>
    <message>
        <source>L0, нм=f(n,k)=</source>
        <translation>L0 (nm)=f(n,k)=</translation>
    </message>
    <message>
        <source>Сделать 1 шаг решения</source>
        <translation>Single Step</translation>
    </message>
    <message>
        <source>k, н/м (н/м^2)=</source>
        <translation>k (N/m, N/m^2)=</translation>
    </message>
    <message>
        <source>F0, н=</source>
        <translation>F0 (N)</translation>
    </message>
    <message>
        <source>w0, рад/с</source>
        <translation>w0 (rad/s)</translation>
    </message>
    <message>
        <source>R0, м=</source>
        <translation>R0 (m)=</translation>
    </message>
    <message>
        <source>V0, м/с=</source>
        <translation>V0 (m/s)=</translation>
    </message>
    <message>
        <source>wk,рад/с=</source>
        <translation>wk (rad/s)=</translation>
    </message>
    <message>
        <source>wv, рад/с=</source>
        <translation>wv (rad/s)=</translation>
    </message>
    <message>
        <source>Alfa, град</source>
        <translation>Alpha (deg)</translation>
    </message>
    <message>
        <source>qe, к=</source>
        <translation>qe (C)=</translation>
    </message>
    <message>
        <source>m, кг=</source>
        <translation>m (kg)=</translation>
    </message>
    <message>
        <source>Mx, м/см</source>
        <translation>Mx (m/cm)</translation>
    </message>
    <message>
        <source>ME, Дж/см</source>
        <translation>ME (J/cm)</translation>
    </message>
    <message>
        <source>Mt, с/см</source>
        <translation>Mt (s/cm)</translation>
    </message>
    <message>
        <source>T, с</source>
        <translation>T (s)</translation>
    </message>
    <message>
        <source>L0, нм</source>
        <translation>L0 (nm)</translation>
    </message>
    <message>
        <source>T/Mt, см</source>
        <translation>T/Mt (cm)</translation>
    </message>
    <message>
        <source>Сохранить график…</source>
        <translation>Save Chart With Axes and Legend…</translation>
    </message>
    <message>
        <source>Сохранить график с подписями как PNG</source>
        <translation>Save Labelled Chart as PNG</translation>
    </message>
    <message>
        <source>%1 (клавиша %2)</source>
        <extracomment>A button&apos;s tooltip: what it does, %1 its key.</extracomment>
        <translation>%1 (key %2)</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Клавиши работают и в окнах «Графики», «Сцена» и «Сравнение методов».</source>
        <extracomment>Under the list of keys: where the keys work.</extracomment>
        <translation>The keys work in the “Plots”, “Scene” and “Method Comparison” windows too.</translation>
    </message>
    <message>
        <source>Медленнее: между шагами решения на 500 мс дольше (TickMs + 500 мс, не больше 9001 мс), со следующего шага</source>
        <extracomment>The tooltip of the button «--».</extracomment>
        <translation>Slower: 500 ms more between two solution steps (TickMs + 500 ms, at most 9001 ms), from the next step on</translation>
    </message>
    <message>
        <source>Быстрее: между шагами решения на 500 мс меньше (TickMs − 500 мс, не меньше 1 мс — около 1000 шагов в секунду), со следующего шага</source>
        <extracomment>The tooltip of the button «+».</extracomment>
        <translation>Faster: 500 ms less between two solution steps (TickMs − 500 ms, at least 1 ms, about 1000 steps a second), from the next step on</translation>
    </message>
    <message>
        <source>Плоскость</source>
        <extracomment>The name a screen reader gives the plane view (Picture1).</extracomment>
        <translation>Plane view</translation>
    </message>
    <message>
        <source>Осциллограмма</source>
        <extracomment>The name a screen reader gives the strip chart (Picture2).</extracomment>
        <translation>Strip chart</translation>
    </message>
    <message>
        <source>Щелчок по заметке открывает «%1».</source>
        <extracomment>What a screen reader says of the note&apos;s strip when the note names a window: %1 it.</extracomment>
        <translation>A click on the note opens “%1”.</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Журнал: %1</source>
        <extracomment>Below the help text: %1 where this run&apos;s log is written.</extracomment>
        <translation>Run log: %1</translation>
    </message>
</context>
<context>
    <name>HelpText</name>
    <message>
        <source>          Данная программа позволяет численными методами Рунге-Кутта по 4-м коэффициентам или Эйлера решать дифференциальные уравнения описывающие движение материальной точки (по одной или двум координатам) при воздействии на нее различной внешней силы и при различных видах &lt;&lt;упругой силы&gt;&gt; удерживающей эту точку от смещения относительно начала координат. Нужный режим работы устанавливается в трех рамках, расположенных в левом верхнем углу окна программы: в каждой рамке достаточно выбрать соответствующую кнопку-переключатель, и программа будет решать именно ту задачу, которая задана выбранным сочетанием вариантов. Ниже описано, что означает каждая из этих рамок и как ими пользоваться.</source>
        <translation>          This program solves, by the fourth-order Runge–Kutta method or by Euler&apos;s method, the differential equations that describe the motion of a material point (along one or two coordinates) under various external forces and various kinds of “restoring force” that keep the point from moving away from the origin. The mode of operation is set in three frames in the upper left corner of the program&apos;s window: in each frame it is enough to select the option wanted, and the program solves exactly the problem that the chosen combination of options sets. What each of these frames means and how to use it is described below.</translation>
    </message>
    <message>
        <source>        В рамке &lt;внешнее воздействие&gt; выбирается закон, по которому изменяется во времени внешняя сила Fw, действующая на точку вдоль оси X. Возможны три варианта: Fw=F0*Sin(w0*T), Fw=F0*Cos(w0*T) и Fw=F0, где<byte value="xd"/>
        F0 - наибольшее значение внешней силы, Н;<byte value="xd"/>
        w0 - частота изменения внешней силы, рад/с;<byte value="xd"/>
        T - время, с. Заметим, что сил, которые были бы функциями времени,<byte value="xd"/>
            в Природе не существует, однако для целей данной программы внешнюю<byte value="xd"/>
            силу Fw допускается задавать как функцию времени.</source>
        <translation>        The frame “External Force” chooses the law by which the external force Fw, acting on the point along the X axis, changes in time. There are three choices: Fw=F0*Sin(w0*T), Fw=F0*Cos(w0*T) and Fw=F0, where<byte value="xd"/>
        F0 - the amplitude of the external force (N);<byte value="xd"/>
        w0 - the frequency of the external force (rad/s);<byte value="xd"/>
        T - time (s). Note that forces that are functions of time<byte value="xd"/>
            do not exist in Nature; for the purposes of this program, however,<byte value="xd"/>
            the external force Fw may be given as a function of time.</translation>
    </message>
    <message>
        <source>        В рамке &lt;к-во координат&gt; задается число степеней свободы, то есть число координат (одна или две), по которым может двигаться точка, а в рамке &lt;удерживающая сила Fk относительно начала координат&gt; выбирается вид упругой силы Fk, удерживающей точку от смещения относительно начала координат: Fk=0, Fk=-k*x, Fk=kq*qe*qp/R^2 или Fk=-sgn(x)*k*x^2, где<byte value="xd"/>
        k - коэффициент пропорциональности удерживающей силы относительно<byte value="xd"/>
        начала координат, а если точка представляет собой электрон, который<byte value="xd"/>
        обращается вокруг протона, то относительно протона, находящегося<byte value="xd"/>
        в начальный момент в начале координат; для силы Fk=-k*x<byte value="xd"/>
        коэффициент k равен жесткости обычной пружины, подчиняющейся<byte value="xd"/>
        закону Гука;<byte value="xd"/>
        qe,qp - заряды электрона и протона, Кл;<byte value="xd"/>
        kq - коэффициент пропорциональности в законе Кулона;<byte value="xd"/>
        x - расстояние от начала координат до точки, движущейся по одной<byte value="xd"/>
        координате;<byte value="xd"/>
        R - расстояние от протона, который в начальный момент находится<byte value="xd"/>
        в начале координат, до электрона, движущегося по &lt;&lt;окружности&gt;&gt;,<byte value="xd"/>
        то есть по двум координатам.<byte value="xd"/>
        Вариант силы, зависящей от R, возможен только при движении<byte value="xd"/>
        по окружности, так как при R=0 сила обращается в бесконечность, тогда<byte value="xd"/>
        как вариант с X пригоден для обоих видов движения. При движении<byte value="xd"/>
        по окружности сила Fk определяется только своей величиной, как<byte value="xd"/>
        в законе Кулона, то есть как k*R или k*R^2, а ее составляющие по осям<byte value="xd"/>
        X и Y находятся затем через синус и косинус угла наклона прямой,<byte value="xd"/>
        соединяющей протон и электрон, к оси X.</source>
        <translation>        The frame “Coordinates” sets the number of degrees of freedom, that is the number of coordinates (one or two) along which the point can move, and the frame “Restoring Force Fk Toward the Origin” chooses the kind of restoring force Fk that keeps the point from moving away from the origin: Fk=0, Fk=-k*x, Fk=kq*qe*qp/R^2 or Fk=-sgn(x)*k*x^2, where<byte value="xd"/>
        k - the coefficient of proportionality of the restoring force toward<byte value="xd"/>
        the origin, or, if the point is an electron circling<byte value="xd"/>
        a proton, toward the proton, which lies<byte value="xd"/>
        at the origin at the start; for the force Fk=-k*x<byte value="xd"/>
        the coefficient k is the stiffness of an ordinary spring obeying<byte value="xd"/>
        Hooke&apos;s law;<byte value="xd"/>
        qe,qp - the charges of the electron and the proton (C);<byte value="xd"/>
        kq - the coefficient of proportionality in Coulomb&apos;s law;<byte value="xd"/>
        x - the distance from the origin to a point moving along one<byte value="xd"/>
        coordinate;<byte value="xd"/>
        R - the distance from the proton, which lies at the origin<byte value="xd"/>
        at the start, to the electron moving along a “circle”,<byte value="xd"/>
        that is along two coordinates.<byte value="xd"/>
        The force that depends on R is possible only for motion<byte value="xd"/>
        along a circle, since at R=0 the force becomes infinite, whereas<byte value="xd"/>
        the choices with X suit both kinds of motion. For motion<byte value="xd"/>
        along a circle the force Fk is given by its magnitude alone, as<byte value="xd"/>
        in Coulomb&apos;s law, that is as k*R or k*R^2, and its components along<byte value="xd"/>
        the X and Y axes are then found through the sine and cosine of the angle<byte value="xd"/>
        between the line joining proton and electron and the X axis.</translation>
    </message>
    <message>
        <source>         Значения названных выше параметров k, F0, w0, R0, qe, а также начальная скорость V0 и масса m точки вводятся в текстовые окна, расположенные ниже. При движении по одной координате начальная скорость задается вдоль этой координаты, то есть вдоль оси X, а величина R0 всегда означает начальную координату X0. При движении по двум координатам электрон начинает движение с оси X на расстоянии R0 от протона, а его начальная скорость V0 задается вдоль оси Y; подобрав величину скорости, можно получить движение электрона по окружности радиусом R0.</source>
        <translation>         The values of the parameters named above, k, F0, w0, R0, qe, and also the initial velocity V0 and the mass m of the point, are typed into the text boxes below. For motion along one coordinate the initial velocity is along that coordinate, that is along the X axis, and R0 always means the initial coordinate X0. For motion along two coordinates the electron starts on the X axis at the distance R0 from the proton, and its initial velocity V0 is along the Y axis; with the right magnitude of the velocity the electron moves along a circle of radius R0.</translation>
    </message>
    <message>
        <source>        Начальные значения параметров электрона (R0, V0), соответствующие выбранной частоте его обращения вокруг протона, устанавливаются автоматически нажатием кнопки &lt;L0=f(n,k)&gt;. При этом частота обращения wv соответствует длине волны излучения, которая вычисляется по формуле Ридберга L0=1/RL/(1/n^2-1/k^2) при заданных пользователем номерах уровней n и k, или же произвольной длине волны, введенной пользователем, если в окне &lt;n&gt; задан ноль. В результате определяются длина волны L0, частота обращения wv, коэффициент k, который для этого необходим в формуле выбранной упругой силы, и собственная частота wk колебаний электрона на этом упругом элементе при радиусе, равном R0. Здесь RL - постоянная Ридберга, а буква k в формуле Ридберга означает номер верхнего уровня и не совпадает с коэффициентом k упругой силы.</source>
        <translation>        The initial values of the electron&apos;s parameters (R0, V0) that correspond to a chosen frequency of its revolution around the proton are set automatically by pressing the button “L0 (nm)=f(n,k)=”. The frequency of revolution wv then corresponds to the wavelength of the radiation, worked out by Rydberg&apos;s formula L0=1/RL/(1/n^2-1/k^2) for the level numbers n and k the user gives, or to any wavelength the user types, if the box “n” holds zero. The results are the wavelength L0, the frequency of revolution wv, the coefficient k that the formula of the chosen restoring force needs for it, and the natural frequency wk of the electron&apos;s oscillations under that restoring force at a radius equal to R0. Here RL is the Rydberg constant, and the letter k in Rydberg&apos;s formula is the number of the upper level, not the coefficient k of the restoring force.</translation>
    </message>
    <message>
        <source>          Для кулоновского варианта силы коэффициент равен k=kq*qe*qp. Для остальных вариантов коэффициент k находится из равенства упругой силы и центробежной силы, действующей на электрон при равномерном движении по окружности радиусом R0 с частотой wv: для силы Fk=-k*x получаем k=wv^2*m, а для силы Fk=-sgn(x)*k*x^2 получаем k=wv^2*m/R0. Собственная частота колебаний на различных упругих элементах вычисляется по формуле wk=(kw/m)^0.5, где kw - жесткость упругого элемента, то есть изменение силы, приходящееся на единицу смещения точки: для силы Fk=-k*x жесткость равна k, а для двух других вариантов kw=2*k*X^-3 и kw=2*k*X соответственно.</source>
        <translation>          For the Coulomb force the coefficient is k=kq*qe*qp. For the other forces the coefficient k follows from the equality of the restoring force and the centrifugal force acting on the electron in uniform motion along a circle of radius R0 at the frequency wv: for the force Fk=-k*x this gives k=wv^2*m, and for the force Fk=-sgn(x)*k*x^2 it gives k=wv^2*m/R0. The natural frequency of oscillation under each restoring force is worked out by the formula wk=(kw/m)^0.5, where kw is the stiffness of the restoring force, that is the change in force per unit displacement of the point: for the force Fk=-k*x the stiffness is k, and for the two other choices kw=2*k*X^-3 and kw=2*k*X respectively.</translation>
    </message>
    <message>
        <source>          Для исследования движения электрона вокруг протона можно сразу нажать кнопку &lt;Начать&gt;, так как все вспомогательные величины для этого случая загружаются при запуске программы. Для проведения другого эксперимента, кроме массы m, заряда qe и коэффициента k, необходимо задать масштабы обоих экранов: масштаб длины Mx, масштаб времени Mt на осциллограмме и масштаб изменения полной (кинетической и потенциальной) энергии ME. Масштаб указывается числом единиц соответствующей величины, приходящихся на один сантиметр экрана. Кроме того, задается шаг решения в секундах и выбирается численный метод: для решения методом Эйлера нужно поставить флажок &lt;Эйлер&gt;, а для решения методом Рунге-Кутта (RK4) этот флажок следует снять. Метод Эйлера проще, но при том же шаге дает заметно большую погрешность; это хорошо видно по тому, как быстро уходит от нуля изменение полной энергии. Чем меньше шаг, тем точнее решение, но тем медленнее оно продвигается во времени. Если после запуска понадобится изменить масштаб или шаг, остановите эксперимент, измените нужное значение и нажмите кнопку &lt;Продолжить&gt;; при этом экраны можно одновременно очистить.</source>
        <translation>          To study the motion of the electron around the proton you can press the button “Start” at once, since all the quantities this case needs are loaded when the program starts. For another experiment, besides the mass m, the charge qe and the coefficient k, set the scales of both screens: the length scale Mx, the time scale Mt of the strip chart and the scale ME of the change in total (kinetic and potential) energy. A scale is given as the number of units of its quantity per centimetre of screen. Also set the step size in seconds and choose the numerical method: to solve by Euler&apos;s method tick the box “Euler”, and to solve by the Runge–Kutta method (RK4) untick it. Euler&apos;s method is simpler, but at the same step size its error is much larger; this shows clearly in how fast the change in total energy moves away from zero. The smaller the step size, the more accurate the solution, but the more slowly it advances in time. If the scale or the step size must change after the start, stop the experiment, change the value and press the button “Resume”; the screens can be cleared at the same time.</translation>
    </message>
    <message>
        <source>         Дополнительные функции. Флажок &lt;Лоренц&gt; включает преобразование Лоренца для массы электрона при его скорости, то есть учет зависимости массы от скорости. Флажок &lt;p&gt; (протон) позволяет силе притяжения электрона действовать и на протон, так что во время эксперимента протон тоже движется, хотя и незначительно. Флажок &lt;line&gt; соединяет на верхнем экране линией точки предыдущего и текущего шагов решения. При расстояниях между электроном и протоном меньше 2*10^-11 метра и шаге больше 5*10^-21 с численное решение может стать неустойчивым и разойтись, хотя метод Рунге-Кутта 4-го порядка очень устойчив. Поэтому в программе предусмотрена автоматическая коррекция шага при расстояниях меньше 2*10^-11 метра: шаг изменяется в зависимости от расстояния от 5*10^-21 с до 5*10^-27 с. Такое уменьшение шага позволяет проследить движение электрона вблизи протона, не теряя устойчивости решения. Коррекция включается флажком &lt;шаг&gt;; если при этом расстояние между электроном и протоном становится меньше 5*10^-13 метра, масштаб Mx автоматически уменьшается в сто раз.</source>
        <translation>         More functions. The box “Lorentz” turns on the Lorentz transformation of the electron&apos;s mass at its velocity, that is the dependence of the mass on the velocity. The box “p” (proton) lets the electron&apos;s attraction act on the proton too, so that during the experiment the proton moves as well, if only a little. The box “line” joins the points of the previous and the current solution step with a line on the upper screen. At distances between electron and proton below 2*10^-11 metre and step sizes above 5*10^-21 s the numerical solution can become unstable and diverge, although the fourth-order Runge–Kutta method is very stable. The program therefore corrects the step size automatically at distances below 2*10^-11 metre: the step size changes with the distance from 5*10^-21 s to 5*10^-27 s. This reduction of the step size makes it possible to follow the electron&apos;s motion near the proton without losing the solution&apos;s stability. The correction is turned on by the box “h (s)”; if the distance between electron and proton then falls below 5*10^-13 metre, the scale Mx is automatically reduced a hundredfold.</translation>
    </message>
    <message>
        <source>        Кнопка &lt;Начать&gt; запускает эксперимент, а кнопка &lt;Остановить&gt; останавливает его. После остановки эксперимент можно продолжить кнопкой &lt;Продолжить&gt;, выполнить один шаг решения кнопкой &lt;Сделать 1 шаг решения&gt; или начать новый эксперимент. Кнопку запуска можно нажать и во время эксперимента: тогда он начинается заново с введенными значениями. Кнопка &lt;Очистить графики&gt; в любой момент очищает оба экрана. Если решение идет слишком быстро и за ним трудно следить, нажмите кнопку &lt;-&gt; столько раз, сколько нужно: каждое нажатие увеличивает паузу между шагами решения. Для возврата к наибольшей скорости нажимайте кнопку &lt;+&gt;.</source>
        <translation>        The button “Start” starts an experiment, and the button “Stop” stops it. After a stop the experiment can be resumed with the button “Resume”, one solution step can be taken with the button “Single Step”, or a new experiment can be started. The button “Start” can also be pressed during an experiment: the experiment then begins again with the values entered. The button “Clear Both Views” clears both screens at any moment. If the solution runs too fast to follow, press the button “--” as many times as needed: each press lengthens the pause between solution steps. To return to the highest speed press the button “+”.</translation>
    </message>
    <message>
        <source>       Во время эксперимента на правом экране в масштабе Mx отображается реальное движение точки, а на осциллограмме, то есть на нижнем экране, в том же масштабе показываются координата X или расстояние R от протона до электрона (синяя линия), внешняя сила Fw (зеленая линия) и изменение полной энергии точки (красная линия), а если протону разрешено двигаться, то изменение полной энергии системы электрон-протон. По горизонтали на осциллограмме откладывается время в масштабе Mt. Чтобы сместить все новые кривые на нижнем экране вверх или вниз, перед следующим экспериментом введите величину смещения в сантиметрах с нужным знаком в окно &lt;dY&gt;. Так удобно сравнивать на одной осциллограмме кривые нескольких экспериментов.</source>
        <translation>       During an experiment the right screen shows the real motion of the point at the scale Mx, and the strip chart, that is the lower screen, shows at the same scale the coordinate X or the distance R from proton to electron (blue line), the external force Fw (green line) and the change in total energy of the point (red line), or, if the proton may move, the change in total energy of the electron–proton system. The strip chart&apos;s horizontal axis is time, at the scale Mt. To shift all new curves on the lower screen up or down, type the shift in centimetres, with its sign, into the box “dY” before the next experiment. This makes it easy to compare the curves of several experiments on one strip chart.</translation>
    </message>
    <message>
        <source>        Кроме изображения на экранах, часть величин выводится в виде чисел в текстовые окна, расположенные слева от верхнего экрана, а именно:<byte value="xd"/>
         X,Y - координаты точки;<byte value="xd"/>
         wT - измеренная частота обращения электрона вокруг протона; при<byte value="xd"/>
            малых колебаниях радиуса орбиты частота wT должна совпадать<byte value="xd"/>
            с теоретическим значением wv, найденным при расчете начальных<byte value="xd"/>
            параметров орбиты;<byte value="xd"/>
         R - расстояние от электрона до протона (до начала координат);<byte value="xd"/>
         V - линейная скорость электрона;<byte value="xd"/>
         mc - эффективная масса электрона с учетом преобразования Лоренца:<byte value="xd"/>
              mc=m/(1-V^2/Vc^2), где Vc = 299780 км/сек - скорость света<byte value="xd"/>
         FkX - проекция упругой силы на ось X: сила Fk, действующая<byte value="xd"/>
          на обращающийся электрон, раскладывается на составляющие FkX<byte value="xd"/>
          и FkY, чтобы вычислить ускорения электрона и протона вдоль<byte value="xd"/>
          обеих осей;<byte value="xd"/>
         dEp,dEk,dE - изменения потенциальной, кинетической и полной энергии<byte value="xd"/>
          точки (системы электрон-протон) по сравнению с их значениями<byte value="xd"/>
          в начале эксперимента. Изменение кинетической энергии вычисляется<byte value="xd"/>
          по формуле dEk=(mc*V^2-m*V0^2)/2, а изменение потенциальной энергии<byte value="xd"/>
          по своей формуле для каждого упругого элемента:<byte value="xd"/>
          dEp(R)=k*(R^2-R0^2)/2 для силы, пропорциональной R,<byte value="xd"/>
          dEp(R^-2)=k*(1/R0-1/R) для кулоновской силы,<byte value="xd"/>
          dEp(R^2)=k*(R^3-R0^3)/3 для силы, пропорциональной R^2;<byte value="xd"/>
         T - текущее время;<byte value="xd"/>
         Alfa - угол в градусах, на который электрон повернулся вокруг<byte value="xd"/>
          протона; угол растет при вращении против часовой стрелки.<byte value="xd"/>
Эти величины выводятся не на каждом шаге решения, а через число шагов, заданное в окне &lt;NC&gt;; точно так же при установленном флажке &lt;Запись&gt; значения записываются в файл через каждые NCfile шагов.</source>
        <translation>        Besides the pictures on the screens, some quantities are shown as numbers in the text boxes left of the upper screen, namely:<byte value="xd"/>
         X,Y - the coordinates of the point;<byte value="xd"/>
         wT - the measured frequency of the electron&apos;s revolution around the proton; for<byte value="xd"/>
            small oscillations of the orbit&apos;s radius the frequency wT should equal<byte value="xd"/>
            the theoretical value wv found when the orbit&apos;s initial<byte value="xd"/>
            parameters were worked out;<byte value="xd"/>
         R - the distance from the electron to the proton (to the origin);<byte value="xd"/>
         V - the linear velocity of the electron;<byte value="xd"/>
         mc - the effective mass of the electron with the Lorentz transformation:<byte value="xd"/>
              mc=m/(1-V^2/Vc^2)^0.5, where Vc = 299780 km/s is the speed of light<byte value="xd"/>
         FkX - the projection of the restoring force on the X axis: the force Fk acting<byte value="xd"/>
          on the circling electron is split into its components FkX<byte value="xd"/>
          and FkY to work out the accelerations of electron and proton along<byte value="xd"/>
          both axes;<byte value="xd"/>
         dEp,dEk,dE - the changes in the potential, kinetic and total energy<byte value="xd"/>
          of the point (of the electron–proton system) relative to their values<byte value="xd"/>
          at the start of the experiment. The change in kinetic energy is worked out<byte value="xd"/>
          by the formula dEk=(mc*V^2-m*V0^2)/2, and the change in potential energy<byte value="xd"/>
          by its own formula for each restoring force:<byte value="xd"/>
          dEp(R)=k*(R^2-R0^2)/2 for the force proportional to R,<byte value="xd"/>
          dEp(R^-2)=k*(1/R0-1/R) for the Coulomb force,<byte value="xd"/>
          dEp(R^2)=k*(R^3-R0^3)/3 for the force proportional to R^2;<byte value="xd"/>
         T - the current time;<byte value="xd"/>
         Alpha - the angle in degrees through which the electron has turned around<byte value="xd"/>
          the proton; the angle grows with anticlockwise rotation.<byte value="xd"/>
These quantities are shown not at every solution step but every NC steps, as the box “NC” gives; in the same way, with the box “Record” ticked, the values are written to the file every NCfile steps.</translation>
    </message>
    <message>
        <source>         Чтобы пользователь мог проверить правильность работы программы, для простейшего движения по одной координате при силе Fk = 0 на нижнем экране одновременно отображается координата X, полученная численным решением, и координата X, найденная по аналитическому решению; при достаточно малом шаге обе кривые практически совпадают. Для завершения работы программы нажмите кнопку &lt;Выход&gt;, а для вызова этой справки - кнопку &lt;About&gt;</source>
        <translation>         So that the user can check that the program works correctly, for the simplest motion along one coordinate with the force Fk = 0 the lower screen shows at the same time the coordinate X found by the numerical solution and the coordinate X found from the analytical solution; at a small enough step size both curves practically coincide. To end the program press the button “Quit”, and to call up this help press the button “About”</translation>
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
    <name>Legend</name>
    <message>
        <source>красный</source>
        <translation>red</translation>
    </message>
    <message>
        <source>зелёный</source>
        <translation>green</translation>
    </message>
    <message>
        <source>синий</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>точное X (первая развёртка)</source>
        <extracomment>the exact solution of the coordinate X that Start draws on the chart</extracomment>
        <translation>exact X (first chart pass)</translation>
    </message>
    <message>
        <source>, кружки</source>
        <translation>, circles</translation>
    </message>
    <message>
        <source> на %1 см</source>
        <translation> at %1 cm</translation>
    </message>
    <message>
        <source>, 1 см = %1 %2</source>
        <translation>, 1 cm = %1 %2</translation>
    </message>
    <message>
        <source>время: 1 см = %1 с</source>
        <translation>time: 1 cm = %1 s</translation>
    </message>
    <message>
        <source>; все кривые сдвинуты на dY = %1 см</source>
        <translation>; every trace shifted by dY = %1 cm</translation>
    </message>
    <message>
        <source>Плоскость: 1 см = %1 м</source>
        <translation>Plane view: 1 cm = %1 m</translation>
    </message>
    <message>
        <source>см</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Fw (первая развёртка)</source>
        <extracomment>the external force along the exact solution that Start draws on the chart</extracomment>
        <translation>Fw (first chart pass)</translation>
    </message>
    <message>
        <source> — для следующего «Начать»</source>
        <extracomment>After the legend when it gives the scales of the next Start, not of the traces drawn.</extracomment>
        <translation> — for the next “Start”</translation>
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
Most likely the accelerations, and hence the velocities<byte value="xd"/>
    and coordinates, became too large to be shown<byte value="xd"/>
on the screen at the given scales.</translation>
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
        <translation>The set-up “%1” was not loaded: %2.</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>файл больше 1 МБ, это не установка</source>
        <translation>the file is larger than 1 MB, so it is not a set-up</translation>
    </message>
    <message>
        <source>текст не в кодировке UTF-8</source>
        <translation>the text is not in UTF-8</translation>
    </message>
    <message>
        <source>второй раздел [Velmot]</source>
        <translation>a second [Velmot] section</translation>
    </message>
    <message>
        <source>неизвестный раздел %1, ожидается [Velmot]</source>
        <translation>an unknown section %1 where [Velmot] was expected</translation>
    </message>
    <message>
        <source>ожидается строка вида Имя=значение</source>
        <translation>a line of the form Name=value was expected</translation>
    </message>
    <message>
        <source>ключ до строки [Velmot]</source>
        <translation>a key comes before the [Velmot] line</translation>
    </message>
    <message>
        <source>ключ %1 уже задан в строке %2</source>
        <translation>the key %1 was already given in line %2</translation>
    </message>
    <message>
        <source>в файле нет строки [Velmot]</source>
        <translation>the file has no [Velmot] line</translation>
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
        <translation>%1 is not an option of %2 (%3)</translation>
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
        <translation>a control character in the text %1</translation>
    </message>
    <message>
        <source>текст %1 длиннее %2 знаков</source>
        <extracomment>%1 the box (Text5), %2 the most characters a text may have.</extracomment>
        <translation>the text %1 is longer than %2 characters</translation>
    </message>
    <message>
        <source>неизвестный ключ %1</source>
        <translation>an unknown key %1</translation>
    </message>
    <message>
        <source>Шаг dopri5 стал меньше, чем различает точность чисел</source>
        <translation>dopri5&apos;s step size fell below what the precision of the numbers can resolve</translation>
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
        <translation>The step size h must be above zero</translation>
    </message>
    <message>
        <source>Допуск dopri5 должен быть больше 0 и меньше 1</source>
        <translation>dopri5&apos;s tolerance must be above 0 and below 1</translation>
    </message>
    <message>
        <source>Не выбран ни один метод</source>
        <translation>No method is chosen</translation>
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
        <translation>dopri5&apos;s step error cannot be compared with anything: the tolerance times the magnitude of the solution is below the smallest number</translation>
    </message>
    <message>
        <source>Допуск dopri5, разделённый на 32 при каждом из K делений шага, становится меньше наименьшего числа: возьмите допуск больше или K меньше</source>
        <translation>dopri5&apos;s tolerance, divided by 32 at each of the K step halvings, falls below the smallest number: take a larger tolerance or a smaller K</translation>
    </message>
    <message>
        <source>Таблица «%1» не прочитана: %2.</source>
        <translation>The sweep table &apos;%1&apos; was not read: %2.</translation>
    </message>
    <message>
        <source>Таблица «%1», строка %2: %3.</source>
        <translation>Sweep table &apos;%1&apos;, line %2: %3.</translation>
    </message>
    <message>
        <source>файл больше 1 ГБ</source>
        <translation>the file is larger than 1 GB</translation>
    </message>
    <message>
        <source>нет строки заголовка с ключами установки</source>
        <translation>there is no header line of set-up keys</translation>
    </message>
    <message>
        <source>нет ни одной строки прогона</source>
        <translation>the table has no runs</translation>
    </message>
    <message>
        <source>кавычки не закрыты</source>
        <translation>a quote is never closed</translation>
    </message>
    <message>
        <source>после закрывающей кавычки не запятая</source>
        <translation>a closing quote is not followed by a comma</translation>
    </message>
    <message>
        <source>кавычка внутри значения без кавычек</source>
        <translation>a quote inside a value without quotes</translation>
    </message>
    <message>
        <source>значений %1, а ключей %2</source>
        <extracomment>%1 how many values a row of a sweep file has, %2 how many keys its header names.</extracomment>
        <translation>the number of values (%1) does not match the number of keys (%2)</translation>
    </message>
    <message>
        <source>Установка «%1» не сохранена: %2.</source>
        <translation>The set-up “%1” was not saved: %2.</translation>
    </message>
    <message>
        <source>строки файла кончаются знаком CR (возврат каретки), а не LF или CR LF</source>
        <translation>the file&apos;s lines end in CR (carriage return), not in LF or CR LF</translation>
    </message>
    <message>
        <source>Итерации gl4 не сошлись: шаг слишком велик для этих сил</source>
        <translation>gl4&apos;s iterations did not converge: the step size is too large for these forces</translation>
    </message>
    <message>
        <source>Часть «%1» не прочитана: %2.</source>
        <translation>The part &apos;%1&apos; was not read: %2.</translation>
    </message>
    <message>
        <source>файл больше 2 ГБ</source>
        <translation>the file is larger than 2 GB</translation>
    </message>
    <message>
        <source>нет строки заголовка таблицы результатов</source>
        <translation>it has no header row of a results table</translation>
    </message>
    <message>
        <source>в её начале нет числа строк</source>
        <translation>its header gives no number of rows</translation>
    </message>
    <message>
        <source>её последняя строка оборвана</source>
        <translation>its last line is cut short</translation>
    </message>
    <message>
        <source>строка без номера: %1</source>
        <extracomment>%1 the line of the table, as it is.</extracomment>
        <translation>a line without a row number: %1</translation>
    </message>
    <message>
        <source>Часть «%1» — не того же прогона, что «%2»: их начала различаются.</source>
        <translation>The part &apos;%1&apos; is not from the same sweep as &apos;%2&apos;: their headers differ.</translation>
    </message>
    <message>
        <source>Строка %1 есть и в «%2», и в «%3».</source>
        <translation>Row %1 is in both &apos;%2&apos; and &apos;%3&apos;.</translation>
    </message>
    <message>
        <source>Нет ни в одной части: строк %1 из %2 (%3).</source>
        <translation>Missing from every part: %1 of the %2 rows (%3).</translation>
    </message>
    <message>
        <source>Нет таблиц для объединения.</source>
        <translation>No tables to merge.</translation>
    </message>
    <message>
        <source>Число повторов замера времени должно быть от 1 до 100</source>
        <translation>The number of timing repetitions must be from 1 to 100</translation>
    </message>
    <message>
        <source>для --batch нужен хотя бы один файл установки.</source>
        <translation>--batch needs at least one set-up file.</translation>
    </message>
    <message>
        <source>--log и --log-dir нельзя задать вместе.</source>
        <translation>--log and --log-dir cannot be given together.</translation>
    </message>
    <message>
        <source>--log — журнал одной установки; для нескольких задайте --log-dir.</source>
        <translation>--log takes the log of one set-up; give --log-dir for several.</translation>
    </message>
    <message>
        <source>--csv — CSV одной установки; остальные запустите отдельно.</source>
        <translation>--csv takes the CSV of one set-up; run the others on their own.</translation>
    </message>
    <message>
        <source>два файла установки с именем «%1» писали бы в один журнал.</source>
        <extracomment>%1 the name of two set-up files without their folders and endings.</extracomment>
        <translation>two set-up files named &apos;%1&apos; would share one log.</translation>
    </message>
    <message>
        <source>--plot рисует прогон одной установки; остальные запустите отдельно.</source>
        <translation>--plot draws the run of one set-up; run the others on their own.</translation>
    </message>
    <message>
        <source>для --plot нужен --png PATH или --svg PATH, куда рисовать.</source>
        <translation>--plot needs --png PATH or --svg PATH to draw into.</translation>
    </message>
    <message>
        <source>для %1 нужен --plot X:Y.</source>
        <extracomment>%1 --png or --svg.</extracomment>
        <translation>%1 needs --plot X:Y.</translation>
    </message>
    <message>
        <source>--plot принимает пары X:Y, такие как t:x,t:E; «%1» — не пара.</source>
        <translation>--plot takes pairs X:Y, such as t:x,t:E; &apos;%1&apos; is not a pair.</translation>
    </message>
    <message>
        <source>--plot: нет величины с именем «%1».</source>
        <translation>--plot: there is no quantity called &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--plot: у всех пар одна X; «%1» — не «%2».</source>
        <extracomment>%2 the X of the first pair.</extracomment>
        <translation>--plot: every pair has the same X; &apos;%1&apos; is not &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>прогон не начался, и рисовать нечего.</source>
        <translation>the run did not start, so there is nothing to plot.</translation>
    </message>
    <message>
        <source>--plot: прогон по одной координате не записывает %1.</source>
        <translation>--plot: a run in one coordinate records no %1.</translation>
    </message>
    <message>
        <source>не подходит --vary %1: %2</source>
        <translation>invalid --vary %1: %2</translation>
    </message>
    <message>
        <source>ожидается KEY=FIRST:LAST:COUNT[:log].</source>
        <translation>KEY=FIRST:LAST:COUNT[:log] was expected.</translation>
    </message>
    <message>
        <source>менять можно только числовые окна установки (Text1 ... Text22).</source>
        <translation>only the number boxes of a set-up (Text1 ... Text22) can be varied.</translation>
    </message>
    <message>
        <source>FIRST и LAST — числа с точкой.</source>
        <translation>FIRST and LAST are numbers with a decimal point.</translation>
    </message>
    <message>
        <source>COUNT — целое число от 1 до %1.</source>
        <extracomment>%1 the most rows a --vary may make.</extracomment>
        <translation>COUNT is a whole number from 1 to %1.</translation>
    </message>
    <message>
        <source>у диапазона :log FIRST и LAST одного знака, и ни одно не 0.</source>
        <translation>a :log range needs FIRST and LAST of the same sign, neither of them 0.</translation>
    </message>
    <message>
        <source>«%1»</source>
        <extracomment>A name or value from a file, quoted in a message: the interface&apos;s own quotation marks.</extracomment>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>управляющий символ в строке %1</source>
        <extracomment>%1 the line of the table.</extracomment>
        <translation>a control character in line %1</translation>
    </message>
    <message>
        <source>«%1» — не ключ установки</source>
        <extracomment>%1 a name in the header of a sweep file.</extracomment>
        <translation>“%1” is not a set-up key</translation>
    </message>
    <message>
        <source>ключ «%1» дважды</source>
        <translation>the key &apos;%1&apos; appears twice</translation>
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
        <translation>Symplectic Euler</translation>
    </message>
    <message>
        <source>Верле</source>
        <translation>Verlet</translation>
    </message>
    <message>
        <source>средней точки (РК2)</source>
        <translation>Midpoint (RK2)</translation>
    </message>
    <message>
        <source>Дорманд–Принс 5(4)</source>
        <translation>Dormand–Prince 5(4)</translation>
    </message>
    <message>
        <source>Ёсида 4 (три шага Верле)</source>
        <translation>Yoshida 4 (three Verlet steps)</translation>
    </message>
    <message>
        <source>Гаусс–Лежандр 4 (неявный)</source>
        <translation>Gauss–Legendre 4 (implicit)</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Примеры</source>
        <extracomment>The list of the ready-made experiments, as the menu «Примеры» of the window.</extracomment>
        <translation>Examples</translation>
    </message>
    <message>
        <source>Открыть установку…</source>
        <extracomment>The file input that opens a set-up file.</extracomment>
        <translation>Open set-up…</translation>
    </message>
    <message>
        <source>Сохранить установку…</source>
        <extracomment>The button that downloads the window&apos;s set-up as a set-up file.</extracomment>
        <translation>Save set-up…</translation>
    </message>
    <message>
        <source>Ссылка на установку</source>
        <extracomment>The button that puts the set-up into the page&apos;s address, to be shared as a link.</extracomment>
        <translation>Link to the set-up</translation>
    </message>
    <message>
        <source>Журнал Velmot.dat</source>
        <extracomment>The button that downloads the run log; Velmot.dat is the file&apos;s name.</extracomment>
        <translation>Run log Velmot.dat</translation>
    </message>
    <message>
        <source>Шагов</source>
        <extracomment>The number of steps that the next button takes.</extracomment>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Начать и сделать шаги без показа</source>
        <extracomment>The button that presses «Начать» and takes that many steps at once, drawing only the last.</extracomment>
        <translation>Start and take the steps without drawing</translation>
    </message>
    <message>
        <source>Сделано шагов: </source>
        <extracomment>After the steps taken at once: their count follows.</extracomment>
        <translation>Steps taken: </translation>
    </message>
    <message>
        <source>По оси X</source>
        <extracomment>The quantity of the plot&apos;s horizontal axis.</extracomment>
        <translation>Along X</translation>
    </message>
    <message>
        <source>По оси Y</source>
        <extracomment>The quantity of the plot&apos;s vertical axis.</extracomment>
        <translation>Along Y</translation>
    </message>
    <message>
        <source>Экспорт данных в CSV…</source>
        <extracomment>The button that downloads the run&apos;s data, as the window&apos;s «Экспорт данных в CSV…».</extracomment>
        <translation>Export data as CSV…</translation>
    </message>
    <message>
        <source>Установка</source>
        <extracomment>The accessible name of the part of the page that holds the set-up&apos;s controls.</extracomment>
        <translation>Set-up</translation>
    </message>
    <message>
        <source>Плоскость</source>
        <extracomment>The accessible name of the plane view (Picture1).</extracomment>
        <translation>Plane view</translation>
    </message>
    <message>
        <source>Осциллограмма</source>
        <extracomment>The accessible name of the strip chart (Picture2).</extracomment>
        <translation>Strip chart</translation>
    </message>
    <message>
        <source>Графики</source>
        <extracomment>The accessible name of the plot of any quantity against any other.</extracomment>
        <translation>Plots</translation>
    </message>
    <message>
        <source>Сцена, окно «Графики…» и сравнение методов есть в программе для рабочего стола; здесь — график под осциллограммой.</source>
        <extracomment>Under an example&apos;s note that names a window the page does not have.</extracomment>
        <translation>The Scene, the “Plots…” window and the method comparison are in the desktop program; here, the plot under the strip chart stands in for them.</translation>
    </message>
</context>
<context>
    <name>Python</name>
    <message>
        <source>every — число шагов от 1 до 32767 (окно NC).</source>
        <extracomment>velmot.run&apos;s argument every: a display step every so many steps (the NC box, Text15).</extracomment>
        <translation>every is a number of steps from 1 to 32767 (the NC box).</translation>
    </message>
    <message>
        <source>steps — целое число шагов, от 0.</source>
        <translation>steps is a whole number of steps, 0 or more.</translation>
    </message>
    <message>
        <source>Setup принимает текст файла установки или ключи, но не то и другое.</source>
        <translation>Setup takes the text of a set-up file or keys, not both.</translation>
    </message>
    <message>
        <source>%1 и %2 — это один ключ %3.</source>
        <extracomment>%1 and %2 the names given (h, Text18), %3 the set-up key they both name.</extracomment>
        <translation>%1 and %2 are one key, %3.</translation>
    </message>
    <message>
        <source>%1: %2 — не число, которое может держать окно.</source>
        <extracomment>%1 the key, %2 the value given (inf, nan).</extracomment>
        <translation>%1: %2 is not a number a box can hold.</translation>
    </message>
    <message>
        <source>sweep принимает rows или vary, одно из них.</source>
        <translation>sweep takes rows or vary, one of them.</translation>
    </message>
    <message>
        <source>vary даёт больше %1 строк.</source>
        <translation>vary makes more than %1 rows.</translation>
    </message>
    <message>
        <source>неизвестный метод «%1» (методы: %2).</source>
        <extracomment>%1 the name given, %2 the methods there are.</extracomment>
        <translation>unknown method &apos;%1&apos; (the methods: %2).</translation>
    </message>
    <message>
        <source>метод «%1» назван дважды.</source>
        <translation>method &apos;%1&apos; named twice.</translation>
    </message>
    <message>
        <source>steps и periods — два способа задать один отрезок: задайте один.</source>
        <translation>steps and periods are two ways of giving one span: give one.</translation>
    </message>
    <message>
        <source>periods — число оборотов (периодов) больше 0.</source>
        <translation>periods needs a number of revolutions (periods) above 0.</translation>
    </message>
    <message>
        <source>tolerance — число больше 0 и меньше 1.</source>
        <translation>tolerance needs a number above 0 and below 1.</translation>
    </message>
    <message>
        <source>у этой установки нет оборота или периода: задайте отрезок как steps=N.</source>
        <translation>this set-up has no revolution or period: give the span as steps=N.</translation>
    </message>
    <message>
        <source>язык — «ru» или «en», не «%1».</source>
        <extracomment>%1 the language asked for.</extracomment>
        <translation>the language is &apos;ru&apos; or &apos;en&apos;, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>временную папку для журнала создать не удалось.</source>
        <translation>no temporary folder could be made for the log.</translation>
    </message>
    <message>
        <source>vary={&quot;%1&quot;: …}: %2</source>
        <extracomment>%1 the key of an axis of velmot.sweep&apos;s argument vary, %2 what is wrong with the axis.</extracomment>
        <translation>vary={&quot;%1&quot;: …}: %2</translation>
    </message>
    <message>
        <source>vary=&quot;%1&quot;: %2</source>
        <extracomment>%1 an axis of velmot.sweep&apos;s argument vary given as text, %2 what is wrong with it.</extracomment>
        <translation>vary=&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>ось — (first, last, count) или (first, last, count, &quot;log&quot;).</source>
        <extracomment>The form of an axis given as a tuple; &quot;log&quot; stays as it is, the program&apos;s own word.</extracomment>
        <translation>an axis is (first, last, count) or (first, last, count, &quot;log&quot;).</translation>
    </message>
    <message>
        <source>менять можно только числовые окна установки: Text1 … Text22 или их короткие имена (velmot.Setup.short_names).</source>
        <translation>only the number boxes of a set-up can be varied: Text1 … Text22 or their short names (velmot.Setup.short_names).</translation>
    </message>
    <message>
        <source>first и last — числа.</source>
        <translation>first and last are numbers.</translation>
    </message>
    <message>
        <source>count — целое число от 1 до %1.</source>
        <extracomment>%1 the most rows an axis may have.</extracomment>
        <translation>count is a whole number from 1 to %1.</translation>
    </message>
    <message>
        <source>у оси с &quot;log&quot; first и last одного знака, и ни одно не 0.</source>
        <translation>an axis with &quot;log&quot; needs first and last of the same sign, neither of them 0.</translation>
    </message>
    <message>
        <source>steps — целое число шагов, от 1.</source>
        <translation>steps is a whole number of steps, 1 or more.</translation>
    </message>
    <message>
        <source>halvings — целое число от 0 до %1.</source>
        <extracomment>%1 the most halvings.</extracomment>
        <translation>halvings is a whole number from 0 to %1.</translation>
    </message>
    <message>
        <source>repetitions — целое число от 1 до %1.</source>
        <extracomment>%1 the most timings of each run.</extracomment>
        <translation>repetitions is a whole number from 1 to %1.</translation>
    </message>
    <message>
        <source>слишком много шагов: отрезок в шагах, умноженный на 2^halvings, больше %1.</source>
        <extracomment>%1 the most steps the finest run may take.</extracomment>
        <translation>too many steps: the span in steps times 2^halvings is above %1.</translation>
    </message>
    <message>
        <source>tolerance, делённый на 32 при каждом из halvings делений шага, становится меньше наименьшего числа: возьмите tolerance больше или halvings меньше.</source>
        <translation>tolerance, divided by 32 at each of the halvings of the step, falls below the smallest number: take a larger tolerance or fewer halvings.</translation>
    </message>
    <message>
        <source>jobs — целое число потоков, от 0 до %1 (0 — по одному на ядро).</source>
        <extracomment>velmot.sweep&apos;s argument jobs: the threads the rows run on. %1 the most threads.</extracomment>
        <translation>jobs is a whole number of threads from 0 to %1 (0: one a core).</translation>
    </message>
    <message>
        <source>Строк показа %1, они займут %2 МБ, больше памяти машины (%3 МБ): задайте every больше.</source>
        <extracomment>velmot.run keeps every display row in memory: %1 the rows (steps / every), %2 the megabytes they take, %3 the machine&apos;s memory in megabytes.</extracomment>
        <translation>%1 display rows would take %2 MB, more than the machine&apos;s memory (%3 MB): give every a larger value.</translation>
    </message>
</context>
<context>
    <name>Quantity</name>
    <message>
        <source>время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>координата x точки</source>
        <translation>Coordinate x of the point</translation>
    </message>
    <message>
        <source>координата y электрона</source>
        <translation>Coordinate y of the electron</translation>
    </message>
    <message>
        <source>скорость по x</source>
        <translation>Velocity along x</translation>
    </message>
    <message>
        <source>скорость по y</source>
        <translation>Velocity along y</translation>
    </message>
    <message>
        <source>координата x протона</source>
        <translation>Coordinate x of the proton</translation>
    </message>
    <message>
        <source>координата y протона</source>
        <translation>Coordinate y of the proton</translation>
    </message>
    <message>
        <source>скорость протона по x</source>
        <translation>Velocity of the proton along x</translation>
    </message>
    <message>
        <source>скорость протона по y</source>
        <translation>Velocity of the proton along y</translation>
    </message>
    <message>
        <source>расстояние до протона (в одной координате x)</source>
        <translation>Distance to the proton (x in one coordinate)</translation>
    </message>
    <message>
        <source>скорость (в одной координате со знаком)</source>
        <translation>Speed (signed in one coordinate)</translation>
    </message>
    <message>
        <source>эффективная масса</source>
        <translation>Effective mass</translation>
    </message>
    <message>
        <source>удерживающая сила (в двух координатах её величина)</source>
        <translation>Restoring force (its magnitude in two coordinates)</translation>
    </message>
    <message>
        <source>удерживающая сила по x</source>
        <translation>Restoring force along x</translation>
    </message>
    <message>
        <source>удерживающая сила по y</source>
        <translation>Restoring force along y</translation>
    </message>
    <message>
        <source>внешняя сила</source>
        <translation>External force</translation>
    </message>
    <message>
        <source>потенциальная энергия</source>
        <translation>Potential energy</translation>
    </message>
    <message>
        <source>кинетическая энергия</source>
        <translation>Kinetic energy</translation>
    </message>
    <message>
        <source>полная энергия</source>
        <translation>Total energy</translation>
    </message>
    <message>
        <source>изменение потенциальной энергии</source>
        <translation>Change in potential energy</translation>
    </message>
    <message>
        <source>изменение кинетической энергии</source>
        <translation>Change in kinetic energy</translation>
    </message>
    <message>
        <source>изменение полной энергии</source>
        <translation>Change in total energy</translation>
    </message>
    <message>
        <source>относительная ошибка энергии</source>
        <translation>Relative energy error</translation>
    </message>
    <message>
        <source>относительное изменение энергии</source>
        <translation>Relative change in energy</translation>
    </message>
</context>
<context>
    <name>Unit</name>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <source>м/с</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>кг</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>Н</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Дж</source>
        <translation>J</translation>
    </message>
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
    <message>
        <source>%1, %2</source>
        <extracomment>An axis title: %1 the quantity (&quot;x&quot;, &quot;t&quot;), %2 its unit with its prefix (&quot;пм&quot;, &quot;пм/ас&quot;).</extracomment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>velmot::CompareWindow</name>
    <message>
        <source>График ошибки</source>
        <translation>Error Plot</translation>
    </message>
    <message>
        <source>График энергии</source>
        <translation>Energy Plot</translation>
    </message>
    <message>
        <source>Фазовый портрет</source>
        <translation>Phase Portrait</translation>
    </message>
    <message>
        <source>Сравнение методов</source>
        <translation>Method Comparison</translation>
    </message>
    <message>
        <source>Установка</source>
        <translation>Set-up</translation>
    </message>
    <message>
        <source>главного окна, как она сейчас</source>
        <translation>From the main window, as it is now</translation>
    </message>
    <message>
        <source>из файла:</source>
        <translation>From a file:</translation>
    </message>
    <message>
        <source>файл не выбран</source>
        <translation>No file chosen</translation>
    </message>
    <message>
        <source>Файл установки</source>
        <translation>Set-up File</translation>
    </message>
    <message>
        <source>Выбрать…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Сравнение</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>шагов h</source>
        <translation>Steps of size h</translation>
    </message>
    <message>
        <source>оборотов (периодов)</source>
        <translation>Revolutions (periods)</translation>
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
        <translation>Tolerance of dopri5 at h:</translation>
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
        <translation>Save as PNG…</translation>
    </message>
    <message>
        <source>Метод</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Шагов</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Вычислений</source>
        <translation>RHS Evaluations</translation>
    </message>
    <message>
        <source>Ошибка энергии</source>
        <translation>Energy Error</translation>
    </message>
    <message>
        <source>Порядок</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Сохранить таблицу CSV…</source>
        <translation>Save Table as CSV…</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Save Table</translation>
    </message>
    <message>
        <source>Выберите файл установки.</source>
        <translation>Choose a set-up file.</translation>
    </message>
    <message>
        <source></source>
        <translation></translation>
    </message>
    <message>
        <source>Промежуток должен быть числом больше нуля.</source>
        <translation>The span must be a number above zero.</translation>
    </message>
    <message>
        <source>У этой установки нет оборота или периода: задайте промежуток в шагах h.</source>
        <translation>This set-up has no revolution or period: give the span in steps of size h.</translation>
    </message>
    <message>
        <source>Сравнение прерывается…</source>
        <translation>Cancelling the comparison…</translation>
    </message>
    <message>
        <source>Ошибки — по точному решению</source>
        <translation>Errors relative to the exact solution</translation>
    </message>
    <message>
        <source> «шаг,с» отмечен, но в сравнении каждый прогон идёт своим шагом, без ограничителя.</source>
        <translation> “h (s)” is ticked, but in the comparison each run keeps its own fixed step size, without the limiter.</translation>
    </message>
    <message>
        <source> Сравнение прервано: неоконченные прогоны без чисел.</source>
        <translation> The comparison was cancelled: unfinished runs have no numbers.</translation>
    </message>
    <message>
        <source> Прогонов с ошибкой: %1 (сообщение в таблице).</source>
        <translation> Failed runs: %1 (the message is in the table).</translation>
    </message>
    <message>
        <source>Ошибка в зависимости от шага; у каждого метода — наклон (порядок)</source>
        <translation>Error vs. step size h; beside each method its slope (order)</translation>
    </message>
    <message>
        <source>шаг h, %1 (dopri5: средний шаг)</source>
        <translation>h (%1); dopri5: mean step size</translation>
    </message>
    <message>
        <source>наибольшая ошибка, %1</source>
        <translation>max. error (%1)</translation>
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
        <source>точное решение</source>
        <translation>exact solution</translation>
    </message>
    <message>
        <source>эталон</source>
        <translation>reference</translation>
    </message>
    <message>
        <source>Сравнение методов…</source>
        <translation>Method Comparison…</translation>
    </message>
    <message>
        <source>&amp;Методы</source>
        <translation>&amp;Methods</translation>
    </message>
    <message>
        <source> Порядок RK4 здесь выше 4: на длинном промежутке к ошибке фазы (h^4) добавляется сдвиг от убыли его энергии (h^5·t²), а при самых малых шагах — ошибка первого порядка от π в десять знаков в формуле угла (направление силы скачет примерно на 4E-10 рад, где орбита пересекает ось).</source>
        <translation> RK4&apos;s order is above 4 here: over a long span the phase error (h^4) is joined by the drift from its loss of energy (h^5·t²), and at the smallest step sizes by a first-order error from π given to ten digits in the angle&apos;s formula (the force&apos;s direction jumps by about 4E-10 rad where the orbit crosses the axis).</translation>
    </message>
    <message>
        <source>Ошибка не больше %1·ε·размер·√шагов: столько оставляет одно округление чисел, и порядок по ней не определить</source>
        <translation>The error is at most %1·ε·magnitude·√steps, the round-off level: what rounding alone leaves, so no order can be found from it</translation>
    </message>
    <message>
        <source> Прогонов с ошибкой на уровне округления чисел: %1 («округление» в таблице); порядок по ним не определяется.</source>
        <translation> Runs with the error at the round-off level: %1 (“round-off” in the table); no order is found from them.</translation>
    </message>
    <message>
        <source>округление</source>
        <translation>round-off</translation>
    </message>
    <message>
        <source>на уровне округления</source>
        <translation>at the round-off level</translation>
    </message>
    <message>
        <source>Каждый прогон столько раз идёт ещё раз без замеров ошибки; его время — медиана</source>
        <translation>Each run is repeated this many times without measuring its error; its wall-clock time is the median</translation>
    </message>
    <message>
        <source>&amp;Повторов замера времени:</source>
        <translation>Timing &amp;repetitions:</translation>
    </message>
    <message>
        <source>Ошибка в зависимости от</source>
        <translation>Error vs.</translation>
    </message>
    <message>
        <source>от шага h</source>
        <translation>Step size h</translation>
    </message>
    <message>
        <source>от числа вычислений правой части</source>
        <translation>RHS evaluations</translation>
    </message>
    <message>
        <source>от времени счёта</source>
        <translation>Wall-clock time</translation>
    </message>
    <message>
        <source>Точность и работа: ошибка в зависимости от числа вычислений правой части</source>
        <translation>Work–precision diagram: error vs. RHS evaluations</translation>
    </message>
    <message>
        <source>Точность и работа: ошибка в зависимости от времени счёта (медиана)</source>
        <translation>Work–precision diagram: error vs. wall-clock time (median)</translation>
    </message>
    <message>
        <source>вычислений правой части за прогон</source>
        <translation>RHS evaluations per run</translation>
    </message>
    <message>
        <source>время счёта прогона, %1 (медиана повторов)</source>
        <translation>wall-clock time per run (%1), median of the repetitions</translation>
    </message>
    <message>
        <source>Идёт сравнение: %1, %2, %3…</source>
        <extracomment>%1 the steps of h, %2 the methods, %3 the steps (h, h/2, …) each method runs at, each said with its count below.</extracomment>
        <translation>Comparing: %1, %2, %3…</translation>
    </message>
    <message numerus="yes">
        <source>%n шагов h</source>
        <translation>
            <numerusform>%n step of size h</numerusform>
            <numerusform>%n steps of size h</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n методов</source>
        <translation>
            <numerusform>%n method</numerusform>
            <numerusform>%n methods</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n шагов каждый</source>
        <translation>
            <numerusform>%n step size each</numerusform>
            <numerusform>%n step sizes each</numerusform>
        </translation>
    </message>
    <message>
        <source>Какая ошибка</source>
        <translation>Which error</translation>
    </message>
    <message>
        <source>наибольшая за прогон</source>
        <translation>Maximum over the run</translation>
    </message>
    <message>
        <source>в конце прогона</source>
        <translation>At the end of the run</translation>
    </message>
    <message>
        <source>логарифмическая шкала времени</source>
        <translation>Logarithmic time axis</translation>
    </message>
    <message>
        <source>Ошибка момента импульса</source>
        <translation>Angular Momentum Error</translation>
    </message>
    <message>
        <source>ошибка в конце, %1</source>
        <translation>error at the end (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%Ln шагов h</source>
        <translation>
            <numerusform>%Ln step</numerusform>
            <numerusform>%Ln steps</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 шагов h</source>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>h = %1</source>
        <translation>h = %1</translation>
    </message>
    <message>
        <source>Ошибки — по эталонному решению RK4 с шагом h/2^%1 = %2 в те же моменты времени</source>
        <translation>Errors relative to a reference RK4 solution at step size h/2^%1 = %2, at the same instants</translation>
    </message>
    <message>
        <source>, на промежутке %1.</source>
        <translation>, over a span of %1.</translation>
    </message>
    <message>
        <source>Ошибка в конце, %1</source>
        <translation>Error at the End (%1)</translation>
    </message>
    <message>
        <source>Наибольшая ошибка, %1</source>
        <translation>Max. Error (%1)</translation>
    </message>
    <message>
        <source>Время (медиана), %1</source>
        <translation>Median Wall-Clock Time (%1)</translation>
    </message>
    <message>
        <source>Разброс времени, %1</source>
        <translation>Time Spread (%1)</translation>
    </message>
    <message>
        <source>Относительная ошибка энергии при шаге %1 = %2</source>
        <extracomment>%1 the step: &quot;h&quot;, &quot;h/2&quot;, &quot;h/4&quot;, …; %2 its value in seconds.</extracomment>
        <translation>Relative energy error at step size %1 = %2</translation>
    </message>
    <message>
        <source>Фазовый портрет: %1, h = %2</source>
        <translation>Phase portrait: %1, h = %2</translation>
    </message>
    <message>
        <source>, оборот (период) %1 = %2</source>
        <extracomment>%1 the period with its unit, %2 the steps of h it takes, said with its count below.</extracomment>
        <translation>, revolution (period) %1 = %2</translation>
    </message>
    <message>
        <source>%1 в командной строке и в CSV</source>
        <extracomment>The tooltip of a method&apos;s check box: its name on the command line and in the CSV.</extracomment>
        <translation>%1 on the command line and in the CSV</translation>
    </message>
    <message>
        <source>h, %1</source>
        <translation>h (%1)</translation>
    </message>
    <message>
        <source>Допуск dopri5</source>
        <translation>dopri5 tolerance</translation>
    </message>
    <message>
        <source>Средний шаг dopri5</source>
        <translation>dopri5&apos;s mean step</translation>
    </message>
    <message>
        <source>Разброс замеров больше %1 % медианы: это время — шум, а не свойство метода</source>
        <extracomment>The tooltip of a wall time marked *: %1 the share of the median, in per cent.</extracomment>
        <translation>The timings spread over more than %1 % of their median: this time is noise, not a property of the method</translation>
    </message>
    <message>
        <source> Времён счёта с разбросом больше %2 % медианы: %1 (отмечены * в таблице и пустыми кружками на графике): это шум.</source>
        <extracomment>%1 how many wall times are marked, %2 the share of the median, in per cent.</extracomment>
        <translation> Wall-clock times spread over more than %2 % of their median: %1 (marked * in the table and by empty circles in the chart): they are noise.</translation>
    </message>
    <message numerus="yes">
        <source>Каждый замер — %n прогонов подряд</source>
        <translation>
            <numerusform>Each timing is %n run in a row</numerusform>
            <numerusform>Each timing is %n runs in a row</numerusform>
        </translation>
    </message>
    <message>
        <source>асимптотического участка нет</source>
        <extracomment>Where no steps of a method have errors that fall as a power of the step.</extracomment>
        <translation>no asymptotic range</translation>
    </message>
    <message>
        <source>%1 на %2…%3</source>
        <extracomment>%1 the fitted order, %2 and %3 the steps the range runs from and to: &quot;h/4&quot;, &quot;h/32&quot;.</extracomment>
        <translation>%1 over %2…%3</translation>
    </message>
    <message>
        <source>Порядок на асимптотике</source>
        <translation>Order where asymptotic</translation>
    </message>
    <message>
        <source>эталон в __float128</source>
        <translation>reference in __float128</translation>
    </message>
    <message>
        <source>Состояние эталонного решения ведётся в __float128 (34 цифры), а не суммируется в double с компенсацией</source>
        <translation>The reference solution&apos;s state is carried in __float128 (34 digits) instead of summed in double with compensation</translation>
    </message>
    <message>
        <source> Состояние эталона %1, оценка его ошибки %2.</source>
        <extracomment>%1 how the reference&apos;s state is summed, %2 its estimated error with its unit.</extracomment>
        <translation> The reference&apos;s state %1, its estimated error %2.</translation>
    </message>
    <message>
        <source>в __float128</source>
        <translation>in __float128</translation>
    </message>
    <message>
        <source>в double с компенсацией</source>
        <translation>in double with compensation</translation>
    </message>
    <message>
        <source> Она не намного меньше наименьшей ошибки методов: ошибки ниже неё измерены неверно.</source>
        <translation> It is not far below the methods&apos; smallest error: errors below it are not measured right.</translation>
    </message>
    <message>
        <source>Сохранить PNG: %1</source>
        <extracomment>What a screen reader says of a chart&apos;s save button: %1 the chart&apos;s title.</extracomment>
        <translation>Save PNG: %1</translation>
    </message>
    <message>
        <source>сумма с компенсацией</source>
        <translation>compensated sum</translation>
    </message>
    <message>
        <source>Рост ошибки, t^p</source>
        <extracomment>The slope p of the position error&apos;s growth with time, error ∝ t^p.</extracomment>
        <translation>Error growth, t^p</translation>
    </message>
    <message>
        <source>Теневая энергия, ulp</source>
        <translation>Shadow energy, ulp</translation>
    </message>
    <message>
        <source>%1: теневая энергия</source>
        <translation>%1: shadow energy</translation>
    </message>
    <message>
        <source>Каждый метод с постоянным шагом суммирует приращения состояния с компенсацией (Кэхэн): то, что теряет округление сложения, возвращается на следующем шаге, и ошибка округления растёт как √t (закон Брауэра)</source>
        <translation>Every method of fixed step sums the state&apos;s increments with compensation (Kahan): what the rounding of an addition loses comes back at the next step, and the rounding error grows as √t (Brouwer&apos;s law)</translation>
    </message>
</context>
<context>
    <name>velmot::PlotsWindow</name>
    <message>
        <source>Графики</source>
        <translation>Plots</translation>
    </message>
    <message>
        <source>Готовые графики</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Координата от времени</source>
        <translation>Coordinate vs. Time</translation>
    </message>
    <message>
        <source>Ошибка энергии от времени</source>
        <translation>Energy Error vs. Time</translation>
    </message>
    <message>
        <source>Фазовый портрет (vx от x)</source>
        <translation>Phase Portrait (vx vs. x)</translation>
    </message>
    <message>
        <source>Орбита (y от x)</source>
        <translation>Orbit (y vs. x)</translation>
    </message>
    <message>
        <source>Оси</source>
        <translation>Axes</translation>
    </message>
    <message>
        <source>&amp;X:</source>
        <translation>&amp;X:</translation>
    </message>
    <message>
        <source>&amp;Y (можно несколько):</source>
        <translation>&amp;Y (one or more):</translation>
    </message>
    <message>
        <source>логарифмическая ось X</source>
        <translation>Logarithmic X axis</translation>
    </message>
    <message>
        <source>логарифмическая ось Y</source>
        <translation>Logarithmic Y axis</translation>
    </message>
    <message>
        <source>Весь прогон</source>
        <translation>Whole Run</translation>
    </message>
    <message>
        <source>Показать весь прогон снова (Home)</source>
        <translation>Show the whole run again (Home)</translation>
    </message>
    <message>
        <source>PNG…</source>
        <translation>PNG…</translation>
    </message>
    <message>
        <source>SVG…</source>
        <translation>SVG…</translation>
    </message>
    <message>
        <source>CSV…</source>
        <translation>CSV…</translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation>Save Plot</translation>
    </message>
    <message>
        <source>Сохранить:</source>
        <translation>Save:</translation>
    </message>
    <message>
        <source>Рамка левой кнопкой — увеличить, правая кнопка — уменьшить, колесо — масштаб у курсора, средняя кнопка или Ctrl с левой — сдвиг, стрелки — сдвиг, Home — весь прогон.</source>
        <translation>Drag a rectangle with the left button to zoom in; the right button zooms out, the wheel zooms at the cursor, the middle button or Ctrl with the left button pans, the arrow keys pan, Home shows the whole run.</translation>
    </message>
    <message>
        <source>Данных ещё нет: нажмите «Начать» в главном окне.</source>
        <translation>No data yet: press “Start” in the main window.</translation>
    </message>
    <message>
        <source>Шагов показа в записи: %1; на графике точек: %2.</source>
        <translation>Display steps recorded: %1; points on the plot: %2.</translation>
    </message>
    <message>
        <source>Графики…</source>
        <translation>Plots…</translation>
    </message>
    <message>
        <source>&amp;Графики</source>
        <translation>&amp;Plots</translation>
    </message>
    <message numerus="yes">
        <source>Первые %n шагов показа не хранятся.</source>
        <translation>
            <numerusform>The first display step is not kept.</numerusform>
            <numerusform>The first %n display steps are not kept.</numerusform>
        </translation>
    </message>
    <message>
        <source>Сохранить график как %1</source>
        <extracomment>What a screen reader says of a save button of the plots window: %1 &quot;PNG&quot;, &quot;SVG&quot;, &quot;CSV&quot;.</extracomment>
        <translation>Save the chart as %1</translation>
    </message>
    <message>
        <source>График</source>
        <extracomment>The name a screen reader gives the plots window&apos;s chart.</extracomment>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Период по событиям: %1 с</source>
        <extracomment>%1 the period in seconds, measured between crossings of the axis.</extracomment>
        <translation>Period by events: %1 s</translation>
    </message>
    <message>
        <source> (изменился на %1 с)</source>
        <extracomment>%1 how much the last period is longer than the first, in seconds.</extracomment>
        <translation> (changed by %1 s)</translation>
    </message>
    <message>
        <source>Амплитуда по событиям: %1 м</source>
        <translation>Amplitude by events: %1 m</translation>
    </message>
    <message>
        <source> (изменилась на %1 м)</source>
        <translation> (changed by %1 m)</translation>
    </message>
    <message>
        <source>Стробоскопическое сечение (раз в период силы)</source>
        <extracomment>vx against x once each period of the external force.</extracomment>
        <translation>Stroboscopic section (once a period of the force)</translation>
    </message>
    <message>
        <source>Изменение энергии от времени</source>
        <translation>Change in Energy vs. Time</translation>
    </message>
</context>
<context>
    <name>velmot::SceneView</name>
    <message>
        <source>Сцена движения</source>
        <extracomment>The name a screen reader gives the scene&apos;s picture.</extracomment>
        <translation>Scene of the motion</translation>
    </message>
    <message>
        <source>Прогона ещё нет: нажмите «Начать» в главном окне.</source>
        <translation>No run yet: press “Start” in the main window.</translation>
    </message>
    <message>
        <source>T = %1</source>
        <extracomment>The scene&apos;s clock: the model time of the state shown.</extracomment>
        <translation>T = %1</translation>
    </message>
    <message>
        <source>прогон стоит</source>
        <extracomment>Beside the scene&apos;s clock while the main window&apos;s run does not go.</extracomment>
        <translation>the run is stopped</translation>
    </message>
    <message>
        <source>темп: × %1 реального времени (%2 за 1 с)</source>
        <extracomment>The pace: %1 how many times faster than real time the model runs, %2 the model time that passes in one second of the clock on the wall.</extracomment>
        <translation>pace: × %1 real time (%2 in 1 s)</translation>
    </message>
    <message>
        <source>без следа</source>
        <translation>no trail</translation>
    </message>
    <message>
        <source>след за последние %1</source>
        <extracomment>The trail&apos;s length, %1 the model time it covers.</extracomment>
        <translation>trail of the last %1</translation>
    </message>
    <message>
        <source>след за весь прогон</source>
        <translation>trail of the whole run</translation>
    </message>
    <message>
        <source>синий: электрон, %1, старое бледнее; серый пунктир: протон и его след</source>
        <extracomment>The scene&apos;s legend: the electron&apos;s colour and its trail; %1 how long the trail is.</extracomment>
        <translation>blue: the electron, %1, older parts paler; grey dashes: the proton and its trail</translation>
    </message>
    <message>
        <source>синий: тело на оси x, %1, время идёт вниз, старое бледнее</source>
        <translation>blue: the body on the x axis, %1, time running down, older parts paler</translation>
    </message>
    <message>
        <source>фиолетовая стрелка v: скорость %1, 1 клетка = %2</source>
        <translation>violet arrow v: speed %1, 1 grid cell = %2</translation>
    </message>
    <message>
        <source>зелёная стрелка Fw: внешняя сила %1, 1 клетка = %2</source>
        <translation>green arrow Fw: external force %1, 1 grid cell = %2</translation>
    </message>
    <message>
        <source>оранжевая стрелка Fk: удерживающая сила %1, 1 клетка = %2</source>
        <translation>orange arrow Fk: restoring force %1, 1 grid cell = %2</translation>
    </message>
    <message>
        <source>красная стрелка F = Fw + Fk: равнодействующая %1, 1 клетка = %2</source>
        <translation>red arrow F = Fw + Fk: resultant %1, 1 grid cell = %2</translation>
    </message>
    <message>
        <source>столбики: Ek = %1, Ep = %2, E = E0 + dE = %3</source>
        <translation>bars: Ek = %1, Ep = %2, E = E0 + dE = %3</translation>
    </message>
    <message>
        <source>; A — работа силы Fw = %1, E0 + A = %2</source>
        <extracomment>The work of the external force Fw since Start; E0 + A should equal E.</extracomment>
        <translation>; A, the work of the force Fw = %1, E0 + A = %2</translation>
    </message>
</context>
<context>
    <name>velmot::SceneWindow</name>
    <message>
        <source>Сцена</source>
        <extracomment>The name a screen reader gives the scene&apos;s window.</extracomment>
        <translation>Scene</translation>
    </message>
    <message>
        <source>&amp;След:</source>
        <extracomment>The scene&apos;s choice of how long a trail the body leaves.</extracomment>
        <translation>&amp;Trail:</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>последние N с</source>
        <translation>the last N s</translation>
    </message>
    <message>
        <source>весь прогон</source>
        <translation>the whole run</translation>
    </message>
    <message>
        <source>След</source>
        <translation>Trail</translation>
    </message>
    <message>
        <source>N, с</source>
        <extracomment>The trail&apos;s length in seconds of model time, when the last N seconds are chosen.</extracomment>
        <translation>N, s</translation>
    </message>
    <message>
        <source>Длина следа N, с модельного времени</source>
        <translation>Trail length N, s of model time</translation>
    </message>
    <message>
        <source>Стрелка скорости тела</source>
        <translation>Arrow of the body&apos;s speed</translation>
    </message>
    <message>
        <source>Стрелка внешней силы Fw</source>
        <translation>Arrow of the external force Fw</translation>
    </message>
    <message>
        <source>Стрелка удерживающей силы Fk</source>
        <translation>Arrow of the restoring force Fk</translation>
    </message>
    <message>
        <source>Стрелка равнодействующей Fw + Fk</source>
        <translation>Arrow of the resultant Fw + Fk</translation>
    </message>
    <message>
        <source>Остановить при T =</source>
        <extracomment>A run may stop by itself at this model time.</extracomment>
        <translation>Stop at T =</translation>
    </message>
    <message>
        <source>Остановить прогон при модельном времени T, с</source>
        <translation>Stop the run at the model time T, s</translation>
    </message>
    <message>
        <source>Сохранить сцену как PNG…</source>
        <translation>Save the scene as PNG…</translation>
    </message>
    <message>
        <source>Сохранить сцену как SVG…</source>
        <translation>Save the scene as SVG…</translation>
    </message>
    <message>
        <source>Сохранить сцену как PNG</source>
        <translation>Save the scene as PNG</translation>
    </message>
    <message>
        <source>Сохранить сцену как SVG</source>
        <translation>Save the scene as SVG</translation>
    </message>
    <message>
        <source>Длина следа N — положительное число секунд модельного времени.</source>
        <extracomment>The trail&apos;s length box holds no positive number.</extracomment>
        <translation>The trail length N is a positive number of seconds of model time.</translation>
    </message>
    <message>
        <source>Прогон остановлен при T = %1.</source>
        <extracomment>The run was stopped at the model time the user asked for; %1 the time it stopped at.</extracomment>
        <translation>The run was stopped at T = %1.</translation>
    </message>
    <message>
        <source>Прогона ещё нет.</source>
        <translation>No run yet.</translation>
    </message>
    <message>
        <source>Сцена…</source>
        <extracomment>The menu entry that opens the scene of the motion.</extracomment>
        <translation>Scene…</translation>
    </message>
    <message>
        <source>&amp;Графики</source>
        <translation>&amp;Plots</translation>
    </message>
</context>
</TS>
