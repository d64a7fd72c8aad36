<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>TQeltHomePage</name>
    <message>
        <source>Welcome to the Korvale Tabeko Wizard</source>
        <translation>Bienvenue dans l&apos;assistant Korvale Tabeko</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Please select a task</source>
        <translation>Veuillez sélectionner une tâche</translation>
    </message>
    <message>
        <source>Updating task list...</source>
        <translation>Mise à jour de la liste des tâches...</translation>
    </message>
    <message>
        <source>This tool will help you configure your Korvale software. Please select a task from the list below and click the button labeled &apos;Next&apos; to begin.</source>
        <translation>Cet outil vous aide à configurer votre logiciel Korvale. Sélectionnez une tâche dans la liste ci-dessous, puis cliquez sur le bouton «&#xa0;Suivant&#xa0;» pour commencer.</translation>
    </message>
</context>
<context>
    <name>TQeltPluginManager</name>
    <message>
        <source>Finding tasks...</source>
        <translation>Recherche des tâches...</translation>
    </message>
</context>
<context>
    <name>TQeltPluginWidget</name>
    <message>
        <source>Welcome to the Tabeko Wizard</source>
        <translation>Bienvenue dans l&apos;assistant Tabeko</translation>
    </message>
</context>
</TS>
