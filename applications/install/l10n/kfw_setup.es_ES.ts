<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>QDialog</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TStpAgreementPage</name>
    <message>
        <source>License Agreement</source>
        <translation>Contrato de licencia</translation>
    </message>
    <message>
        <source>Country or Region: </source>
        <translation>País o región: </translation>
    </message>
    <message>
        <source>A condition of SETUP requires You scroll through the Korvale Software License Agreement (&quot;Agreement&quot;), and then select &quot;I ACCEPT&quot; to confirm your acceptance of, and agreement to be legally bound by, all terms of the Agreement.</source>
        <translation>El programa de instalación requiere que se desplace por todo el Contrato de licencia de software de Korvale (el &quot;Contrato&quot;) y que, a continuación, seleccione &quot;Acepto&quot; para confirmar que acepta todos los términos del Contrato y que se compromete a quedar legalmente vinculado por ellos.</translation>
    </message>
    <message>
        <source>In order to continue, setup requires that you indicate your agreement to the following terms and conditions</source>
        <translation>Para continuar, el programa de instalación requiere que acepte los siguientes términos y condiciones</translation>
    </message>
    <message>
        <source>I accept the terms and conditions.</source>
        <translation>Acepto los términos y condiciones.</translation>
    </message>
    <message>
        <source>I reject the terms and conditions.</source>
        <translation>Rechazo los términos y condiciones.</translation>
    </message>
</context>
<context>
    <name>TStpBrowsePage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>Instalador de {product} {version} {variant}</translation>
    </message>
    <message>
        <source>The chosen path contains a double quote and cannot be used.</source>
        <translation>La ruta elegida contiene comillas dobles y no se puede utilizar.</translation>
    </message>
    <message>
        <source>Browse file system.</source>
        <translation>Examinar el sistema de archivos.</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Examinar</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>&amp;Cambiar</translation>
    </message>
</context>
<context>
    <name>TStpComponentPage</name>
    <message>
        <source>Please choose components for {product} {version} {variant}</source>
        <translation>Seleccione los componentes de {product} {version} {variant}</translation>
    </message>
    <message>
        <source>Please choose which components you would like Setup to install</source>
        <translation>Seleccione los componentes que desea instalar</translation>
    </message>
    <message>
        <source>Choose components from the list above.</source>
        <translation>Elija los componentes en la lista anterior.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TStpGetDestinationPage</name>
    <message>
        <source>Select destination for {product} {version} {variant}</source>
        <translation>Seleccione el destino de {product} {version} {variant}</translation>
    </message>
    <message>
        <source>Select the directory where you would like to install the {product} documentation.  You must have permission to write to this directory.</source>
        <translation>Seleccione el directorio en el que desea instalar la documentación de {product}. Debe tener permiso de escritura en este directorio.</translation>
    </message>
    <message>
        <source>Install the {product} {version} {variant} to:</source>
        <translation>Instalar {product} {version} {variant} en:</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>&amp;Cambiar</translation>
    </message>
    <message>
        <source>You do not have permission to write to %1</source>
        <translation>No tiene permiso de escritura en %1</translation>
    </message>
    <message>
        <source>The path is on a filesystem which does not have enough free space to accommodate the documentation. The filesystem has %2 MB free; %3 MB are required.</source>
        <translation>La ruta está en un sistema de archivos que no tiene suficiente espacio libre para la documentación. El sistema de archivos tiene %2 MB libres y se necesitan %3 MB.</translation>
    </message>
    <message>
        <source>The directory %1 is not empty.  Select Next if you would like to install to this destination anyway, or Change to choose an alternate destination.</source>
        <translation>El directorio %1 no está vacío. Seleccione Siguiente si desea instalar en este destino de todos modos, o Cambiar para elegir otro destino.</translation>
    </message>
</context>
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
    <name>TStpListPage</name>
    <message>
        <source>Installing {product} {version} {variant}</source>
        <translation>Instalando {product} {version} {variant}</translation>
    </message>
    <message>
        <source>{product} Setup is preparing to install the following software. Please wait...</source>
        <translation>El programa de instalación de {product} se está preparando para instalar el siguiente software. Espere, por favor...</translation>
    </message>
    <message>
        <source>Preparing to install...</source>
        <translation>Preparando la instalación...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Instalando...</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Siguiente &gt;</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>{product} is up to date.</source>
        <translation>{product} está actualizado.</translation>
    </message>
    <message>
        <source>{product} Setup has finished installing the following software.</source>
        <translation>El programa de instalación de {product} ha terminado de instalar el siguiente software.</translation>
    </message>
    <message>
        <source># This file contains disk file usage statistics for {product} {version} {variant}
# to generate this file, available free space was tracked on all mounted
# filesystems. If the software was installed to the System drive or a
# filesystem where temporary files are stored, the results might not 
# accurately reflect the amount of space needed to install this software
#
# the columns in the following output are as follows:
# 1) filesystem path
# 2) first sample time
# 3) first sample value
# 4) last sample time
# 5) last sample value
# 6) lowest sample value 
# 7) number of samples 
#---------------------------------------</source>
        <translation># Este archivo contiene estadísticas de uso de disco para {product} {version} {variant}.
# Para generar este archivo, se ha supervisado el espacio libre disponible en todos los
# sistemas de archivos montados. Si el software se ha instalado en la unidad del sistema o en un
# sistema de archivos donde se almacenan archivos temporales, es posible que los resultados no 
# reflejen con exactitud el espacio necesario para instalar este software.
#
# Las columnas de la salida siguiente son:
# 1) ruta del sistema de archivos
# 2) hora de la primera muestra
# 3) valor de la primera muestra
# 4) hora de la última muestra
# 5) valor de la última muestra
# 6) valor de muestra más bajo 
# 7) número de muestras 
#---------------------------------------</translation>
    </message>
    <message>
        <source>{product} Setup could not install all of the following software.</source>
        <translation>El programa de instalación de {product} no ha podido instalar todo el software siguiente.</translation>
    </message>
    <message>
        <source>%1 could not be installed.</source>
        <translation>No se ha podido instalar %1.</translation>
    </message>
    <message>
        <source>%1 could not be installed: %2</source>
        <translation>No se ha podido instalar %1: %2</translation>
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
<context>
    <name>TStpRebootPage</name>
    <message>
        <source>Reboot Required </source>
        <translation>Es necesario reiniciar </translation>
    </message>
    <message>
        <source>{product} setup needs to reboot the system to complete installation.</source>
        <translation>El programa de instalación de {product} debe reiniciar el sistema para completar la instalación.</translation>
    </message>
    <message>
        <source>One of the setup components of {product} {version} needs to have the system rebooted in order to complete installation. Please reboot your computer then run setup again.</source>
        <translation>Uno de los componentes de instalación de {product} {version} necesita reiniciar el sistema para completar la instalación. Reinicie el equipo y vuelva a ejecutar el programa de instalación.</translation>
    </message>
    <message>
        <source>Shutdown and re-start the system now.</source>
        <translation>Apagar y reiniciar el sistema ahora.</translation>
    </message>
</context>
<context>
    <name>TStpRequirementsPage</name>
    <message>
        <source>System Requirements for {product} {version} {variant}</source>
        <translation>Requisitos del sistema de {product} {version} {variant}</translation>
    </message>
    <message>
        <source>%1 bytes free</source>
        <translation>%1 bytes libres</translation>
    </message>
    <message>
        <source>%1 kilobytes free</source>
        <translation>%1 kilobytes libres</translation>
    </message>
    <message>
        <source>%1 megabytes free</source>
        <translation>%1 megabytes libres</translation>
    </message>
    <message>
        <source>%1 gigabytes free</source>
        <translation>%1 gigabytes libres</translation>
    </message>
    <message>
        <source>%1 terabytes free</source>
        <translation>%1 terabytes libres</translation>
    </message>
    <message>
        <source>%1 byte free</source>
        <translation>%1 byte libre</translation>
    </message>
    <message>
        <source>%1 kilobyte free</source>
        <translation>%1 kilobyte libre</translation>
    </message>
    <message>
        <source>%1 megabyte free</source>
        <translation>%1 megabyte libre</translation>
    </message>
    <message>
        <source>%1 gigabyte free</source>
        <translation>%1 gigabyte libre</translation>
    </message>
    <message>
        <source>%1 terabyte free</source>
        <translation>%1 terabyte libre</translation>
    </message>
    <message>
        <source>System &amp; Temporary (%1)</source>
        <translation>Sistema y archivos temporales (%1)</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>Sistema (%1)</translation>
    </message>
    <message>
        <source>Temporary (%1)</source>
        <translation>Archivos temporales (%1)</translation>
    </message>
    <message>
        <source>
{install_peak} of disk space are required for installation of the software and there are no volumes on this system  that have enough free space available. </source>
        <translation>
La instalación del software requiere {install_peak} de espacio en disco y ningún volumen de este sistema tiene suficiente espacio libre. </translation>
    </message>
    <message>
        <source>
{system_peak} of disk space are required on the system volume ( {system_volume_path} ) </source>
        <translation>
Se requieren {system_peak} de espacio en disco en el volumen del sistema ( {system_volume_path} ). </translation>
    </message>
    <message>
        <source>
{temp_peak} of disk space are required on the temporary volume ( {temp_volume_path} ) </source>
        <translation>
Se requieren {temp_peak} de espacio en disco en el volumen temporal ( {temp_volume_path} ). </translation>
    </message>
    <message>
        <source>

If you free space now, this page will be updated to show the results. Note that due to rounding errors and other factors the installation system may require more disk space than requested here. You can continue the installation without addressing these requirements but the installation may fail as a result.</source>
        <translation>

Si libera espacio ahora, esta página se actualizará para mostrar los resultados. Tenga en cuenta que, debido a errores de redondeo y otros factores, el sistema de instalación puede necesitar más espacio en disco del indicado aquí. Puede continuar con la instalación sin cumplir estos requisitos, pero es posible que la instalación no se complete correctamente.</translation>
    </message>
    <message>
        <source>{product} {version} {variant} cannot be installed at this time because the following resources on this computer are not sufficient:</source>
        <translation>No se puede instalar {product} {version} {variant} en este momento porque los siguientes recursos de este equipo no son suficientes:</translation>
    </message>
    <message>
        <source>The system meets the requirements for installing {product} {version} {variant}.</source>
        <translation>El sistema cumple los requisitos para instalar {product} {version} {variant}.</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsHandler</name>
    <message>
        <source>the documentation to copy was not found</source>
        <translation>no se encontró la documentación que se debe copiar</translation>
    </message>
    <message>
        <source>no destination directory was chosen</source>
        <translation>no se eligió ningún directorio de destino</translation>
    </message>
    <message>
        <source>the destination %1 lies inside the documentation %2</source>
        <translation>el destino %1 está dentro de la documentación %2</translation>
    </message>
    <message>
        <source>Copy failed: %1</source>
        <translation>Error al copiar: %1</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 no es un archivo normal</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>aborted

You may want to remove any files copied to %1.</source>
        <translation>cancelado

Es posible que desee quitar los archivos ya copiados en %1.</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsIntroPage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>Instalador de {product} {version} {variant}</translation>
    </message>
    <message>
        <source>Welcome to the {product} installer.&lt;p&gt;This utility will guide you through the process of installing your documentation. If you choose to not install the documentation, you can read it directly off the CD, or access it from our website at:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;For further details on these choices, please refer to the installation guide provided as a PDF on the TaviqTools CD.&lt;p&gt;Click Next to install the {product}.</source>
        <translation>Bienvenido al programa de instalación de {product}.&lt;p&gt;Esta utilidad le guiará durante el proceso de instalación de la documentación. Si decide no instalar la documentación, puede leerla directamente desde el CD o consultarla en nuestro sitio web:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Para obtener más información sobre estas opciones, consulte la guía de instalación que se incluye en formato PDF en el CD de TaviqTools.&lt;p&gt;Haga clic en Siguiente para instalar {product}.</translation>
    </message>
</context>
<context>
    <name>TStpTmpPathPage</name>
    <message>
        <source>The path you have entered is incomplete or cannot be created.</source>
        <translation>La ruta especificada está incompleta o no se puede crear.</translation>
    </message>
    <message>
        <source>Please Choose a Directory to extract {product} {version}</source>
        <translation>Elija un directorio donde extraer {product} {version}</translation>
    </message>
    <message>
        <source>The path you have entered is writable and contains enough space to install {product}.</source>
        <translation>La ruta especificada admite escritura y tiene espacio suficiente para instalar {product}.</translation>
    </message>
    <message>
        <source>The path you have entered is on a filesystem which does not have enough free space for setup to unpack the files required to install {product}. The filesystem has %1 free kilobytes but %2 are required.</source>
        <translation>La ruta especificada está en un sistema de archivos que no tiene suficiente espacio libre para que el programa de instalación extraiga los archivos necesarios para instalar {product}. El sistema de archivos tiene %1 kilobytes libres, pero se necesitan %2.</translation>
    </message>
    <message>
        <source>Setup needs to extract some files to begin installing software. Please choose a directory in which Setup can store these files:</source>
        <translation>El programa de instalación necesita extraer algunos archivos para empezar a instalar el software. Elija un directorio en el que el programa de instalación pueda guardar estos archivos:</translation>
    </message>
    <message>
        <source>Extract to:</source>
        <translation>Extraer en:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Leave files on disk after Setup has finished.</source>
        <translation>Conservar los archivos en el disco cuando finalice la instalación.</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>Información del producto</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>Elegir un directorio</translation>
    </message>
    <message>
        <source>get temporary directory</source>
        <translation>obtener el directorio temporal</translation>
    </message>
</context>
<context>
    <name>TStpUnpackPage</name>
    <message>
        <source>Unpacking software </source>
        <translation>Extrayendo el software </translation>
    </message>
    <message>
        <source>Unpacking software</source>
        <translation>Extrayendo el software</translation>
    </message>
    <message>
        <source>There was an error unpacking the setup files to %1. Please verify that that path exists and is writable. You can click &apos;Back&apos; to specify a new path and try again.</source>
        <translation>Se produjo un error al extraer los archivos de instalación en %1. Compruebe que la ruta existe y admite escritura. Puede hacer clic en &apos;Atrás&apos; para especificar una nueva ruta y volver a intentarlo.</translation>
    </message>
</context>
</TS>
