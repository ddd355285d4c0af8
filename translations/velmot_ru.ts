<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message numerus="yes">
        <source>%1 с (%n шагов h = %2 с)</source>
        <extracomment>%1 the span in seconds, %n the steps of h it takes, %2 the step h in seconds.</extracomment>
        <translation>
            <numerusform>%1 с (%n шаг h = %2 с)</numerusform>
            <numerusform>%1 с (%n шага h = %2 с)</numerusform>
            <numerusform>%1 с (%n шагов h = %2 с)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n прогонов с ошибкой на уровне округления (rounding=1), порядка по ним нет.</source>
        <extracomment>%1 the method, %n how many of its runs (one a step h, h/2, …) have their error at the level of rounding.</extracomment>
        <translation>
            <numerusform>%1: %n прогон с ошибкой на уровне округления (rounding=1), порядка по нему нет.</numerusform>
            <numerusform>%1: %n прогона с ошибкой на уровне округления (rounding=1), порядка по ним нет.</numerusform>
            <numerusform>%1: %n прогонов с ошибкой на уровне округления (rounding=1), порядка по ним нет.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n прогонов с разбросом времени больше %1 % медианы (wall_time_noisy=1): их время — шум.</source>
        <extracomment>%n how many runs&apos; wall times spread over more than %1 per cent of their median.</extracomment>
        <translation>
            <numerusform>%n прогон с разбросом времени больше %1 % медианы (wall_time_noisy=1): его время — шум.</numerusform>
            <numerusform>%n прогона с разбросом времени больше %1 % медианы (wall_time_noisy=1): их время — шум.</numerusform>
            <numerusform>%n прогонов с разбросом времени больше %1 % медианы (wall_time_noisy=1): их время — шум.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmot::CompareWindow</name>
    <message numerus="yes">
        <source>%n шагов h</source>
        <translation>
            <numerusform>%n шаг h</numerusform>
            <numerusform>%n шага h</numerusform>
            <numerusform>%n шагов h</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n методов</source>
        <translation>
            <numerusform>%n метод</numerusform>
            <numerusform>%n метода</numerusform>
            <numerusform>%n методов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n шагов каждый</source>
        <translation>
            <numerusform>%n шаг каждый</numerusform>
            <numerusform>%n шага каждый</numerusform>
            <numerusform>%n шагов каждый</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln шагов h</source>
        <translation>
            <numerusform>%Ln шаг h</numerusform>
            <numerusform>%Ln шага h</numerusform>
            <numerusform>%Ln шагов h</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Каждый замер — %n прогонов подряд</source>
        <translation>
            <numerusform>Каждый замер — %n прогон подряд</numerusform>
            <numerusform>Каждый замер — %n прогона подряд</numerusform>
            <numerusform>Каждый замер — %n прогонов подряд</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmot::PlotsWindow</name>
    <message numerus="yes">
        <source>Первые %n шагов показа не хранятся.</source>
        <translation>
            <numerusform>Первые %n шаг показа не хранятся.</numerusform>
            <numerusform>Первые %n шага показа не хранятся.</numerusform>
            <numerusform>Первые %n шагов показа не хранятся.</numerusform>
        </translation>
    </message>
</context>
</TS>
