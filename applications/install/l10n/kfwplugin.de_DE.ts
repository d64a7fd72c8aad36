<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>TQeltHomePage</name>
    <message>
        <source>Welcome to the Korvale Tabeko Wizard</source>
        <translation>Willkommen beim Korvale-Tabeko-Assistenten</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Please select a task</source>
        <translation>Bitte wählen Sie eine Aufgabe aus</translation>
    </message>
    <message>
        <source>Updating task list...</source>
        <translation>Aufgabenliste wird aktualisiert...</translation>
    </message>
    <message>
        <source>This tool will help you configure your Korvale software. Please select a task from the list below and click the button labeled &apos;Next&apos; to begin.</source>
        <translation>Mit diesem Programm können Sie Ihre Korvale-Software konfigurieren. Wählen Sie in der Liste unten eine Aufgabe aus, und klicken Sie auf die Schaltfläche „Weiter“, um zu beginnen.</translation>
    </message>
</context>
<context>
    <name>TQeltPluginManager</name>
    <message>
        <source>Finding tasks...</source>
        <translation>Aufgaben werden gesucht...</translation>
    </message>
</context>
<context>
    <name>TQeltPluginWidget</name>
    <message>
        <source>Welcome to the Tabeko Wizard</source>
        <translation>Willkommen beim Tabeko-Assistenten</translation>
    </message>
</context>
</TS>
