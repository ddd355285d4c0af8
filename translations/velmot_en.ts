<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Language</name>
    <message>
        <source>Выбор вступит в силу при следующем запуске</source>
        <extracomment>The language menu&apos;s last line, below the languages: a choice changes the texts only when the program is started again.</extracomment>
        <translation>The choice takes effect at the next start</translation>
    </message>
</context>
</TS>
