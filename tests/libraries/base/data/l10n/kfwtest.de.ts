<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Catalogue</name>
    <message>
        <source>Which catalogue</source>
        <translation>kfwtest.de</translation>
    </message>
</context>
<context>
    <name>@default</name>
    <message>
        <source>Welcome to {product}</source>
        <translation>Willkommen bei {product}</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Schlichter Text</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Plain text</source>
        <translation>Seitentext</translation>
    </message>
</context>
</TS>
