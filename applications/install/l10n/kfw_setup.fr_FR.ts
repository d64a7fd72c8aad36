<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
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
</TS>
