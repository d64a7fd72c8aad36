<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>QDialog</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TStpAgreementPage</name>
    <message>
        <source>License Agreement</source>
        <translation>Contrat de licence</translation>
    </message>
    <message>
        <source>Country or Region: </source>
        <translation>Pays ou région&#xa0;: </translation>
    </message>
    <message>
        <source>A condition of SETUP requires You scroll through the Korvale Software License Agreement (&quot;Agreement&quot;), and then select &quot;I ACCEPT&quot; to confirm your acceptance of, and agreement to be legally bound by, all terms of the Agreement.</source>
        <translation>Le programme d&apos;installation exige que vous parcouriez l&apos;intégralité du contrat de licence logiciel Korvale (le «&#xa0;Contrat&#xa0;»), puis que vous sélectionniez «&#xa0;J&apos;accepte&#xa0;» pour confirmer que vous acceptez toutes les conditions du Contrat et que vous consentez à être juridiquement lié par celles-ci.</translation>
    </message>
    <message>
        <source>In order to continue, setup requires that you indicate your agreement to the following terms and conditions</source>
        <translation>Pour continuer, vous devez accepter les conditions générales suivantes</translation>
    </message>
    <message>
        <source>I accept the terms and conditions.</source>
        <translation>J&apos;accepte les conditions générales.</translation>
    </message>
    <message>
        <source>I reject the terms and conditions.</source>
        <translation>Je refuse les conditions générales.</translation>
    </message>
</context>
<context>
    <name>TStpBrowsePage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>Programme d&apos;installation de {product} {version} {variant}</translation>
    </message>
    <message>
        <source>The chosen path contains a double quote and cannot be used.</source>
        <translation>Le chemin choisi contient un guillemet double et ne peut pas être utilisé.</translation>
    </message>
    <message>
        <source>Browse file system.</source>
        <translation>Parcourir le système de fichiers.</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Parcourir</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>&amp;Modifier</translation>
    </message>
</context>
<context>
    <name>TStpComponentPage</name>
    <message>
        <source>Please choose components for {product} {version} {variant}</source>
        <translation>Choisissez les composants de {product} {version} {variant}</translation>
    </message>
    <message>
        <source>Please choose which components you would like Setup to install</source>
        <translation>Choisissez les composants à installer</translation>
    </message>
    <message>
        <source>Choose components from the list above.</source>
        <translation>Choisissez les composants dans la liste ci-dessus.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TStpGetDestinationPage</name>
    <message>
        <source>Select destination for {product} {version} {variant}</source>
        <translation>Sélectionnez la destination de {product} {version} {variant}</translation>
    </message>
    <message>
        <source>Select the directory where you would like to install the {product} documentation.  You must have permission to write to this directory.</source>
        <translation>Sélectionnez le répertoire dans lequel installer la documentation de {product}. Vous devez disposer de l&apos;autorisation d&apos;écrire dans ce répertoire.</translation>
    </message>
    <message>
        <source>Install the {product} {version} {variant} to:</source>
        <translation>Installer {product} {version} {variant} dans&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>You do not have permission to write to %1</source>
        <translation>Vous n&apos;avez pas l&apos;autorisation d&apos;écrire dans %1</translation>
    </message>
    <message>
        <source>The path is on a filesystem which does not have enough free space to accommodate the documentation. The filesystem has %2 MB free; %3 MB are required.</source>
        <translation>Le chemin se trouve sur un système de fichiers qui ne dispose pas de suffisamment d&apos;espace libre pour la documentation. Le système de fichiers dispose de %2&#xa0;Mo d&apos;espace libre&#xa0;; %3&#xa0;Mo sont nécessaires.</translation>
    </message>
    <message>
        <source>The directory %1 is not empty.  Select Next if you would like to install to this destination anyway, or Change to choose an alternate destination.</source>
        <translation>Le répertoire %1 n&apos;est pas vide. Sélectionnez Suivant si vous voulez tout de même installer à cet emplacement, ou Modifier pour choisir une autre destination.</translation>
    </message>
</context>
<context>
    <name>TStpHandler</name>
    <message>
        <source>The specified installer could not be found.</source>
        <translation>Le programme d&apos;installation indiqué est introuvable.</translation>
    </message>
    <message>
        <source>You have chosen to terminate the installation of {display_name}.</source>
        <translation>Vous avez choisi d&apos;interrompre l&apos;installation de {display_name}.</translation>
    </message>
    <message>
        <source>Another version of this product is already installed. Installation of this version cannot continue. To configure or remove the existing version of this product, use Add/Remove Programs in Control Panel.</source>
        <translation>Une autre version de ce produit est déjà installée. L&apos;installation de cette version ne peut pas continuer. Pour configurer ou supprimer la version existante de ce produit, utilisez Ajout/Suppression de programmes dans le Panneau de configuration.</translation>
    </message>
    <message>
        <source>Windows installer could not find an installed product to patch.</source>
        <translation>Windows Installer n&apos;a trouvé aucun produit installé auquel appliquer le correctif.</translation>
    </message>
    <message>
        <source>A restart is required to complete the install.</source>
        <translation>Un redémarrage est nécessaire pour terminer l&apos;installation.</translation>
    </message>
</context>
<context>
    <name>TStpInstExeHandler</name>
    <message>
        <source>Could not locate instexe executable (%1).</source>
        <translation>L&apos;exécutable instexe est introuvable (%1).</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>Le chemin choisi (%1) contient un guillemet double et ne peut pas être transmis au programme d&apos;installation.</translation>
    </message>
    <message>
        <source>Could not launch executable (%1).</source>
        <translation>Impossible de lancer l&apos;exécutable (%1).</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>Le programme d&apos;installation %1 ne s&apos;est pas terminé normalement (signal %2).</translation>
    </message>
</context>
<context>
    <name>TStpInstMsiHandler</name>
    <message>
        <source>Could not locate instmsi executable (%1)</source>
        <translation>L&apos;exécutable instmsi est introuvable (%1)</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>Le chemin choisi (%1) contient un guillemet double et ne peut pas être transmis au programme d&apos;installation.</translation>
    </message>
    <message>
        <source>Could not launch Microsoft Installer Runtime installation (%1).</source>
        <translation>Impossible de lancer l&apos;installation du moteur d&apos;exécution de Microsoft Installer (%1).</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>Le programme d&apos;installation %1 ne s&apos;est pas terminé normalement (signal %2).</translation>
    </message>
    <message>
        <source> Could not reload Microsoft Installer after updating it. Please reboot and try the installation again.</source>
        <translation> Impossible de recharger Microsoft Installer après sa mise à jour. Redémarrez l&apos;ordinateur et relancez l&apos;installation.</translation>
    </message>
</context>
<context>
    <name>TStpInstallAction</name>
    <message>
        <source>Install Software</source>
        <translation>Installer le logiciel</translation>
    </message>
    <message>
        <source>Welcome to {product} {version} {variant} Setup</source>
        <translation>Bienvenue dans l&apos;installation de {product} {version} {variant}</translation>
    </message>
</context>
<context>
    <name>TStpListPage</name>
    <message>
        <source>Installing {product} {version} {variant}</source>
        <translation>Installation de {product} {version} {variant}</translation>
    </message>
    <message>
        <source>{product} Setup is preparing to install the following software. Please wait...</source>
        <translation>Le programme d&apos;installation de {product} se prépare à installer les logiciels suivants. Veuillez patienter...</translation>
    </message>
    <message>
        <source>Preparing to install...</source>
        <translation>Préparation de l&apos;installation...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installation en cours...</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Suivant &gt;</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>{product} is up to date.</source>
        <translation>{product} est à jour.</translation>
    </message>
    <message>
        <source>{product} Setup has finished installing the following software.</source>
        <translation>Le programme d&apos;installation de {product} a terminé l&apos;installation des logiciels suivants.</translation>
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
        <translation># Ce fichier contient des statistiques d&apos;utilisation du disque pour {product} {version} {variant}.
# Pour générer ce fichier, l&apos;espace libre disponible a été suivi sur tous les
# systèmes de fichiers montés. Si le logiciel a été installé sur le lecteur système ou sur un
# système de fichiers où sont stockés les fichiers temporaires, il se peut que les résultats ne 
# reflètent pas exactement l&apos;espace nécessaire à l&apos;installation de ce logiciel.
#
# Les colonnes de la sortie ci-dessous sont les suivantes :
# 1) chemin du système de fichiers
# 2) heure du premier échantillon
# 3) valeur du premier échantillon
# 4) heure du dernier échantillon
# 5) valeur du dernier échantillon
# 6) valeur d&apos;échantillon la plus basse 
# 7) nombre d&apos;échantillons 
#---------------------------------------</translation>
    </message>
    <message>
        <source>{product} Setup could not install all of the following software.</source>
        <translation>Le programme d&apos;installation de {product} n&apos;a pas pu installer tous les logiciels suivants.</translation>
    </message>
    <message>
        <source>%1 could not be installed.</source>
        <translation>%1 n&apos;a pas pu être installé.</translation>
    </message>
    <message>
        <source>%1 could not be installed: %2</source>
        <translation>%1 n&apos;a pas pu être installé : %2</translation>
    </message>
</context>
<context>
    <name>TStpMsiHandler</name>
    <message>
        <source>{display_name} could not be installed because an older version of it is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>Impossible d&apos;installer {display_name}, car une version plus ancienne est déjà installée. Supprimez l&apos;installation existante à l&apos;aide de Ajout/Suppression de programmes dans le Panneau de configuration, puis relancez l&apos;installation.</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a package with the same version number is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>Impossible d&apos;installer {display_name}, car un paquet portant le même numéro de version est déjà installé. Supprimez l&apos;installation existante à l&apos;aide de Ajout/Suppression de programmes dans le Panneau de configuration, puis relancez l&apos;installation.</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a newer version of it is already installed.</source>
        <translation>Impossible d&apos;installer {display_name}, car une version plus récente est déjà installée.</translation>
    </message>
    <message>
        <source>%1 could not be installed: &quot;%2&quot; is not a kind of installation (install or patch).</source>
        <translation>Impossible d&apos;installer %1&#xa0;: «&#xa0;%2&#xa0;» n&apos;est pas un type d&apos;installation (install ou patch).</translation>
    </message>
</context>
<context>
    <name>TStpRebootPage</name>
    <message>
        <source>Reboot Required </source>
        <translation>Redémarrage nécessaire </translation>
    </message>
    <message>
        <source>{product} setup needs to reboot the system to complete installation.</source>
        <translation>Le programme d&apos;installation de {product} doit redémarrer le système pour terminer l&apos;installation.</translation>
    </message>
    <message>
        <source>One of the setup components of {product} {version} needs to have the system rebooted in order to complete installation. Please reboot your computer then run setup again.</source>
        <translation>L&apos;un des composants d&apos;installation de {product} {version} nécessite le redémarrage du système pour terminer l&apos;installation. Redémarrez l&apos;ordinateur, puis relancez l&apos;installation.</translation>
    </message>
    <message>
        <source>Shutdown and re-start the system now.</source>
        <translation>Arrêter et redémarrer le système maintenant.</translation>
    </message>
</context>
<context>
    <name>TStpRequirementsPage</name>
    <message>
        <source>System Requirements for {product} {version} {variant}</source>
        <translation>Configuration requise pour {product} {version} {variant}</translation>
    </message>
    <message>
        <source>%1 bytes free</source>
        <translation>%1 octets libres</translation>
    </message>
    <message>
        <source>%1 kilobytes free</source>
        <translation>%1 kilo-octets libres</translation>
    </message>
    <message>
        <source>%1 megabytes free</source>
        <translation>%1 mégaoctets libres</translation>
    </message>
    <message>
        <source>%1 gigabytes free</source>
        <translation>%1 gigaoctets libres</translation>
    </message>
    <message>
        <source>%1 terabytes free</source>
        <translation>%1 téraoctets libres</translation>
    </message>
    <message>
        <source>%1 byte free</source>
        <translation>%1 octet libre</translation>
    </message>
    <message>
        <source>%1 kilobyte free</source>
        <translation>%1 kilo-octet libre</translation>
    </message>
    <message>
        <source>%1 megabyte free</source>
        <translation>%1 mégaoctet libre</translation>
    </message>
    <message>
        <source>%1 gigabyte free</source>
        <translation>%1 gigaoctet libre</translation>
    </message>
    <message>
        <source>%1 terabyte free</source>
        <translation>%1 téraoctet libre</translation>
    </message>
    <message>
        <source>System &amp; Temporary (%1)</source>
        <translation>Système et fichiers temporaires (%1)</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>Système (%1)</translation>
    </message>
    <message>
        <source>Temporary (%1)</source>
        <translation>Fichiers temporaires (%1)</translation>
    </message>
    <message>
        <source>
{install_peak} of disk space are required for installation of the software and there are no volumes on this system  that have enough free space available. </source>
        <translation>
L&apos;installation du logiciel nécessite {install_peak} d&apos;espace disque et aucun volume de ce système ne dispose de suffisamment d&apos;espace libre. </translation>
    </message>
    <message>
        <source>
{system_peak} of disk space are required on the system volume ( {system_volume_path} ) </source>
        <translation>
{system_peak} d&apos;espace disque sont nécessaires sur le volume système ( {system_volume_path} ). </translation>
    </message>
    <message>
        <source>
{temp_peak} of disk space are required on the temporary volume ( {temp_volume_path} ) </source>
        <translation>
{temp_peak} d&apos;espace disque sont nécessaires sur le volume temporaire ( {temp_volume_path} ). </translation>
    </message>
    <message>
        <source>

If you free space now, this page will be updated to show the results. Note that due to rounding errors and other factors the installation system may require more disk space than requested here. You can continue the installation without addressing these requirements but the installation may fail as a result.</source>
        <translation>

Si vous libérez de l&apos;espace maintenant, cette page sera mise à jour pour afficher le résultat. Notez qu&apos;en raison d&apos;erreurs d&apos;arrondi et d&apos;autres facteurs, le système d&apos;installation peut avoir besoin de plus d&apos;espace disque que celui indiqué ici. Vous pouvez poursuivre l&apos;installation sans satisfaire à ces exigences, mais elle risque alors d&apos;échouer.</translation>
    </message>
    <message>
        <source>{product} {version} {variant} cannot be installed at this time because the following resources on this computer are not sufficient:</source>
        <translation>Impossible d&apos;installer {product} {version} {variant} pour le moment, car les ressources suivantes de cet ordinateur sont insuffisantes&#xa0;:</translation>
    </message>
    <message>
        <source>The system meets the requirements for installing {product} {version} {variant}.</source>
        <translation>Le système satisfait à la configuration requise pour installer {product} {version} {variant}.</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsHandler</name>
    <message>
        <source>the documentation to copy was not found</source>
        <translation>la documentation à copier est introuvable</translation>
    </message>
    <message>
        <source>no destination directory was chosen</source>
        <translation>aucun répertoire de destination n&apos;a été choisi</translation>
    </message>
    <message>
        <source>the destination %1 lies inside the documentation %2</source>
        <translation>la destination %1 se trouve à l&apos;intérieur de la documentation %2</translation>
    </message>
    <message>
        <source>Copy failed: %1</source>
        <translation>Échec de la copie&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>aborted

You may want to remove any files copied to %1.</source>
        <translation>interrompue

Vous pouvez supprimer les fichiers déjà copiés dans %1.</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsIntroPage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>Programme d&apos;installation de {product} {version} {variant}</translation>
    </message>
    <message>
        <source>Welcome to the {product} installer.&lt;p&gt;This utility will guide you through the process of installing your documentation. If you choose to not install the documentation, you can read it directly off the CD, or access it from our website at:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;For further details on these choices, please refer to the installation guide provided as a PDF on the TaviqTools CD.&lt;p&gt;Click Next to install the {product}.</source>
        <translation>Bienvenue dans le programme d&apos;installation de {product}.&lt;p&gt;Cet utilitaire vous guide tout au long de l&apos;installation de votre documentation. Si vous choisissez de ne pas installer la documentation, vous pouvez la lire directement sur le CD ou la consulter sur notre site web&#xa0;:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Pour plus de détails sur ces possibilités, reportez-vous au guide d&apos;installation fourni au format PDF sur le CD TaviqTools.&lt;p&gt;Cliquez sur Suivant pour installer {product}.</translation>
    </message>
</context>
<context>
    <name>TStpTmpPathPage</name>
    <message>
        <source>The path you have entered is incomplete or cannot be created.</source>
        <translation>Le chemin indiqué est incomplet ou ne peut pas être créé.</translation>
    </message>
    <message>
        <source>Please Choose a Directory to extract {product} {version}</source>
        <translation>Choisissez un répertoire où extraire {product} {version}</translation>
    </message>
    <message>
        <source>The path you have entered is writable and contains enough space to install {product}.</source>
        <translation>Le chemin indiqué est accessible en écriture et dispose de suffisamment d&apos;espace pour installer {product}.</translation>
    </message>
    <message>
        <source>The path you have entered is on a filesystem which does not have enough free space for setup to unpack the files required to install {product}. The filesystem has %1 free kilobytes but %2 are required.</source>
        <translation>Le chemin indiqué se trouve sur un système de fichiers qui ne dispose pas de suffisamment d&apos;espace libre pour que le programme d&apos;installation puisse extraire les fichiers nécessaires à l&apos;installation de {product}. Le système de fichiers dispose de %1 kilo-octets libres, mais %2 sont nécessaires.</translation>
    </message>
    <message>
        <source>Setup needs to extract some files to begin installing software. Please choose a directory in which Setup can store these files:</source>
        <translation>Le programme d&apos;installation doit extraire certains fichiers pour commencer l&apos;installation du logiciel. Choisissez un répertoire dans lequel le programme d&apos;installation peut stocker ces fichiers&#xa0;:</translation>
    </message>
    <message>
        <source>Extract to:</source>
        <translation>Extraire dans&#xa0;:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Leave files on disk after Setup has finished.</source>
        <translation>Conserver les fichiers sur le disque une fois l&apos;installation terminée.</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>Informations sur le produit</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>Choisir un répertoire</translation>
    </message>
    <message>
        <source>get temporary directory</source>
        <translation>obtenir le répertoire temporaire</translation>
    </message>
</context>
<context>
    <name>TStpUnpackPage</name>
    <message>
        <source>Unpacking software </source>
        <translation>Extraction du logiciel </translation>
    </message>
    <message>
        <source>Unpacking software</source>
        <translation>Extraction du logiciel</translation>
    </message>
    <message>
        <source>There was an error unpacking the setup files to %1. Please verify that that path exists and is writable. You can click &apos;Back&apos; to specify a new path and try again.</source>
        <translation>Une erreur s&apos;est produite lors de l&apos;extraction des fichiers d&apos;installation dans %1. Vérifiez que ce chemin existe et qu&apos;il est accessible en écriture. Vous pouvez cliquer sur «&#xa0;Précédent&#xa0;» pour indiquer un autre chemin et réessayer.</translation>
    </message>
</context>
</TS>
