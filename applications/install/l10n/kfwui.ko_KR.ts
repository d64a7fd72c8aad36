<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name>@default</name>
    <message>
        <source>Ostrel Taviq 5.2 Setup</source>
        <translation>Ostrel Taviq 5.2 설치</translation>
    </message>
    <message>
        <source>Ostrel Taviq</source>
        <translation>Ostrel Taviq</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>데모</translation>
    </message>
    <message>
        <source>I accept the terms of the licence agreement.</source>
        <translation>사용권 계약의 조건에 동의합니다.</translation>
    </message>
    <message>
        <source>I do not accept the terms of the licence agreement.</source>
        <translation>사용권 계약의 조건에 동의하지 않습니다.</translation>
    </message>
    <message>
        <source>Choose the parts of {product} {version} that Setup should install.</source>
        <translation>설치할 {product} {version} 구성 요소를 선택하십시오.</translation>
    </message>
    <message>
        <source>Ostrel Taviq itself is needed by the tools and the documentation.</source>
        <translation>도구와 설명서를 사용하려면 Ostrel Taviq 본체가 필요합니다.</translation>
    </message>
    <message>
        <source>{product} {version} needs more disk space than this computer has free.</source>
        <translation>{product} {version}에 필요한 디스크 공간이 이 컴퓨터의 사용 가능한 공간보다 큽니다.</translation>
    </message>
    <message>
        <source>Windows Installer runtime update</source>
        <translation>Windows Installer 런타임 업데이트</translation>
    </message>
    <message>
        <source>Brings Windows Installer up to the version that Ostrel Taviq needs.</source>
        <translation>Windows Installer를 Ostrel Taviq에 필요한 버전으로 업데이트합니다.</translation>
    </message>
    <message>
        <source>Ostrel Taviq 5.2</source>
        <translation>Ostrel Taviq 5.2</translation>
    </message>
    <message>
        <source>The program and its sample charts.</source>
        <translation>프로그램 및 샘플 차트입니다.</translation>
    </message>
    <message>
        <source>Taviq Tools</source>
        <translation>Taviq 도구</translation>
    </message>
    <message>
        <source>Command-line tools for chart files.</source>
        <translation>차트 파일용 명령줄 도구입니다.</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>설명서</translation>
    </message>
    <message>
        <source>Ostrel Taviq documentation</source>
        <translation>Ostrel Taviq 설명서</translation>
    </message>
    <message>
        <source>The Ostrel Taviq help pages, copied to a folder of your choice.</source>
        <translation>Ostrel Taviq 도움말 페이지로, 원하는 폴더에 복사됩니다.</translation>
    </message>
</context>
</TS>
