<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>@default</name>
    <message>
        <source>Ostrel Taviq 5.2 Setup</source>
        <translation>Installation d&apos;Ostrel Taviq 5.2</translation>
    </message>
    <message>
        <source>Ostrel Taviq</source>
        <translation>Ostrel Taviq</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>Démo</translation>
    </message>
    <message>
        <source>I accept the terms of the licence agreement.</source>
        <translation>J&apos;accepte les termes du contrat de licence.</translation>
    </message>
    <message>
        <source>I do not accept the terms of the licence agreement.</source>
        <translation>Je n&apos;accepte pas les termes du contrat de licence.</translation>
    </message>
    <message>
        <source>Choose the parts of {product} {version} that Setup should install.</source>
        <translation>Choisissez les composants de {product} {version} à installer.</translation>
    </message>
    <message>
        <source>Ostrel Taviq itself is needed by the tools and the documentation.</source>
        <translation>Les outils et la documentation ont besoin d&apos;Ostrel Taviq lui-même.</translation>
    </message>
    <message>
        <source>{product} {version} needs more disk space than this computer has free.</source>
        <translation>{product} {version} nécessite plus d&apos;espace disque que cet ordinateur n&apos;en a de libre.</translation>
    </message>
    <message>
        <source>Windows Installer runtime update</source>
        <translation>Mise à jour du moteur d&apos;exécution Windows Installer</translation>
    </message>
    <message>
        <source>Brings Windows Installer up to the version that Ostrel Taviq needs.</source>
        <translation>Met à jour Windows Installer vers la version requise par Ostrel Taviq.</translation>
    </message>
    <message>
        <source>Ostrel Taviq 5.2</source>
        <translation>Ostrel Taviq 5.2</translation>
    </message>
    <message>
        <source>The program and its sample charts.</source>
        <translation>Le programme et ses graphiques d&apos;exemple.</translation>
    </message>
    <message>
        <source>Taviq Tools</source>
        <translation>Outils Taviq</translation>
    </message>
    <message>
        <source>Command-line tools for chart files.</source>
        <translation>Outils en ligne de commande pour les fichiers de graphiques.</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Documentation</translation>
    </message>
    <message>
        <source>Ostrel Taviq documentation</source>
        <translation>Documentation d&apos;Ostrel Taviq</translation>
    </message>
    <message>
        <source>The Ostrel Taviq help pages, copied to a folder of your choice.</source>
        <translation>Les pages d&apos;aide d&apos;Ostrel Taviq, copiées dans le dossier de votre choix.</translation>
    </message>
</context>
</TS>
