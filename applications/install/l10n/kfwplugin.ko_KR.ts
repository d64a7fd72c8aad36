<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name>TQeltHomePage</name>
    <message>
        <source>Welcome to the Korvale Tabeko Wizard</source>
        <translation>Korvale Tabeko 마법사에 오신 것을 환영합니다</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Please select a task</source>
        <translation>작업을 선택하십시오</translation>
    </message>
    <message>
        <source>Updating task list...</source>
        <translation>작업 목록을 업데이트하는 중...</translation>
    </message>
    <message>
        <source>This tool will help you configure your Korvale software. Please select a task from the list below and click the button labeled &apos;Next&apos; to begin.</source>
        <translation>이 도구를 사용하여 Korvale 소프트웨어를 구성할 수 있습니다. 아래 목록에서 작업을 선택한 다음 &apos;다음&apos; 단추를 클릭하여 시작하십시오.</translation>
    </message>
</context>
<context>
    <name>TQeltPluginManager</name>
    <message>
        <source>Finding tasks...</source>
        <translation>작업을 찾는 중...</translation>
    </message>
</context>
<context>
    <name>TQeltPluginWidget</name>
    <message>
        <source>Welcome to the Tabeko Wizard</source>
        <translation>Tabeko 마법사에 오신 것을 환영합니다</translation>
    </message>
</context>
</TS>
