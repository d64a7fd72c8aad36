<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>TStpHandler</name>
    <message>
        <source>The specified installer could not be found.</source>
        <translation>Das angegebene Installationsprogramm wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>You have chosen to terminate the installation of {display_name}.</source>
        <translation>Sie haben die Installation von {display_name} abgebrochen.</translation>
    </message>
    <message>
        <source>Another version of this product is already installed. Installation of this version cannot continue. To configure or remove the existing version of this product, use Add/Remove Programs in Control Panel.</source>
        <translation>Eine andere Version dieses Produkts ist bereits installiert. Die Installation dieser Version kann nicht fortgesetzt werden. Verwenden Sie „Software“ in der Systemsteuerung, um die vorhandene Version dieses Produkts zu konfigurieren oder zu entfernen.</translation>
    </message>
    <message>
        <source>Windows installer could not find an installed product to patch.</source>
        <translation>Windows Installer hat kein installiertes Produkt gefunden, auf das der Patch angewendet werden kann.</translation>
    </message>
    <message>
        <source>A restart is required to complete the install.</source>
        <translation>Zum Abschließen der Installation ist ein Neustart erforderlich.</translation>
    </message>
</context>
<context>
    <name>TStpInstExeHandler</name>
    <message>
        <source>Could not locate instexe executable (%1).</source>
        <translation>Die instexe-Programmdatei wurde nicht gefunden (%1).</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>Der gewählte Pfad (%1) enthält ein doppeltes Anführungszeichen und kann nicht an das Installationsprogramm übergeben werden.</translation>
    </message>
    <message>
        <source>Could not launch executable (%1).</source>
        <translation>Die Programmdatei konnte nicht gestartet werden (%1).</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>Das Installationsprogramm %1 wurde nicht normal beendet (Signal %2).</translation>
    </message>
</context>
<context>
    <name>TStpInstMsiHandler</name>
    <message>
        <source>Could not locate instmsi executable (%1)</source>
        <translation>Die instmsi-Programmdatei wurde nicht gefunden (%1)</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>Der gewählte Pfad (%1) enthält ein doppeltes Anführungszeichen und kann nicht an das Installationsprogramm übergeben werden.</translation>
    </message>
    <message>
        <source>Could not launch Microsoft Installer Runtime installation (%1).</source>
        <translation>Die Installation der Microsoft Installer-Laufzeitumgebung konnte nicht gestartet werden (%1).</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>Das Installationsprogramm %1 wurde nicht normal beendet (Signal %2).</translation>
    </message>
    <message>
        <source> Could not reload Microsoft Installer after updating it. Please reboot and try the installation again.</source>
        <translation> Microsoft Installer konnte nach der Aktualisierung nicht neu geladen werden. Starten Sie den Computer neu, und versuchen Sie die Installation erneut.</translation>
    </message>
</context>
<context>
    <name>TStpInstallAction</name>
    <message>
        <source>Install Software</source>
        <translation>Software installieren</translation>
    </message>
    <message>
        <source>Welcome to {product} {version} {variant} Setup</source>
        <translation>Willkommen beim Setup von {product} {version} {variant}</translation>
    </message>
</context>
<context>
    <name>TStpMsiHandler</name>
    <message>
        <source>{display_name} could not be installed because an older version of it is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>{display_name} konnte nicht installiert werden, weil bereits eine ältere Version installiert ist. Entfernen Sie die vorhandene Installation über „Software“ in der Systemsteuerung, und führen Sie das Setup erneut aus.</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a package with the same version number is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>{display_name} konnte nicht installiert werden, weil bereits ein Paket mit derselben Versionsnummer installiert ist. Entfernen Sie die vorhandene Installation über „Software“ in der Systemsteuerung, und führen Sie das Setup erneut aus.</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a newer version of it is already installed.</source>
        <translation>{display_name} konnte nicht installiert werden, weil bereits eine neuere Version installiert ist.</translation>
    </message>
    <message>
        <source>%1 could not be installed: &quot;%2&quot; is not a kind of installation (install or patch).</source>
        <translation>%1 konnte nicht installiert werden: „%2“ ist keine Installationsart (install oder patch).</translation>
    </message>
</context>
</TS>
