<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>@default</name>
    <message>
        <source>Ostrel Taviq 5.2 Setup</source>
        <translation>Setup von Ostrel Taviq 5.2</translation>
    </message>
    <message>
        <source>Ostrel Taviq</source>
        <translation>Ostrel Taviq</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>I accept the terms of the licence agreement.</source>
        <translation>Ich stimme den Bedingungen des Lizenzvertrags zu.</translation>
    </message>
    <message>
        <source>I do not accept the terms of the licence agreement.</source>
        <translation>Ich stimme den Bedingungen des Lizenzvertrags nicht zu.</translation>
    </message>
    <message>
        <source>Choose the parts of {product} {version} that Setup should install.</source>
        <translation>Wählen Sie die Teile von {product} {version} aus, die das Setup installieren soll.</translation>
    </message>
    <message>
        <source>Ostrel Taviq itself is needed by the tools and the documentation.</source>
        <translation>Ostrel Taviq selbst wird von den Werkzeugen und der Dokumentation benötigt.</translation>
    </message>
    <message>
        <source>{product} {version} needs more disk space than this computer has free.</source>
        <translation>{product} {version} benötigt mehr Speicherplatz, als auf diesem Computer frei ist.</translation>
    </message>
    <message>
        <source>Windows Installer runtime update</source>
        <translation>Aktualisierung der Windows Installer-Laufzeitumgebung</translation>
    </message>
    <message>
        <source>Brings Windows Installer up to the version that Ostrel Taviq needs.</source>
        <translation>Aktualisiert Windows Installer auf die Version, die Ostrel Taviq benötigt.</translation>
    </message>
    <message>
        <source>Ostrel Taviq 5.2</source>
        <translation>Ostrel Taviq 5.2</translation>
    </message>
    <message>
        <source>The program and its sample charts.</source>
        <translation>Das Programm und seine Beispielkarten.</translation>
    </message>
    <message>
        <source>Taviq Tools</source>
        <translation>Taviq-Werkzeuge</translation>
    </message>
    <message>
        <source>Command-line tools for chart files.</source>
        <translation>Kommandozeilenwerkzeuge für Kartendateien.</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Dokumentation</translation>
    </message>
    <message>
        <source>Ostrel Taviq documentation</source>
        <translation>Ostrel-Taviq-Dokumentation</translation>
    </message>
    <message>
        <source>The Ostrel Taviq help pages, copied to a folder of your choice.</source>
        <translation>Die Hilfeseiten von Ostrel Taviq, in einen Ordner Ihrer Wahl kopiert.</translation>
    </message>
</context>
</TS>
