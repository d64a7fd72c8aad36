<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>QDialog</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TStpAgreementPage</name>
    <message>
        <source>License Agreement</source>
        <translation>Lizenzvertrag</translation>
    </message>
    <message>
        <source>Country or Region: </source>
        <translation>Land oder Region: </translation>
    </message>
    <message>
        <source>A condition of SETUP requires You scroll through the Korvale Software License Agreement (&quot;Agreement&quot;), and then select &quot;I ACCEPT&quot; to confirm your acceptance of, and agreement to be legally bound by, all terms of the Agreement.</source>
        <translation>Das Setup setzt voraus, dass Sie den Korvale-Softwarelizenzvertrag („Vertrag“) vollständig durchblättern und anschließend „Ich akzeptiere“ wählen, um zu bestätigen, dass Sie alle Bedingungen des Vertrags annehmen und sich rechtlich an sie binden.</translation>
    </message>
    <message>
        <source>In order to continue, setup requires that you indicate your agreement to the following terms and conditions</source>
        <translation>Um fortzufahren, müssen Sie den folgenden Bedingungen zustimmen</translation>
    </message>
    <message>
        <source>I accept the terms and conditions.</source>
        <translation>Ich akzeptiere die Bedingungen.</translation>
    </message>
    <message>
        <source>I reject the terms and conditions.</source>
        <translation>Ich lehne die Bedingungen ab.</translation>
    </message>
</context>
<context>
    <name>TStpBrowsePage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>Installationsprogramm für {product} {version} {variant}</translation>
    </message>
    <message>
        <source>The chosen path contains a double quote and cannot be used.</source>
        <translation>Der gewählte Pfad enthält ein doppeltes Anführungszeichen und kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>Browse file system.</source>
        <translation>Dateisystem durchsuchen.</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
</context>
<context>
    <name>TStpComponentPage</name>
    <message>
        <source>Please choose components for {product} {version} {variant}</source>
        <translation>Komponenten von {product} {version} {variant} auswählen</translation>
    </message>
    <message>
        <source>Please choose which components you would like Setup to install</source>
        <translation>Wählen Sie die Komponenten aus, die das Setup installieren soll</translation>
    </message>
    <message>
        <source>Choose components from the list above.</source>
        <translation>Wählen Sie die Komponenten in der Liste oben aus.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TStpGetDestinationPage</name>
    <message>
        <source>Select destination for {product} {version} {variant}</source>
        <translation>Ziel für {product} {version} {variant} auswählen</translation>
    </message>
    <message>
        <source>Select the directory where you would like to install the {product} documentation.  You must have permission to write to this directory.</source>
        <translation>Wählen Sie das Verzeichnis aus, in das die Dokumentation von {product} installiert werden soll. Sie benötigen Schreibrechte für dieses Verzeichnis.</translation>
    </message>
    <message>
        <source>Install the {product} {version} {variant} to:</source>
        <translation>{product} {version} {variant} installieren in:</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>You do not have permission to write to %1</source>
        <translation>Sie haben keine Schreibrechte für %1</translation>
    </message>
    <message>
        <source>The path is on a filesystem which does not have enough free space to accommodate the documentation. The filesystem has %2 MB free; %3 MB are required.</source>
        <translation>Der Pfad liegt auf einem Dateisystem, das nicht genügend freien Speicherplatz für die Dokumentation hat. Auf dem Dateisystem sind %2 MB frei; %3 MB werden benötigt.</translation>
    </message>
    <message>
        <source>The directory %1 is not empty.  Select Next if you would like to install to this destination anyway, or Change to choose an alternate destination.</source>
        <translation>Das Verzeichnis %1 ist nicht leer. Wählen Sie „Weiter“, wenn Sie trotzdem in dieses Ziel installieren möchten, oder „Ändern“, um ein anderes Ziel auszuwählen.</translation>
    </message>
</context>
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
    <name>TStpListPage</name>
    <message>
        <source>Installing {product} {version} {variant}</source>
        <translation>{product} {version} {variant} wird installiert</translation>
    </message>
    <message>
        <source>{product} Setup is preparing to install the following software. Please wait...</source>
        <translation>Das Setup von {product} bereitet die Installation der folgenden Software vor. Bitte warten...</translation>
    </message>
    <message>
        <source>Preparing to install...</source>
        <translation>Installation wird vorbereitet...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Wird installiert...</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Weiter &gt;</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>{product} is up to date.</source>
        <translation>{product} ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>{product} Setup has finished installing the following software.</source>
        <translation>Das Setup von {product} hat die Installation der folgenden Software abgeschlossen.</translation>
    </message>
    <message>
        <source># This file contains disk file usage statistics for {product} {version} {variant}
# to generate this file, available free space was tracked on all mounted
# filesystems. If the software was installed to the System drive or a
# filesystem where temporary files are stored, the results might not 
# accurately reflect the amount of space needed to install this software
#
# the columns in the following output are as follows:
# 1) filesystem path
# 2) first sample time
# 3) first sample value
# 4) last sample time
# 5) last sample value
# 6) lowest sample value 
# 7) number of samples 
#---------------------------------------</source>
        <translation># Diese Datei enthält Statistiken zur Festplattennutzung für {product} {version} {variant}.
# Zum Erstellen dieser Datei wurde der freie Speicherplatz auf allen eingehängten
# Dateisystemen überwacht. Wurde die Software auf dem Systemlaufwerk oder einem
# Dateisystem für temporäre Dateien installiert, geben die Ergebnisse den für die 
# Installation dieser Software benötigten Speicherplatz möglicherweise nicht genau wieder.
#
# Die Spalten der folgenden Ausgabe bedeuten:
# 1) Pfad des Dateisystems
# 2) Zeitpunkt der ersten Messung
# 3) Wert der ersten Messung
# 4) Zeitpunkt der letzten Messung
# 5) Wert der letzten Messung
# 6) niedrigster Messwert 
# 7) Anzahl der Messungen 
#---------------------------------------</translation>
    </message>
    <message>
        <source>{product} Setup could not install all of the following software.</source>
        <translation>Das Setup von {product} konnte nicht die gesamte folgende Software installieren.</translation>
    </message>
    <message>
        <source>%1 could not be installed.</source>
        <translation>%1 konnte nicht installiert werden.</translation>
    </message>
    <message>
        <source>%1 could not be installed: %2</source>
        <translation>%1 konnte nicht installiert werden: %2</translation>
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
<context>
    <name>TStpRebootPage</name>
    <message>
        <source>Reboot Required </source>
        <translation>Neustart erforderlich </translation>
    </message>
    <message>
        <source>{product} setup needs to reboot the system to complete installation.</source>
        <translation>Das Setup von {product} muss das System neu starten, um die Installation abzuschließen.</translation>
    </message>
    <message>
        <source>One of the setup components of {product} {version} needs to have the system rebooted in order to complete installation. Please reboot your computer then run setup again.</source>
        <translation>Eine der Setup-Komponenten von {product} {version} erfordert einen Neustart des Systems, um die Installation abzuschließen. Starten Sie den Computer neu, und führen Sie das Setup dann erneut aus.</translation>
    </message>
    <message>
        <source>Shutdown and re-start the system now.</source>
        <translation>System jetzt herunterfahren und neu starten.</translation>
    </message>
</context>
<context>
    <name>TStpRequirementsPage</name>
    <message>
        <source>System Requirements for {product} {version} {variant}</source>
        <translation>Systemvoraussetzungen für {product} {version} {variant}</translation>
    </message>
    <message>
        <source>%1 bytes free</source>
        <translation>%1 Byte frei</translation>
    </message>
    <message>
        <source>%1 kilobytes free</source>
        <translation>%1 Kilobyte frei</translation>
    </message>
    <message>
        <source>%1 megabytes free</source>
        <translation>%1 Megabyte frei</translation>
    </message>
    <message>
        <source>%1 gigabytes free</source>
        <translation>%1 Gigabyte frei</translation>
    </message>
    <message>
        <source>%1 terabytes free</source>
        <translation>%1 Terabyte frei</translation>
    </message>
    <message>
        <source>%1 byte free</source>
        <translation>%1 Byte frei</translation>
    </message>
    <message>
        <source>%1 kilobyte free</source>
        <translation>%1 Kilobyte frei</translation>
    </message>
    <message>
        <source>%1 megabyte free</source>
        <translation>%1 Megabyte frei</translation>
    </message>
    <message>
        <source>%1 gigabyte free</source>
        <translation>%1 Gigabyte frei</translation>
    </message>
    <message>
        <source>%1 terabyte free</source>
        <translation>%1 Terabyte frei</translation>
    </message>
    <message>
        <source>System &amp; Temporary (%1)</source>
        <translation>System und temporäre Dateien (%1)</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>System (%1)</translation>
    </message>
    <message>
        <source>Temporary (%1)</source>
        <translation>Temporäre Dateien (%1)</translation>
    </message>
    <message>
        <source>
{install_peak} of disk space are required for installation of the software and there are no volumes on this system  that have enough free space available. </source>
        <translation>
Für die Installation der Software werden {install_peak} Speicherplatz benötigt, und auf diesem System hat kein Volume genügend freien Speicherplatz. </translation>
    </message>
    <message>
        <source>
{system_peak} of disk space are required on the system volume ( {system_volume_path} ) </source>
        <translation>
Auf dem Systemvolume ( {system_volume_path} ) werden {system_peak} Speicherplatz benötigt. </translation>
    </message>
    <message>
        <source>
{temp_peak} of disk space are required on the temporary volume ( {temp_volume_path} ) </source>
        <translation>
Auf dem Volume für temporäre Dateien ( {temp_volume_path} ) werden {temp_peak} Speicherplatz benötigt. </translation>
    </message>
    <message>
        <source>

If you free space now, this page will be updated to show the results. Note that due to rounding errors and other factors the installation system may require more disk space than requested here. You can continue the installation without addressing these requirements but the installation may fail as a result.</source>
        <translation>

Wenn Sie jetzt Speicherplatz freigeben, wird diese Seite aktualisiert und zeigt das Ergebnis an. Beachten Sie, dass das Installationssystem aufgrund von Rundungsfehlern und anderen Faktoren mehr Speicherplatz benötigen kann als hier angegeben. Sie können die Installation fortsetzen, ohne diese Anforderungen zu erfüllen, doch kann die Installation dann fehlschlagen.</translation>
    </message>
    <message>
        <source>{product} {version} {variant} cannot be installed at this time because the following resources on this computer are not sufficient:</source>
        <translation>{product} {version} {variant} kann zurzeit nicht installiert werden, weil die folgenden Ressourcen dieses Computers nicht ausreichen:</translation>
    </message>
    <message>
        <source>The system meets the requirements for installing {product} {version} {variant}.</source>
        <translation>Das System erfüllt die Voraussetzungen für die Installation von {product} {version} {variant}.</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsHandler</name>
    <message>
        <source>the documentation to copy was not found</source>
        <translation>die zu kopierende Dokumentation wurde nicht gefunden</translation>
    </message>
    <message>
        <source>no destination directory was chosen</source>
        <translation>es wurde kein Zielverzeichnis ausgewählt</translation>
    </message>
    <message>
        <source>the destination %1 lies inside the documentation %2</source>
        <translation>das Ziel %1 liegt innerhalb der Dokumentation %2</translation>
    </message>
    <message>
        <source>Copy failed: %1</source>
        <translation>Kopieren fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>aborted

You may want to remove any files copied to %1.</source>
        <translation>abgebrochen

Gegebenenfalls sollten Sie die bereits nach %1 kopierten Dateien entfernen.</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsIntroPage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>Installationsprogramm für {product} {version} {variant}</translation>
    </message>
    <message>
        <source>Welcome to the {product} installer.&lt;p&gt;This utility will guide you through the process of installing your documentation. If you choose to not install the documentation, you can read it directly off the CD, or access it from our website at:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;For further details on these choices, please refer to the installation guide provided as a PDF on the TaviqTools CD.&lt;p&gt;Click Next to install the {product}.</source>
        <translation>Willkommen beim Installationsprogramm von {product}.&lt;p&gt;Dieses Programm führt Sie durch die Installation Ihrer Dokumentation. Wenn Sie die Dokumentation nicht installieren, können Sie sie direkt von der CD lesen oder auf unserer Website abrufen:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Weitere Informationen zu diesen Möglichkeiten finden Sie im Installationshandbuch, das als PDF auf der TaviqTools-CD enthalten ist.&lt;p&gt;Klicken Sie auf „Weiter“, um {product} zu installieren.</translation>
    </message>
</context>
<context>
    <name>TStpTmpPathPage</name>
    <message>
        <source>The path you have entered is incomplete or cannot be created.</source>
        <translation>Der eingegebene Pfad ist unvollständig oder kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Please Choose a Directory to extract {product} {version}</source>
        <translation>Wählen Sie ein Verzeichnis zum Entpacken von {product} {version} aus</translation>
    </message>
    <message>
        <source>The path you have entered is writable and contains enough space to install {product}.</source>
        <translation>Der eingegebene Pfad ist beschreibbar und bietet genügend Speicherplatz für die Installation von {product}.</translation>
    </message>
    <message>
        <source>The path you have entered is on a filesystem which does not have enough free space for setup to unpack the files required to install {product}. The filesystem has %1 free kilobytes but %2 are required.</source>
        <translation>Der eingegebene Pfad liegt auf einem Dateisystem, das nicht genügend freien Speicherplatz hat, damit das Setup die für die Installation von {product} benötigten Dateien entpacken kann. Auf dem Dateisystem sind %1 Kilobyte frei, benötigt werden jedoch %2.</translation>
    </message>
    <message>
        <source>Setup needs to extract some files to begin installing software. Please choose a directory in which Setup can store these files:</source>
        <translation>Das Setup muss einige Dateien entpacken, um mit der Installation der Software zu beginnen. Wählen Sie ein Verzeichnis aus, in dem das Setup diese Dateien speichern kann:</translation>
    </message>
    <message>
        <source>Extract to:</source>
        <translation>Entpacken nach:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Leave files on disk after Setup has finished.</source>
        <translation>Dateien nach Abschluss des Setups auf dem Datenträger belassen.</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>Produktinformationen</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>Verzeichnis auswählen</translation>
    </message>
    <message>
        <source>get temporary directory</source>
        <translation>temporäres Verzeichnis abrufen</translation>
    </message>
</context>
<context>
    <name>TStpUnpackPage</name>
    <message>
        <source>Unpacking software </source>
        <translation>Software wird entpackt </translation>
    </message>
    <message>
        <source>Unpacking software</source>
        <translation>Software wird entpackt</translation>
    </message>
    <message>
        <source>There was an error unpacking the setup files to %1. Please verify that that path exists and is writable. You can click &apos;Back&apos; to specify a new path and try again.</source>
        <translation>Beim Entpacken der Setup-Dateien nach %1 ist ein Fehler aufgetreten. Stellen Sie sicher, dass der Pfad existiert und beschreibbar ist. Sie können auf „Zurück“ klicken, um einen anderen Pfad anzugeben und es erneut zu versuchen.</translation>
    </message>
</context>
</TS>
