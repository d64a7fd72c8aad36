<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name>frmTabekoWiz</name>
    <message>
        <source>Korvale Tabeko</source>
        <translation>Korvale Tabeko</translation>
    </message>
    <message>
        <source>Welcome to the Tabeko Wizard</source>
        <translation>Tabeko 마법사에 오신 것을 환영합니다</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; 뒤로</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>다음 &gt;</translation>
    </message>
</context>
</TS>
