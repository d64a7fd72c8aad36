<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>QDialog</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>TStpAgreementPage</name>
    <message>
        <source>License Agreement</source>
        <translation>许可协议</translation>
    </message>
    <message>
        <source>Country or Region: </source>
        <translation>国家或地区：</translation>
    </message>
    <message>
        <source>A condition of SETUP requires You scroll through the Korvale Software License Agreement (&quot;Agreement&quot;), and then select &quot;I ACCEPT&quot; to confirm your acceptance of, and agreement to be legally bound by, all terms of the Agreement.</source>
        <translation>安装程序要求您滚动浏览完 Korvale 软件许可协议（“协议”），然后选择“我接受”，以确认您接受本协议的所有条款并同意受其法律约束。</translation>
    </message>
    <message>
        <source>In order to continue, setup requires that you indicate your agreement to the following terms and conditions</source>
        <translation>要继续安装，您必须同意以下条款和条件</translation>
    </message>
    <message>
        <source>I accept the terms and conditions.</source>
        <translation>我接受这些条款和条件。</translation>
    </message>
    <message>
        <source>I reject the terms and conditions.</source>
        <translation>我拒绝这些条款和条件。</translation>
    </message>
</context>
<context>
    <name>TStpBrowsePage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>{product} {version} {variant} 安装程序</translation>
    </message>
    <message>
        <source>The chosen path contains a double quote and cannot be used.</source>
        <translation>所选路径包含双引号，无法使用。</translation>
    </message>
    <message>
        <source>Browse file system.</source>
        <translation>浏览文件系统。</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>浏览(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>更改(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TStpComponentPage</name>
    <message>
        <source>Please choose components for {product} {version} {variant}</source>
        <translation>请选择 {product} {version} {variant} 的组件</translation>
    </message>
    <message>
        <source>Please choose which components you would like Setup to install</source>
        <translation>请选择要安装的组件</translation>
    </message>
    <message>
        <source>Choose components from the list above.</source>
        <translation>请从上面的列表中选择组件。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TStpGetDestinationPage</name>
    <message>
        <source>Select destination for {product} {version} {variant}</source>
        <translation>选择 {product} {version} {variant} 的目标位置</translation>
    </message>
    <message>
        <source>Select the directory where you would like to install the {product} documentation.  You must have permission to write to this directory.</source>
        <translation>请选择要安装 {product} 文档的目录。您必须拥有写入此目录的权限。</translation>
    </message>
    <message>
        <source>Install the {product} {version} {variant} to:</source>
        <translation>将 {product} {version} {variant} 安装到：</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>更改(&amp;C)</translation>
    </message>
    <message>
        <source>You do not have permission to write to %1</source>
        <translation>您没有写入 %1 的权限</translation>
    </message>
    <message>
        <source>The path is on a filesystem which does not have enough free space to accommodate the documentation. The filesystem has %2 MB free; %3 MB are required.</source>
        <translation>该路径所在的文件系统没有足够的可用空间来容纳文档。该文件系统有 %2 MB 可用空间，需要 %3 MB。</translation>
    </message>
    <message>
        <source>The directory %1 is not empty.  Select Next if you would like to install to this destination anyway, or Change to choose an alternate destination.</source>
        <translation>目录 %1 不为空。如果仍要安装到此位置，请选择“下一步”；如果要选择其他位置，请选择“更改”。</translation>
    </message>
</context>
<context>
    <name>TStpHandler</name>
    <message>
        <source>The specified installer could not be found.</source>
        <translation>找不到指定的安装程序。</translation>
    </message>
    <message>
        <source>You have chosen to terminate the installation of {display_name}.</source>
        <translation>您已选择终止 {display_name} 的安装。</translation>
    </message>
    <message>
        <source>Another version of this product is already installed. Installation of this version cannot continue. To configure or remove the existing version of this product, use Add/Remove Programs in Control Panel.</source>
        <translation>已安装此产品的另一个版本。无法继续安装此版本。要配置或删除此产品的现有版本，请使用控制面板中的“添加或删除程序”。</translation>
    </message>
    <message>
        <source>Windows installer could not find an installed product to patch.</source>
        <translation>Windows Installer 找不到要修补的已安装产品。</translation>
    </message>
    <message>
        <source>A restart is required to complete the install.</source>
        <translation>需要重新启动才能完成安装。</translation>
    </message>
</context>
<context>
    <name>TStpInstExeHandler</name>
    <message>
        <source>Could not locate instexe executable (%1).</source>
        <translation>找不到 instexe 可执行文件 (%1)。</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>所选路径 (%1) 包含双引号，无法传递给安装程序。</translation>
    </message>
    <message>
        <source>Could not launch executable (%1).</source>
        <translation>无法启动可执行文件 (%1)。</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>安装程序 %1 未正常结束（信号 %2）。</translation>
    </message>
</context>
<context>
    <name>TStpInstMsiHandler</name>
    <message>
        <source>Could not locate instmsi executable (%1)</source>
        <translation>找不到 instmsi 可执行文件 (%1)</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>所选路径 (%1) 包含双引号，无法传递给安装程序。</translation>
    </message>
    <message>
        <source>Could not launch Microsoft Installer Runtime installation (%1).</source>
        <translation>无法启动 Microsoft Installer 运行时的安装 (%1)。</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>安装程序 %1 未正常结束（信号 %2）。</translation>
    </message>
    <message>
        <source> Could not reload Microsoft Installer after updating it. Please reboot and try the installation again.</source>
        <translation> 更新后无法重新加载 Microsoft Installer。请重新启动计算机，然后重试安装。</translation>
    </message>
</context>
<context>
    <name>TStpInstallAction</name>
    <message>
        <source>Install Software</source>
        <translation>安装软件</translation>
    </message>
    <message>
        <source>Welcome to {product} {version} {variant} Setup</source>
        <translation>欢迎使用 {product} {version} {variant} 安装程序</translation>
    </message>
</context>
<context>
    <name>TStpListPage</name>
    <message>
        <source>Installing {product} {version} {variant}</source>
        <translation>正在安装 {product} {version} {variant}</translation>
    </message>
    <message>
        <source>{product} Setup is preparing to install the following software. Please wait...</source>
        <translation>{product} 安装程序正在准备安装以下软件。请稍候...</translation>
    </message>
    <message>
        <source>Preparing to install...</source>
        <translation>正在准备安装...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>正在安装...</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>下一步 &gt;</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>{product} is up to date.</source>
        <translation>{product} 已是最新版本。</translation>
    </message>
    <message>
        <source>{product} Setup has finished installing the following software.</source>
        <translation>{product} 安装程序已完成以下软件的安装。</translation>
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
        <translation># 此文件包含 {product} {version} {variant} 的磁盘文件使用统计信息。
# 为生成此文件，已跟踪所有已挂载文件系统上的
# 可用空间。如果软件安装在系统驱动器或存储临时文件的
# 文件系统上，则结果可能无法 
# 准确反映安装此软件所需的空间。
#
# 以下输出中各列的含义如下：
# 1) 文件系统路径
# 2) 第一次采样时间
# 3) 第一次采样值
# 4) 最后一次采样时间
# 5) 最后一次采样值
# 6) 最低采样值 
# 7) 采样次数 
#---------------------------------------</translation>
    </message>
    <message>
        <source>{product} Setup could not install all of the following software.</source>
        <translation>{product} 安装程序未能安装以下全部软件。</translation>
    </message>
    <message>
        <source>%1 could not be installed.</source>
        <translation>无法安装 %1。</translation>
    </message>
    <message>
        <source>%1 could not be installed: %2</source>
        <translation>无法安装 %1：%2</translation>
    </message>
</context>
<context>
    <name>TStpMsiHandler</name>
    <message>
        <source>{display_name} could not be installed because an older version of it is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>由于已安装较旧的版本，无法安装 {display_name}。请使用控制面板中的“添加或删除程序”删除现有安装，然后重新运行安装程序。</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a package with the same version number is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>由于已安装具有相同版本号的程序包，无法安装 {display_name}。请使用控制面板中的“添加或删除程序”删除现有安装，然后重新运行安装程序。</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a newer version of it is already installed.</source>
        <translation>由于已安装较新的版本，无法安装 {display_name}。</translation>
    </message>
    <message>
        <source>%1 could not be installed: &quot;%2&quot; is not a kind of installation (install or patch).</source>
        <translation>无法安装 %1：“%2”不是有效的安装类型（install 或 patch）。</translation>
    </message>
</context>
<context>
    <name>TStpRebootPage</name>
    <message>
        <source>Reboot Required </source>
        <translation>需要重新启动 </translation>
    </message>
    <message>
        <source>{product} setup needs to reboot the system to complete installation.</source>
        <translation>{product} 安装程序需要重新启动系统才能完成安装。</translation>
    </message>
    <message>
        <source>One of the setup components of {product} {version} needs to have the system rebooted in order to complete installation. Please reboot your computer then run setup again.</source>
        <translation>{product} {version} 的某个安装组件需要重新启动系统才能完成安装。请重新启动计算机，然后再次运行安装程序。</translation>
    </message>
    <message>
        <source>Shutdown and re-start the system now.</source>
        <translation>立即关闭并重新启动系统。</translation>
    </message>
</context>
<context>
    <name>TStpRequirementsPage</name>
    <message>
        <source>System Requirements for {product} {version} {variant}</source>
        <translation>{product} {version} {variant} 的系统要求</translation>
    </message>
    <message>
        <source>%1 bytes free</source>
        <translation>可用 %1 字节</translation>
    </message>
    <message>
        <source>%1 kilobytes free</source>
        <translation>可用 %1 KB</translation>
    </message>
    <message>
        <source>%1 megabytes free</source>
        <translation>可用 %1 MB</translation>
    </message>
    <message>
        <source>%1 gigabytes free</source>
        <translation>可用 %1 GB</translation>
    </message>
    <message>
        <source>%1 terabytes free</source>
        <translation>可用 %1 TB</translation>
    </message>
    <message>
        <source>%1 byte free</source>
        <translation>可用 %1 字节</translation>
    </message>
    <message>
        <source>%1 kilobyte free</source>
        <translation>可用 %1 KB</translation>
    </message>
    <message>
        <source>%1 megabyte free</source>
        <translation>可用 %1 MB</translation>
    </message>
    <message>
        <source>%1 gigabyte free</source>
        <translation>可用 %1 GB</translation>
    </message>
    <message>
        <source>%1 terabyte free</source>
        <translation>可用 %1 TB</translation>
    </message>
    <message>
        <source>System &amp; Temporary (%1)</source>
        <translation>系统和临时文件 (%1)</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>系统 (%1)</translation>
    </message>
    <message>
        <source>Temporary (%1)</source>
        <translation>临时文件 (%1)</translation>
    </message>
    <message>
        <source>
{install_peak} of disk space are required for installation of the software and there are no volumes on this system  that have enough free space available. </source>
        <translation>
安装此软件需要 {install_peak} 的磁盘空间，但此系统上没有任何卷具有足够的可用空间。</translation>
    </message>
    <message>
        <source>
{system_peak} of disk space are required on the system volume ( {system_volume_path} ) </source>
        <translation>
系统卷 ( {system_volume_path} ) 上需要 {system_peak} 的磁盘空间。</translation>
    </message>
    <message>
        <source>
{temp_peak} of disk space are required on the temporary volume ( {temp_volume_path} ) </source>
        <translation>
临时卷 ( {temp_volume_path} ) 上需要 {temp_peak} 的磁盘空间。</translation>
    </message>
    <message>
        <source>

If you free space now, this page will be updated to show the results. Note that due to rounding errors and other factors the installation system may require more disk space than requested here. You can continue the installation without addressing these requirements but the installation may fail as a result.</source>
        <translation>

如果您现在释放空间，此页面将更新以显示结果。请注意，由于舍入误差和其他因素，安装系统所需的磁盘空间可能比此处要求的更多。您可以在不满足这些要求的情况下继续安装，但安装可能会因此失败。</translation>
    </message>
    <message>
        <source>{product} {version} {variant} cannot be installed at this time because the following resources on this computer are not sufficient:</source>
        <translation>由于此计算机上的以下资源不足，目前无法安装 {product} {version} {variant}：</translation>
    </message>
    <message>
        <source>The system meets the requirements for installing {product} {version} {variant}.</source>
        <translation>此系统满足安装 {product} {version} {variant} 的要求。</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsHandler</name>
    <message>
        <source>the documentation to copy was not found</source>
        <translation>找不到要复制的文档</translation>
    </message>
    <message>
        <source>no destination directory was chosen</source>
        <translation>未选择目标目录</translation>
    </message>
    <message>
        <source>the destination %1 lies inside the documentation %2</source>
        <translation>目标位置 %1 位于文档 %2 内部</translation>
    </message>
    <message>
        <source>Copy failed: %1</source>
        <translation>复制失败：%1</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 不是普通文件</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>aborted

You may want to remove any files copied to %1.</source>
        <translation>已中止

您可能需要删除已复制到 %1 的文件。</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsIntroPage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>{product} {version} {variant} 安装程序</translation>
    </message>
    <message>
        <source>Welcome to the {product} installer.&lt;p&gt;This utility will guide you through the process of installing your documentation. If you choose to not install the documentation, you can read it directly off the CD, or access it from our website at:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;For further details on these choices, please refer to the installation guide provided as a PDF on the TaviqTools CD.&lt;p&gt;Click Next to install the {product}.</source>
        <translation>欢迎使用 {product} 安装程序。&lt;p&gt;本实用工具将引导您完成文档的安装过程。如果选择不安装文档，您可以直接从 CD 上阅读，也可以通过我们的网站访问：&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;有关这些选项的详细信息，请参阅 TaviqTools CD 上以 PDF 格式提供的安装指南。&lt;p&gt;单击“下一步”安装 {product}。</translation>
    </message>
</context>
<context>
    <name>TStpTmpPathPage</name>
    <message>
        <source>The path you have entered is incomplete or cannot be created.</source>
        <translation>您输入的路径不完整或无法创建。</translation>
    </message>
    <message>
        <source>Please Choose a Directory to extract {product} {version}</source>
        <translation>请选择解压 {product} {version} 的目录</translation>
    </message>
    <message>
        <source>The path you have entered is writable and contains enough space to install {product}.</source>
        <translation>您输入的路径可写，并且有足够的空间安装 {product}。</translation>
    </message>
    <message>
        <source>The path you have entered is on a filesystem which does not have enough free space for setup to unpack the files required to install {product}. The filesystem has %1 free kilobytes but %2 are required.</source>
        <translation>您输入的路径所在的文件系统没有足够的可用空间，安装程序无法解压安装 {product} 所需的文件。该文件系统有 %1 KB 可用空间，但需要 %2 KB。</translation>
    </message>
    <message>
        <source>Setup needs to extract some files to begin installing software. Please choose a directory in which Setup can store these files:</source>
        <translation>安装程序需要解压一些文件才能开始安装软件。请选择安装程序可以存储这些文件的目录：</translation>
    </message>
    <message>
        <source>Extract to:</source>
        <translation>解压到：</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>浏览...</translation>
    </message>
    <message>
        <source>Leave files on disk after Setup has finished.</source>
        <translation>安装程序完成后将文件保留在磁盘上。</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>产品信息</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>选择目录</translation>
    </message>
    <message>
        <source>get temporary directory</source>
        <translation>获取临时目录</translation>
    </message>
</context>
<context>
    <name>TStpUnpackPage</name>
    <message>
        <source>Unpacking software </source>
        <translation>正在解压软件 </translation>
    </message>
    <message>
        <source>Unpacking software</source>
        <translation>正在解压软件</translation>
    </message>
    <message>
        <source>There was an error unpacking the setup files to %1. Please verify that that path exists and is writable. You can click &apos;Back&apos; to specify a new path and try again.</source>
        <translation>将安装文件解压到 %1 时出错。请确认该路径存在且可写。您可以单击“上一步”指定新路径，然后重试。</translation>
    </message>
</context>
</TS>
