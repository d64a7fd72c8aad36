<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>CategoryPaths</name>
    <message>
        <source>Administrative Tasks</source>
        <translation>管理タスク</translation>
    </message>
</context>
<context>
    <name>TQeltNumberFormatter</name>
    <message>
        <source>,</source>
        <comment>Thousands Separator</comment>
        <translation>,</translation>
    </message>
</context>
</TS>
