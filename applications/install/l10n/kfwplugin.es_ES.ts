<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>TQeltHomePage</name>
    <message>
        <source>Welcome to the Korvale Tabeko Wizard</source>
        <translation>Bienvenido al asistente de Korvale Tabeko</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Please select a task</source>
        <translation>Seleccione una tarea</translation>
    </message>
    <message>
        <source>Updating task list...</source>
        <translation>Actualizando la lista de tareas...</translation>
    </message>
    <message>
        <source>This tool will help you configure your Korvale software. Please select a task from the list below and click the button labeled &apos;Next&apos; to begin.</source>
        <translation>Esta herramienta le ayudará a configurar el software de Korvale. Seleccione una tarea de la lista siguiente y haga clic en el botón &apos;Siguiente&apos; para comenzar.</translation>
    </message>
</context>
<context>
    <name>TQeltPluginManager</name>
    <message>
        <source>Finding tasks...</source>
        <translation>Buscando tareas...</translation>
    </message>
</context>
<context>
    <name>TQeltPluginWidget</name>
    <message>
        <source>Welcome to the Tabeko Wizard</source>
        <translation>Bienvenido al asistente de Tabeko</translation>
    </message>
</context>
</TS>
