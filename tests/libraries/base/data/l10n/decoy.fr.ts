<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Catalogue</name>
    <message>
        <source>Which catalogue</source>
        <translation>decoy.fr</translation>
    </message>
</context>
</TS>
