<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>TStpHandler</name>
    <message>
        <source>The specified installer could not be found.</source>
        <translation>Impossibile trovare il programma di installazione specificato.</translation>
    </message>
    <message>
        <source>You have chosen to terminate the installation of {display_name}.</source>
        <translation>Si è scelto di interrompere l&apos;installazione di {display_name}.</translation>
    </message>
    <message>
        <source>Another version of this product is already installed. Installation of this version cannot continue. To configure or remove the existing version of this product, use Add/Remove Programs in Control Panel.</source>
        <translation>È già installata un&apos;altra versione di questo prodotto. Impossibile continuare l&apos;installazione di questa versione. Per configurare o rimuovere la versione esistente del prodotto, utilizzare Installazione applicazioni nel Pannello di controllo.</translation>
    </message>
    <message>
        <source>Windows installer could not find an installed product to patch.</source>
        <translation>Windows Installer non ha trovato alcun prodotto installato a cui applicare la patch.</translation>
    </message>
    <message>
        <source>A restart is required to complete the install.</source>
        <translation>Per completare l&apos;installazione è necessario riavviare il sistema.</translation>
    </message>
</context>
<context>
    <name>TStpInstExeHandler</name>
    <message>
        <source>Could not locate instexe executable (%1).</source>
        <translation>Impossibile trovare l&apos;eseguibile instexe (%1).</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>Il percorso scelto (%1) contiene virgolette doppie e non può essere passato al programma di installazione.</translation>
    </message>
    <message>
        <source>Could not launch executable (%1).</source>
        <translation>Impossibile avviare l&apos;eseguibile (%1).</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>Il programma di installazione %1 non è terminato normalmente (segnale %2).</translation>
    </message>
</context>
<context>
    <name>TStpInstMsiHandler</name>
    <message>
        <source>Could not locate instmsi executable (%1)</source>
        <translation>Impossibile trovare l&apos;eseguibile instmsi (%1)</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>Il percorso scelto (%1) contiene virgolette doppie e non può essere passato al programma di installazione.</translation>
    </message>
    <message>
        <source>Could not launch Microsoft Installer Runtime installation (%1).</source>
        <translation>Impossibile avviare l&apos;installazione del runtime di Microsoft Installer (%1).</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>Il programma di installazione %1 non è terminato normalmente (segnale %2).</translation>
    </message>
    <message>
        <source> Could not reload Microsoft Installer after updating it. Please reboot and try the installation again.</source>
        <translation> Impossibile ricaricare Microsoft Installer dopo l&apos;aggiornamento. Riavviare il computer e ripetere l&apos;installazione.</translation>
    </message>
</context>
<context>
    <name>TStpInstallAction</name>
    <message>
        <source>Install Software</source>
        <translation>Installa software</translation>
    </message>
    <message>
        <source>Welcome to {product} {version} {variant} Setup</source>
        <translation>Benvenuti nell&apos;installazione di {product} {version} {variant}</translation>
    </message>
</context>
<context>
    <name>TStpMsiHandler</name>
    <message>
        <source>{display_name} could not be installed because an older version of it is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>Impossibile installare {display_name} perché ne è già installata una versione precedente. Rimuovere l&apos;installazione esistente con Installazione applicazioni nel Pannello di controllo ed eseguire di nuovo l&apos;installazione.</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a package with the same version number is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>Impossibile installare {display_name} perché è già installato un pacchetto con lo stesso numero di versione. Rimuovere l&apos;installazione esistente con Installazione applicazioni nel Pannello di controllo ed eseguire di nuovo l&apos;installazione.</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a newer version of it is already installed.</source>
        <translation>Impossibile installare {display_name} perché ne è già installata una versione più recente.</translation>
    </message>
    <message>
        <source>%1 could not be installed: &quot;%2&quot; is not a kind of installation (install or patch).</source>
        <translation>Impossibile installare %1: &quot;%2&quot; non è un tipo di installazione valido (install o patch).</translation>
    </message>
</context>
</TS>
