<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>TQeltHomePage</name>
    <message>
        <source>Welcome to the Korvale Tabeko Wizard</source>
        <translation>Benvenuti nella procedura guidata di Korvale Tabeko</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Please select a task</source>
        <translation>Selezionare un&apos;attività</translation>
    </message>
    <message>
        <source>Updating task list...</source>
        <translation>Aggiornamento dell&apos;elenco delle attività...</translation>
    </message>
    <message>
        <source>This tool will help you configure your Korvale software. Please select a task from the list below and click the button labeled &apos;Next&apos; to begin.</source>
        <translation>Questo strumento consente di configurare il software Korvale. Selezionare un&apos;attività dall&apos;elenco sottostante e fare clic sul pulsante &apos;Avanti&apos; per iniziare.</translation>
    </message>
</context>
<context>
    <name>TQeltPluginManager</name>
    <message>
        <source>Finding tasks...</source>
        <translation>Ricerca delle attività in corso...</translation>
    </message>
</context>
<context>
    <name>TQeltPluginWidget</name>
    <message>
        <source>Welcome to the Tabeko Wizard</source>
        <translation>Benvenuti nella procedura guidata di Tabeko</translation>
    </message>
</context>
</TS>
