<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>TQeltBrisca</name>
    <message>
        <source>Brisca</source>
        <translation>Brisca (en_GB)</translation>
    </message>
</context>
</TS>
