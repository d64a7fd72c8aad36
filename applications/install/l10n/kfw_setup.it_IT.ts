<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>QDialog</name>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>TStpAgreementPage</name>
    <message>
        <source>License Agreement</source>
        <translation>Contratto di licenza</translation>
    </message>
    <message>
        <source>Country or Region: </source>
        <translation>Paese o area geografica: </translation>
    </message>
    <message>
        <source>A condition of SETUP requires You scroll through the Korvale Software License Agreement (&quot;Agreement&quot;), and then select &quot;I ACCEPT&quot; to confirm your acceptance of, and agreement to be legally bound by, all terms of the Agreement.</source>
        <translation>Il programma di installazione richiede di scorrere fino in fondo il Contratto di licenza software Korvale (&quot;Contratto&quot;) e di selezionare &quot;Accetto&quot; per confermare di accettare tutti i termini del Contratto e di essere legalmente vincolati da essi.</translation>
    </message>
    <message>
        <source>In order to continue, setup requires that you indicate your agreement to the following terms and conditions</source>
        <translation>Per continuare, è necessario accettare i seguenti termini e condizioni</translation>
    </message>
    <message>
        <source>I accept the terms and conditions.</source>
        <translation>Accetto i termini e le condizioni.</translation>
    </message>
    <message>
        <source>I reject the terms and conditions.</source>
        <translation>Rifiuto i termini e le condizioni.</translation>
    </message>
</context>
<context>
    <name>TStpBrowsePage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>Programma di installazione di {product} {version} {variant}</translation>
    </message>
    <message>
        <source>The chosen path contains a double quote and cannot be used.</source>
        <translation>Il percorso scelto contiene virgolette doppie e non può essere utilizzato.</translation>
    </message>
    <message>
        <source>Browse file system.</source>
        <translation>Sfoglia il file system.</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>S&amp;foglia</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>&amp;Modifica</translation>
    </message>
</context>
<context>
    <name>TStpComponentPage</name>
    <message>
        <source>Please choose components for {product} {version} {variant}</source>
        <translation>Scegliere i componenti di {product} {version} {variant}</translation>
    </message>
    <message>
        <source>Please choose which components you would like Setup to install</source>
        <translation>Scegliere i componenti da installare</translation>
    </message>
    <message>
        <source>Choose components from the list above.</source>
        <translation>Scegliere i componenti dall&apos;elenco qui sopra.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>TStpGetDestinationPage</name>
    <message>
        <source>Select destination for {product} {version} {variant}</source>
        <translation>Selezionare la destinazione di {product} {version} {variant}</translation>
    </message>
    <message>
        <source>Select the directory where you would like to install the {product} documentation.  You must have permission to write to this directory.</source>
        <translation>Selezionare la directory in cui installare la documentazione di {product}. È necessario disporre dell&apos;autorizzazione di scrittura per questa directory.</translation>
    </message>
    <message>
        <source>Install the {product} {version} {variant} to:</source>
        <translation>Installa {product} {version} {variant} in:</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>You do not have permission to write to %1</source>
        <translation>Non si dispone dell&apos;autorizzazione di scrittura per %1</translation>
    </message>
    <message>
        <source>The path is on a filesystem which does not have enough free space to accommodate the documentation. The filesystem has %2 MB free; %3 MB are required.</source>
        <translation>Il percorso si trova in un file system che non dispone di spazio libero sufficiente per la documentazione. Il file system ha %2 MB liberi; sono necessari %3 MB.</translation>
    </message>
    <message>
        <source>The directory %1 is not empty.  Select Next if you would like to install to this destination anyway, or Change to choose an alternate destination.</source>
        <translation>La directory %1 non è vuota. Selezionare Avanti per installare comunque in questa destinazione oppure Modifica per sceglierne un&apos;altra.</translation>
    </message>
</context>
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
    <name>TStpListPage</name>
    <message>
        <source>Installing {product} {version} {variant}</source>
        <translation>Installazione di {product} {version} {variant}</translation>
    </message>
    <message>
        <source>{product} Setup is preparing to install the following software. Please wait...</source>
        <translation>Il programma di installazione di {product} si sta preparando a installare il software seguente. Attendere...</translation>
    </message>
    <message>
        <source>Preparing to install...</source>
        <translation>Preparazione dell&apos;installazione...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installazione in corso...</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Avanti &gt;</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>{product} is up to date.</source>
        <translation>{product} è aggiornato.</translation>
    </message>
    <message>
        <source>{product} Setup has finished installing the following software.</source>
        <translation>Il programma di installazione di {product} ha completato l&apos;installazione del software seguente.</translation>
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
        <translation># Questo file contiene le statistiche di utilizzo del disco per {product} {version} {variant}.
# Per generare questo file, è stato monitorato lo spazio libero disponibile su tutti i
# file system montati. Se il software è stato installato nell&apos;unità di sistema o in un
# file system in cui vengono memorizzati i file temporanei, i risultati potrebbero non 
# riflettere con precisione lo spazio necessario per installare questo software.
#
# Le colonne dell&apos;output seguente sono:
# 1) percorso del file system
# 2) ora del primo campione
# 3) valore del primo campione
# 4) ora dell&apos;ultimo campione
# 5) valore dell&apos;ultimo campione
# 6) valore minimo dei campioni 
# 7) numero di campioni 
#---------------------------------------</translation>
    </message>
    <message>
        <source>{product} Setup could not install all of the following software.</source>
        <translation>Il programma di installazione di {product} non è riuscito a installare tutto il software seguente.</translation>
    </message>
    <message>
        <source>%1 could not be installed.</source>
        <translation>Impossibile installare %1.</translation>
    </message>
    <message>
        <source>%1 could not be installed: %2</source>
        <translation>Impossibile installare %1: %2</translation>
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
<context>
    <name>TStpRebootPage</name>
    <message>
        <source>Reboot Required </source>
        <translation>Riavvio necessario </translation>
    </message>
    <message>
        <source>{product} setup needs to reboot the system to complete installation.</source>
        <translation>Il programma di installazione di {product} deve riavviare il sistema per completare l&apos;installazione.</translation>
    </message>
    <message>
        <source>One of the setup components of {product} {version} needs to have the system rebooted in order to complete installation. Please reboot your computer then run setup again.</source>
        <translation>Uno dei componenti di installazione di {product} {version} richiede il riavvio del sistema per completare l&apos;installazione. Riavviare il computer ed eseguire di nuovo l&apos;installazione.</translation>
    </message>
    <message>
        <source>Shutdown and re-start the system now.</source>
        <translation>Arresta e riavvia il sistema ora.</translation>
    </message>
</context>
<context>
    <name>TStpRequirementsPage</name>
    <message>
        <source>System Requirements for {product} {version} {variant}</source>
        <translation>Requisiti di sistema per {product} {version} {variant}</translation>
    </message>
    <message>
        <source>%1 bytes free</source>
        <translation>%1 byte liberi</translation>
    </message>
    <message>
        <source>%1 kilobytes free</source>
        <translation>%1 kilobyte liberi</translation>
    </message>
    <message>
        <source>%1 megabytes free</source>
        <translation>%1 megabyte liberi</translation>
    </message>
    <message>
        <source>%1 gigabytes free</source>
        <translation>%1 gigabyte liberi</translation>
    </message>
    <message>
        <source>%1 terabytes free</source>
        <translation>%1 terabyte liberi</translation>
    </message>
    <message>
        <source>%1 byte free</source>
        <translation>%1 byte libero</translation>
    </message>
    <message>
        <source>%1 kilobyte free</source>
        <translation>%1 kilobyte libero</translation>
    </message>
    <message>
        <source>%1 megabyte free</source>
        <translation>%1 megabyte libero</translation>
    </message>
    <message>
        <source>%1 gigabyte free</source>
        <translation>%1 gigabyte libero</translation>
    </message>
    <message>
        <source>%1 terabyte free</source>
        <translation>%1 terabyte libero</translation>
    </message>
    <message>
        <source>System &amp; Temporary (%1)</source>
        <translation>Sistema e file temporanei (%1)</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>Sistema (%1)</translation>
    </message>
    <message>
        <source>Temporary (%1)</source>
        <translation>File temporanei (%1)</translation>
    </message>
    <message>
        <source>
{install_peak} of disk space are required for installation of the software and there are no volumes on this system  that have enough free space available. </source>
        <translation>
L&apos;installazione del software richiede {install_peak} di spazio su disco e nessun volume del sistema dispone di spazio libero sufficiente. </translation>
    </message>
    <message>
        <source>
{system_peak} of disk space are required on the system volume ( {system_volume_path} ) </source>
        <translation>
Sul volume di sistema ( {system_volume_path} ) sono necessari {system_peak} di spazio su disco. </translation>
    </message>
    <message>
        <source>
{temp_peak} of disk space are required on the temporary volume ( {temp_volume_path} ) </source>
        <translation>
Sul volume temporaneo ( {temp_volume_path} ) sono necessari {temp_peak} di spazio su disco. </translation>
    </message>
    <message>
        <source>

If you free space now, this page will be updated to show the results. Note that due to rounding errors and other factors the installation system may require more disk space than requested here. You can continue the installation without addressing these requirements but the installation may fail as a result.</source>
        <translation>

Se si libera spazio ora, questa pagina verrà aggiornata per mostrare i risultati. A causa di errori di arrotondamento e di altri fattori, il sistema di installazione potrebbe richiedere più spazio su disco di quello indicato qui. È possibile continuare l&apos;installazione senza soddisfare questi requisiti, ma in tal caso l&apos;installazione potrebbe non riuscire.</translation>
    </message>
    <message>
        <source>{product} {version} {variant} cannot be installed at this time because the following resources on this computer are not sufficient:</source>
        <translation>Impossibile installare {product} {version} {variant} in questo momento perché le seguenti risorse del computer non sono sufficienti:</translation>
    </message>
    <message>
        <source>The system meets the requirements for installing {product} {version} {variant}.</source>
        <translation>Il sistema soddisfa i requisiti per l&apos;installazione di {product} {version} {variant}.</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsHandler</name>
    <message>
        <source>the documentation to copy was not found</source>
        <translation>impossibile trovare la documentazione da copiare</translation>
    </message>
    <message>
        <source>no destination directory was chosen</source>
        <translation>non è stata scelta alcuna directory di destinazione</translation>
    </message>
    <message>
        <source>the destination %1 lies inside the documentation %2</source>
        <translation>la destinazione %1 si trova all&apos;interno della documentazione %2</translation>
    </message>
    <message>
        <source>Copy failed: %1</source>
        <translation>Copia non riuscita: %1</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 non è un file normale</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>aborted

You may want to remove any files copied to %1.</source>
        <translation>interrotta

È consigliabile rimuovere gli eventuali file già copiati in %1.</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsIntroPage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>Programma di installazione di {product} {version} {variant}</translation>
    </message>
    <message>
        <source>Welcome to the {product} installer.&lt;p&gt;This utility will guide you through the process of installing your documentation. If you choose to not install the documentation, you can read it directly off the CD, or access it from our website at:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;For further details on these choices, please refer to the installation guide provided as a PDF on the TaviqTools CD.&lt;p&gt;Click Next to install the {product}.</source>
        <translation>Benvenuti nel programma di installazione di {product}.&lt;p&gt;Questa utilità guida l&apos;utente nel processo di installazione della documentazione. Se si sceglie di non installare la documentazione, è possibile leggerla direttamente dal CD oppure consultarla sul nostro sito Web:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Per ulteriori dettagli su queste opzioni, consultare la guida all&apos;installazione fornita in formato PDF sul CD TaviqTools.&lt;p&gt;Fare clic su Avanti per installare {product}.</translation>
    </message>
</context>
<context>
    <name>TStpTmpPathPage</name>
    <message>
        <source>The path you have entered is incomplete or cannot be created.</source>
        <translation>Il percorso immesso è incompleto o non può essere creato.</translation>
    </message>
    <message>
        <source>Please Choose a Directory to extract {product} {version}</source>
        <translation>Scegliere una directory in cui estrarre {product} {version}</translation>
    </message>
    <message>
        <source>The path you have entered is writable and contains enough space to install {product}.</source>
        <translation>Il percorso immesso è scrivibile e dispone di spazio sufficiente per installare {product}.</translation>
    </message>
    <message>
        <source>The path you have entered is on a filesystem which does not have enough free space for setup to unpack the files required to install {product}. The filesystem has %1 free kilobytes but %2 are required.</source>
        <translation>Il percorso immesso si trova in un file system che non dispone di spazio libero sufficiente per consentire al programma di installazione di estrarre i file necessari per installare {product}. Il file system ha %1 kilobyte liberi, ma ne sono necessari %2.</translation>
    </message>
    <message>
        <source>Setup needs to extract some files to begin installing software. Please choose a directory in which Setup can store these files:</source>
        <translation>Il programma di installazione deve estrarre alcuni file per iniziare l&apos;installazione del software. Scegliere una directory in cui il programma di installazione possa memorizzare questi file:</translation>
    </message>
    <message>
        <source>Extract to:</source>
        <translation>Estrai in:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>Leave files on disk after Setup has finished.</source>
        <translation>Mantieni i file sul disco al termine dell&apos;installazione.</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>Informazioni sul prodotto</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>Scegli una directory</translation>
    </message>
    <message>
        <source>get temporary directory</source>
        <translation>ottieni la directory temporanea</translation>
    </message>
</context>
<context>
    <name>TStpUnpackPage</name>
    <message>
        <source>Unpacking software </source>
        <translation>Estrazione del software </translation>
    </message>
    <message>
        <source>Unpacking software</source>
        <translation>Estrazione del software</translation>
    </message>
    <message>
        <source>There was an error unpacking the setup files to %1. Please verify that that path exists and is writable. You can click &apos;Back&apos; to specify a new path and try again.</source>
        <translation>Si è verificato un errore durante l&apos;estrazione dei file di installazione in %1. Verificare che il percorso esista e sia scrivibile. È possibile fare clic su &apos;Indietro&apos; per specificare un nuovo percorso e riprovare.</translation>
    </message>
</context>
</TS>
