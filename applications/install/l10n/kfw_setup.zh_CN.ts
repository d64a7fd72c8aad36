<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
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
</TS>
