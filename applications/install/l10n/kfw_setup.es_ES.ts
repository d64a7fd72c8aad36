<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>TStpHandler</name>
    <message>
        <source>The specified installer could not be found.</source>
        <translation>No se encontró el programa de instalación especificado.</translation>
    </message>
    <message>
        <source>You have chosen to terminate the installation of {display_name}.</source>
        <translation>Ha elegido interrumpir la instalación de {display_name}.</translation>
    </message>
    <message>
        <source>Another version of this product is already installed. Installation of this version cannot continue. To configure or remove the existing version of this product, use Add/Remove Programs in Control Panel.</source>
        <translation>Ya hay instalada otra versión de este producto. No se puede continuar con la instalación de esta versión. Para configurar o quitar la versión existente de este producto, utilice Agregar o quitar programas en el Panel de control.</translation>
    </message>
    <message>
        <source>Windows installer could not find an installed product to patch.</source>
        <translation>Windows Installer no encontró ningún producto instalado al que aplicar la revisión.</translation>
    </message>
    <message>
        <source>A restart is required to complete the install.</source>
        <translation>Es necesario reiniciar para completar la instalación.</translation>
    </message>
</context>
<context>
    <name>TStpInstExeHandler</name>
    <message>
        <source>Could not locate instexe executable (%1).</source>
        <translation>No se encontró el ejecutable instexe (%1).</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>La ruta elegida (%1) contiene comillas dobles y no se puede pasar al programa de instalación.</translation>
    </message>
    <message>
        <source>Could not launch executable (%1).</source>
        <translation>No se pudo iniciar el ejecutable (%1).</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>El programa de instalación %1 no terminó correctamente (señal %2).</translation>
    </message>
</context>
<context>
    <name>TStpInstMsiHandler</name>
    <message>
        <source>Could not locate instmsi executable (%1)</source>
        <translation>No se encontró el ejecutable instmsi (%1)</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>La ruta elegida (%1) contiene comillas dobles y no se puede pasar al programa de instalación.</translation>
    </message>
    <message>
        <source>Could not launch Microsoft Installer Runtime installation (%1).</source>
        <translation>No se pudo iniciar la instalación del entorno de ejecución de Microsoft Installer (%1).</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>El programa de instalación %1 no terminó correctamente (señal %2).</translation>
    </message>
    <message>
        <source> Could not reload Microsoft Installer after updating it. Please reboot and try the installation again.</source>
        <translation> No se pudo volver a cargar Microsoft Installer después de actualizarlo. Reinicie el equipo e intente de nuevo la instalación.</translation>
    </message>
</context>
<context>
    <name>TStpInstallAction</name>
    <message>
        <source>Install Software</source>
        <translation>Instalar software</translation>
    </message>
    <message>
        <source>Welcome to {product} {version} {variant} Setup</source>
        <translation>Bienvenido a la instalación de {product} {version} {variant}</translation>
    </message>
</context>
<context>
    <name>TStpMsiHandler</name>
    <message>
        <source>{display_name} could not be installed because an older version of it is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>No se pudo instalar {display_name} porque ya hay instalada una versión anterior. Quite la instalación existente mediante Agregar o quitar programas en el Panel de control y vuelva a ejecutar el programa de instalación.</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a package with the same version number is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>No se pudo instalar {display_name} porque ya hay instalado un paquete con el mismo número de versión. Quite la instalación existente mediante Agregar o quitar programas en el Panel de control y vuelva a ejecutar el programa de instalación.</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a newer version of it is already installed.</source>
        <translation>No se pudo instalar {display_name} porque ya hay instalada una versión más reciente.</translation>
    </message>
    <message>
        <source>%1 could not be installed: &quot;%2&quot; is not a kind of installation (install or patch).</source>
        <translation>No se pudo instalar %1: &quot;%2&quot; no es un tipo de instalación válido (install o patch).</translation>
    </message>
</context>
</TS>
