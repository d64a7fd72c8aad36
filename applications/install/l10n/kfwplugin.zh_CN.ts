<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>TQeltHomePage</name>
    <message>
        <source>Welcome to the Korvale Tabeko Wizard</source>
        <translation>欢迎使用 Korvale Tabeko 向导</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Please select a task</source>
        <translation>请选择一项任务</translation>
    </message>
    <message>
        <source>Updating task list...</source>
        <translation>正在更新任务列表...</translation>
    </message>
    <message>
        <source>This tool will help you configure your Korvale software. Please select a task from the list below and click the button labeled &apos;Next&apos; to begin.</source>
        <translation>本工具将帮助您配置 Korvale 软件。请从下面的列表中选择一项任务，然后单击“下一步”按钮开始。</translation>
    </message>
</context>
<context>
    <name>TQeltPluginManager</name>
    <message>
        <source>Finding tasks...</source>
        <translation>正在查找任务...</translation>
    </message>
</context>
<context>
    <name>TQeltPluginWidget</name>
    <message>
        <source>Welcome to the Tabeko Wizard</source>
        <translation>欢迎使用 Tabeko 向导</translation>
    </message>
</context>
</TS>
