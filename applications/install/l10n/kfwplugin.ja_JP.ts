<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>TQeltHomePage</name>
    <message>
        <source>Welcome to the Korvale Tabeko Wizard</source>
        <translation>Korvale Tabeko ウィザードへようこそ</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Please select a task</source>
        <translation>タスクを選択してください</translation>
    </message>
    <message>
        <source>Updating task list...</source>
        <translation>タスクの一覧を更新しています...</translation>
    </message>
    <message>
        <source>This tool will help you configure your Korvale software. Please select a task from the list below and click the button labeled &apos;Next&apos; to begin.</source>
        <translation>このツールを使うと、Korvale ソフトウェアを構成できます。下の一覧からタスクを選択し、[次へ] ボタンをクリックして開始してください。</translation>
    </message>
</context>
<context>
    <name>TQeltPluginManager</name>
    <message>
        <source>Finding tasks...</source>
        <translation>タスクを検索しています...</translation>
    </message>
</context>
<context>
    <name>TQeltPluginWidget</name>
    <message>
        <source>Welcome to the Tabeko Wizard</source>
        <translation>Tabeko ウィザードへようこそ</translation>
    </message>
</context>
</TS>
