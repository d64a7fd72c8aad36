<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en_US">
<context>
    <name>TQeltHomePage</name>
    <message>
        <source>Welcome to the Korvale Tabeko Wizard</source>
        <translation>歡迎使用 Korvale Tabeko 精靈</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Please select a task</source>
        <translation>請選擇一項工作</translation>
    </message>
    <message>
        <source>Updating task list...</source>
        <translation>正在更新工作清單...</translation>
    </message>
    <message>
        <source>This tool will help you configure your Korvale software. Please select a task from the list below and click the button labeled &apos;Next&apos; to begin.</source>
        <translation>本工具將協助您設定 Korvale 軟體。請從下方清單中選擇一項工作，然後按一下「下一步」按鈕開始。</translation>
    </message>
</context>
<context>
    <name>TQeltPluginManager</name>
    <message>
        <source>Finding tasks...</source>
        <translation>正在尋找工作...</translation>
    </message>
</context>
<context>
    <name>TQeltPluginWidget</name>
    <message>
        <source>Welcome to the Tabeko Wizard</source>
        <translation>歡迎使用 Tabeko 精靈</translation>
    </message>
</context>
</TS>
