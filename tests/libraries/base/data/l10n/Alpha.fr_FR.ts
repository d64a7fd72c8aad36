<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Catalogue</name>
    <message>
        <source>Which catalogue</source>
        <translation>Alpha</translation>
    </message>
</context>
<context>
    <name>Alpha</name>
    <message>
        <source>Alpha text</source>
        <translation>Texte alpha</translation>
    </message>
</context>
</TS>
