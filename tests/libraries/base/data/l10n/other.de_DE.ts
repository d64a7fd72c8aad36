<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Catalogue</name>
    <message>
        <source>Which catalogue</source>
        <translation>other.de_DE</translation>
    </message>
</context>
<context>
    <name>Other</name>
    <message>
        <source>Only here</source>
        <translation>Nur hier</translation>
    </message>
</context>
</TS>
