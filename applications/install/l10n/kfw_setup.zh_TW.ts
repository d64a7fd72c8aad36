<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en_US">
<context>
    <name>TStpHandler</name>
    <message>
        <source>The specified installer could not be found.</source>
        <translation>找不到指定的安裝程式。</translation>
    </message>
    <message>
        <source>You have chosen to terminate the installation of {display_name}.</source>
        <translation>您已選擇終止 {display_name} 的安裝。</translation>
    </message>
    <message>
        <source>Another version of this product is already installed. Installation of this version cannot continue. To configure or remove the existing version of this product, use Add/Remove Programs in Control Panel.</source>
        <translation>已安裝此產品的另一個版本。無法繼續安裝此版本。若要設定或移除此產品的現有版本，請使用控制台中的「新增或移除程式」。</translation>
    </message>
    <message>
        <source>Windows installer could not find an installed product to patch.</source>
        <translation>Windows Installer 找不到要修補的已安裝產品。</translation>
    </message>
    <message>
        <source>A restart is required to complete the install.</source>
        <translation>必須重新啟動才能完成安裝。</translation>
    </message>
</context>
<context>
    <name>TStpInstExeHandler</name>
    <message>
        <source>Could not locate instexe executable (%1).</source>
        <translation>找不到 instexe 執行檔 (%1)。</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>所選路徑 (%1) 含有雙引號，無法傳遞給安裝程式。</translation>
    </message>
    <message>
        <source>Could not launch executable (%1).</source>
        <translation>無法啟動執行檔 (%1)。</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>安裝程式 %1 未正常結束（訊號 %2）。</translation>
    </message>
</context>
<context>
    <name>TStpInstMsiHandler</name>
    <message>
        <source>Could not locate instmsi executable (%1)</source>
        <translation>找不到 instmsi 執行檔 (%1)</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>所選路徑 (%1) 含有雙引號，無法傳遞給安裝程式。</translation>
    </message>
    <message>
        <source>Could not launch Microsoft Installer Runtime installation (%1).</source>
        <translation>無法啟動 Microsoft Installer 執行階段的安裝 (%1)。</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>安裝程式 %1 未正常結束（訊號 %2）。</translation>
    </message>
    <message>
        <source> Could not reload Microsoft Installer after updating it. Please reboot and try the installation again.</source>
        <translation> 更新後無法重新載入 Microsoft Installer。請重新啟動電腦，然後再試一次安裝。</translation>
    </message>
</context>
<context>
    <name>TStpInstallAction</name>
    <message>
        <source>Install Software</source>
        <translation>安裝軟體</translation>
    </message>
    <message>
        <source>Welcome to {product} {version} {variant} Setup</source>
        <translation>歡迎使用 {product} {version} {variant} 安裝程式</translation>
    </message>
</context>
<context>
    <name>TStpMsiHandler</name>
    <message>
        <source>{display_name} could not be installed because an older version of it is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>由於已安裝較舊的版本，無法安裝 {display_name}。請使用控制台中的「新增或移除程式」移除現有的安裝，然後重新執行安裝程式。</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a package with the same version number is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>由於已安裝具有相同版本號碼的套件，無法安裝 {display_name}。請使用控制台中的「新增或移除程式」移除現有的安裝，然後重新執行安裝程式。</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a newer version of it is already installed.</source>
        <translation>由於已安裝較新的版本，無法安裝 {display_name}。</translation>
    </message>
    <message>
        <source>%1 could not be installed: &quot;%2&quot; is not a kind of installation (install or patch).</source>
        <translation>無法安裝 %1：「%2」不是有效的安裝類型（install 或 patch）。</translation>
    </message>
</context>
</TS>
