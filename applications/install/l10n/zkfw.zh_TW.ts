<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en_US">
<context>
    <name>frmTabekoWiz</name>
    <message>
        <source>Korvale Tabeko</source>
        <translation>Korvale Tabeko</translation>
    </message>
    <message>
        <source>Welcome to the Tabeko Wizard</source>
        <translation>歡迎使用 Tabeko 精靈</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; 上一步</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>下一步 &gt;</translation>
    </message>
</context>
</TS>
