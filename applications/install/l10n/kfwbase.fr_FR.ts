<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>CategoryPaths</name>
    <message>
        <source>Administrative Tasks</source>
        <translation>Tâches d&apos;administration</translation>
    </message>
</context>
<context>
    <name>TQeltNumberFormatter</name>
    <message>
        <source>,</source>
        <comment>Thousands Separator</comment>
        <translation>&#xa0;</translation>
    </message>
</context>
</TS>
