<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>CategoryPaths</name>
    <message>
        <source>Administrative Tasks</source>
        <translation>Attività amministrative</translation>
    </message>
</context>
<context>
    <name>TQeltNumberFormatter</name>
    <message>
        <source>,</source>
        <comment>Thousands Separator</comment>
        <translation>.</translation>
    </message>
</context>
</TS>
