<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>@default</name>
    <message>
        <source>Ostrel Taviq 5.2 Setup</source>
        <translation>Installazione di Ostrel Taviq 5.2</translation>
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
        <translation>Accetto i termini del contratto di licenza.</translation>
    </message>
    <message>
        <source>I do not accept the terms of the licence agreement.</source>
        <translation>Non accetto i termini del contratto di licenza.</translation>
    </message>
    <message>
        <source>Choose the parts of {product} {version} that Setup should install.</source>
        <translation>Scegliere i componenti di {product} {version} da installare.</translation>
    </message>
    <message>
        <source>Ostrel Taviq itself is needed by the tools and the documentation.</source>
        <translation>Gli strumenti e la documentazione richiedono Ostrel Taviq.</translation>
    </message>
    <message>
        <source>{product} {version} needs more disk space than this computer has free.</source>
        <translation>{product} {version} richiede più spazio su disco di quello disponibile su questo computer.</translation>
    </message>
    <message>
        <source>Windows Installer runtime update</source>
        <translation>Aggiornamento del runtime di Windows Installer</translation>
    </message>
    <message>
        <source>Brings Windows Installer up to the version that Ostrel Taviq needs.</source>
        <translation>Aggiorna Windows Installer alla versione richiesta da Ostrel Taviq.</translation>
    </message>
    <message>
        <source>Ostrel Taviq 5.2</source>
        <translation>Ostrel Taviq 5.2</translation>
    </message>
    <message>
        <source>The program and its sample charts.</source>
        <translation>Il programma e i relativi grafici di esempio.</translation>
    </message>
    <message>
        <source>Taviq Tools</source>
        <translation>Strumenti Taviq</translation>
    </message>
    <message>
        <source>Command-line tools for chart files.</source>
        <translation>Strumenti da riga di comando per i file di grafici.</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Documentazione</translation>
    </message>
    <message>
        <source>Ostrel Taviq documentation</source>
        <translation>Documentazione di Ostrel Taviq</translation>
    </message>
    <message>
        <source>The Ostrel Taviq help pages, copied to a folder of your choice.</source>
        <translation>Le pagine della guida di Ostrel Taviq, copiate in una cartella a scelta.</translation>
    </message>
</context>
</TS>
