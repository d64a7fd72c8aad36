<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>frmTabekoWiz</name>
    <message>
        <source>Korvale Tabeko</source>
        <translation>Korvale Tabeko</translation>
    </message>
    <message>
        <source>Welcome to the Tabeko Wizard</source>
        <translation>Benvenuti nella procedura guidata di Tabeko</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Indietro</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Avanti &gt;</translation>
    </message>
</context>
</TS>
