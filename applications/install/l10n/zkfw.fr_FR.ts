<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>frmTabekoWiz</name>
    <message>
        <source>Korvale Tabeko</source>
        <translation>Korvale Tabeko</translation>
    </message>
    <message>
        <source>Welcome to the Tabeko Wizard</source>
        <translation>Bienvenue dans l&apos;assistant Tabeko</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Précédent</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Suivant &gt;</translation>
    </message>
</context>
</TS>
