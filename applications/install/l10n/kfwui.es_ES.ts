<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>@default</name>
    <message>
        <source>Ostrel Taviq 5.2 Setup</source>
        <translation>Instalación de Ostrel Taviq 5.2</translation>
    </message>
    <message>
        <source>Ostrel Taviq</source>
        <translation>Ostrel Taviq</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>I accept the terms of the licence agreement.</source>
        <translation>Acepto los términos del contrato de licencia.</translation>
    </message>
    <message>
        <source>I do not accept the terms of the licence agreement.</source>
        <translation>No acepto los términos del contrato de licencia.</translation>
    </message>
    <message>
        <source>Choose the parts of {product} {version} that Setup should install.</source>
        <translation>Elija los componentes de {product} {version} que desea instalar.</translation>
    </message>
    <message>
        <source>Ostrel Taviq itself is needed by the tools and the documentation.</source>
        <translation>Las herramientas y la documentación necesitan el propio Ostrel Taviq.</translation>
    </message>
    <message>
        <source>{product} {version} needs more disk space than this computer has free.</source>
        <translation>{product} {version} necesita más espacio en disco del que hay libre en este equipo.</translation>
    </message>
    <message>
        <source>Windows Installer runtime update</source>
        <translation>Actualización del entorno de ejecución de Windows Installer</translation>
    </message>
    <message>
        <source>Brings Windows Installer up to the version that Ostrel Taviq needs.</source>
        <translation>Actualiza Windows Installer a la versión que necesita Ostrel Taviq.</translation>
    </message>
    <message>
        <source>Ostrel Taviq 5.2</source>
        <translation>Ostrel Taviq 5.2</translation>
    </message>
    <message>
        <source>The program and its sample charts.</source>
        <translation>El programa y sus gráficos de ejemplo.</translation>
    </message>
    <message>
        <source>Taviq Tools</source>
        <translation>Herramientas Taviq</translation>
    </message>
    <message>
        <source>Command-line tools for chart files.</source>
        <translation>Herramientas de línea de comandos para archivos de gráficos.</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Documentación</translation>
    </message>
    <message>
        <source>Ostrel Taviq documentation</source>
        <translation>Documentación de Ostrel Taviq</translation>
    </message>
    <message>
        <source>The Ostrel Taviq help pages, copied to a folder of your choice.</source>
        <translation>Las páginas de ayuda de Ostrel Taviq, copiadas en la carpeta que elija.</translation>
    </message>
</context>
</TS>
