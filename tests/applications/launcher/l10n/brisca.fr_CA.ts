<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_CA">
<context>
    <name>TQeltBrisca</name>
    <message>
        <source>Brisca</source>
        <translation>Brisca (fr_CA)</translation>
    </message>
</context>
</TS>
