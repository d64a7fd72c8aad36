<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>frmTabekoWiz</name>
    <message>
        <source>Korvale Tabeko</source>
        <translation>Korvale Tabeko</translation>
    </message>
    <message>
        <source>Welcome to the Tabeko Wizard</source>
        <translation>欢迎使用 Tabeko 向导</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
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
