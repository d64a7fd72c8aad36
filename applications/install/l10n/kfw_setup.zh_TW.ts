<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en_US">
<context>
    <name>QDialog</name>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>TStpAgreementPage</name>
    <message>
        <source>License Agreement</source>
        <translation>授權合約</translation>
    </message>
    <message>
        <source>Country or Region: </source>
        <translation>國家或地區：</translation>
    </message>
    <message>
        <source>A condition of SETUP requires You scroll through the Korvale Software License Agreement (&quot;Agreement&quot;), and then select &quot;I ACCEPT&quot; to confirm your acceptance of, and agreement to be legally bound by, all terms of the Agreement.</source>
        <translation>安裝程式要求您捲動瀏覽完 Korvale 軟體授權合約（「合約」），然後選擇「我接受」，以確認您接受本合約的所有條款並同意受其法律約束。</translation>
    </message>
    <message>
        <source>In order to continue, setup requires that you indicate your agreement to the following terms and conditions</source>
        <translation>若要繼續安裝，您必須同意下列條款及條件</translation>
    </message>
    <message>
        <source>I accept the terms and conditions.</source>
        <translation>我接受這些條款及條件。</translation>
    </message>
    <message>
        <source>I reject the terms and conditions.</source>
        <translation>我拒絕這些條款及條件。</translation>
    </message>
</context>
<context>
    <name>TStpBrowsePage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>{product} {version} {variant} 安裝程式</translation>
    </message>
    <message>
        <source>The chosen path contains a double quote and cannot be used.</source>
        <translation>所選路徑含有雙引號，無法使用。</translation>
    </message>
    <message>
        <source>Browse file system.</source>
        <translation>瀏覽檔案系統。</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>瀏覽(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>變更(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TStpComponentPage</name>
    <message>
        <source>Please choose components for {product} {version} {variant}</source>
        <translation>請選擇 {product} {version} {variant} 的元件</translation>
    </message>
    <message>
        <source>Please choose which components you would like Setup to install</source>
        <translation>請選擇要安裝的元件</translation>
    </message>
    <message>
        <source>Choose components from the list above.</source>
        <translation>請從上方清單中選擇元件。</translation>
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
        <translation>選擇 {product} {version} {variant} 的目的地</translation>
    </message>
    <message>
        <source>Select the directory where you would like to install the {product} documentation.  You must have permission to write to this directory.</source>
        <translation>請選擇要安裝 {product} 文件的目錄。您必須擁有寫入此目錄的權限。</translation>
    </message>
    <message>
        <source>Install the {product} {version} {variant} to:</source>
        <translation>將 {product} {version} {variant} 安裝到：</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>變更(&amp;C)</translation>
    </message>
    <message>
        <source>You do not have permission to write to %1</source>
        <translation>您沒有寫入 %1 的權限</translation>
    </message>
    <message>
        <source>The path is on a filesystem which does not have enough free space to accommodate the documentation. The filesystem has %2 MB free; %3 MB are required.</source>
        <translation>該路徑所在的檔案系統沒有足夠的可用空間來容納文件。該檔案系統有 %2 MB 可用空間，需要 %3 MB。</translation>
    </message>
    <message>
        <source>The directory %1 is not empty.  Select Next if you would like to install to this destination anyway, or Change to choose an alternate destination.</source>
        <translation>目錄 %1 不是空的。如果仍要安裝到此位置，請選擇「下一步」；如果要選擇其他位置，請選擇「變更」。</translation>
    </message>
</context>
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
    <name>TStpListPage</name>
    <message>
        <source>Installing {product} {version} {variant}</source>
        <translation>正在安裝 {product} {version} {variant}</translation>
    </message>
    <message>
        <source>{product} Setup is preparing to install the following software. Please wait...</source>
        <translation>{product} 安裝程式正在準備安裝下列軟體。請稍候...</translation>
    </message>
    <message>
        <source>Preparing to install...</source>
        <translation>正在準備安裝...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>正在安裝...</translation>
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
        <translation>{product} 安裝程式已完成下列軟體的安裝。</translation>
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
        <translation># 此檔案包含 {product} {version} {variant} 的磁碟檔案使用量統計資料。
# 為產生此檔案，已追蹤所有已掛載檔案系統上的
# 可用空間。如果軟體安裝在系統磁碟機或儲存暫存檔案的
# 檔案系統上，則結果可能無法 
# 準確反映安裝此軟體所需的空間。
#
# 以下輸出中各欄的意義如下：
# 1) 檔案系統路徑
# 2) 第一次取樣時間
# 3) 第一次取樣值
# 4) 最後一次取樣時間
# 5) 最後一次取樣值
# 6) 最低取樣值 
# 7) 取樣次數 
#---------------------------------------</translation>
    </message>
    <message>
        <source>{product} Setup could not install all of the following software.</source>
        <translation>{product} 安裝程式無法安裝下列全部軟體。</translation>
    </message>
    <message>
        <source>%1 could not be installed.</source>
        <translation>無法安裝 %1。</translation>
    </message>
    <message>
        <source>%1 could not be installed: %2</source>
        <translation>無法安裝 %1：%2</translation>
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
<context>
    <name>TStpRebootPage</name>
    <message>
        <source>Reboot Required </source>
        <translation>需要重新啟動 </translation>
    </message>
    <message>
        <source>{product} setup needs to reboot the system to complete installation.</source>
        <translation>{product} 安裝程式需要重新啟動系統才能完成安裝。</translation>
    </message>
    <message>
        <source>One of the setup components of {product} {version} needs to have the system rebooted in order to complete installation. Please reboot your computer then run setup again.</source>
        <translation>{product} {version} 的某個安裝元件需要重新啟動系統才能完成安裝。請重新啟動電腦，然後再次執行安裝程式。</translation>
    </message>
    <message>
        <source>Shutdown and re-start the system now.</source>
        <translation>立即關閉並重新啟動系統。</translation>
    </message>
</context>
<context>
    <name>TStpRequirementsPage</name>
    <message>
        <source>System Requirements for {product} {version} {variant}</source>
        <translation>{product} {version} {variant} 的系統需求</translation>
    </message>
    <message>
        <source>%1 bytes free</source>
        <translation>可用 %1 位元組</translation>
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
        <translation>可用 %1 位元組</translation>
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
        <translation>系統和暫存檔案 (%1)</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>系統 (%1)</translation>
    </message>
    <message>
        <source>Temporary (%1)</source>
        <translation>暫存檔案 (%1)</translation>
    </message>
    <message>
        <source>
{install_peak} of disk space are required for installation of the software and there are no volumes on this system  that have enough free space available. </source>
        <translation>
安裝此軟體需要 {install_peak} 的磁碟空間，但此系統上沒有任何磁碟區具有足夠的可用空間。</translation>
    </message>
    <message>
        <source>
{system_peak} of disk space are required on the system volume ( {system_volume_path} ) </source>
        <translation>
系統磁碟區 ( {system_volume_path} ) 上需要 {system_peak} 的磁碟空間。</translation>
    </message>
    <message>
        <source>
{temp_peak} of disk space are required on the temporary volume ( {temp_volume_path} ) </source>
        <translation>
暫存磁碟區 ( {temp_volume_path} ) 上需要 {temp_peak} 的磁碟空間。</translation>
    </message>
    <message>
        <source>

If you free space now, this page will be updated to show the results. Note that due to rounding errors and other factors the installation system may require more disk space than requested here. You can continue the installation without addressing these requirements but the installation may fail as a result.</source>
        <translation>

如果您現在釋放空間，此頁面將會更新以顯示結果。請注意，由於捨入誤差和其他因素，安裝系統所需的磁碟空間可能比此處要求的更多。您可以在不符合這些需求的情況下繼續安裝，但安裝可能會因此失敗。</translation>
    </message>
    <message>
        <source>{product} {version} {variant} cannot be installed at this time because the following resources on this computer are not sufficient:</source>
        <translation>由於此電腦上的下列資源不足，目前無法安裝 {product} {version} {variant}：</translation>
    </message>
    <message>
        <source>The system meets the requirements for installing {product} {version} {variant}.</source>
        <translation>此系統符合安裝 {product} {version} {variant} 的需求。</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsHandler</name>
    <message>
        <source>the documentation to copy was not found</source>
        <translation>找不到要複製的文件</translation>
    </message>
    <message>
        <source>no destination directory was chosen</source>
        <translation>未選擇目的地目錄</translation>
    </message>
    <message>
        <source>the destination %1 lies inside the documentation %2</source>
        <translation>目的地 %1 位於文件 %2 內部</translation>
    </message>
    <message>
        <source>Copy failed: %1</source>
        <translation>複製失敗：%1</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 不是一般檔案</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>aborted

You may want to remove any files copied to %1.</source>
        <translation>已中止

您可能需要移除已複製到 %1 的檔案。</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsIntroPage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>{product} {version} {variant} 安裝程式</translation>
    </message>
    <message>
        <source>Welcome to the {product} installer.&lt;p&gt;This utility will guide you through the process of installing your documentation. If you choose to not install the documentation, you can read it directly off the CD, or access it from our website at:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;For further details on these choices, please refer to the installation guide provided as a PDF on the TaviqTools CD.&lt;p&gt;Click Next to install the {product}.</source>
        <translation>歡迎使用 {product} 安裝程式。&lt;p&gt;本公用程式將引導您完成文件的安裝程序。如果選擇不安裝文件，您可以直接從 CD 閱讀，也可以透過我們的網站存取：&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;有關這些選項的詳細資訊，請參閱 TaviqTools CD 上以 PDF 格式提供的安裝指南。&lt;p&gt;按一下「下一步」安裝 {product}。</translation>
    </message>
</context>
<context>
    <name>TStpTmpPathPage</name>
    <message>
        <source>The path you have entered is incomplete or cannot be created.</source>
        <translation>您輸入的路徑不完整或無法建立。</translation>
    </message>
    <message>
        <source>Please Choose a Directory to extract {product} {version}</source>
        <translation>請選擇解壓縮 {product} {version} 的目錄</translation>
    </message>
    <message>
        <source>The path you have entered is writable and contains enough space to install {product}.</source>
        <translation>您輸入的路徑可寫入，並且有足夠的空間安裝 {product}。</translation>
    </message>
    <message>
        <source>The path you have entered is on a filesystem which does not have enough free space for setup to unpack the files required to install {product}. The filesystem has %1 free kilobytes but %2 are required.</source>
        <translation>您輸入的路徑所在的檔案系統沒有足夠的可用空間，安裝程式無法解壓縮安裝 {product} 所需的檔案。該檔案系統有 %1 KB 可用空間，但需要 %2 KB。</translation>
    </message>
    <message>
        <source>Setup needs to extract some files to begin installing software. Please choose a directory in which Setup can store these files:</source>
        <translation>安裝程式需要解壓縮一些檔案才能開始安裝軟體。請選擇安裝程式可以儲存這些檔案的目錄：</translation>
    </message>
    <message>
        <source>Extract to:</source>
        <translation>解壓縮至：</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>瀏覽...</translation>
    </message>
    <message>
        <source>Leave files on disk after Setup has finished.</source>
        <translation>安裝程式完成後將檔案保留在磁碟上。</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>產品資訊</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>選擇目錄</translation>
    </message>
    <message>
        <source>get temporary directory</source>
        <translation>取得暫存目錄</translation>
    </message>
</context>
<context>
    <name>TStpUnpackPage</name>
    <message>
        <source>Unpacking software </source>
        <translation>正在解壓縮軟體 </translation>
    </message>
    <message>
        <source>Unpacking software</source>
        <translation>正在解壓縮軟體</translation>
    </message>
    <message>
        <source>There was an error unpacking the setup files to %1. Please verify that that path exists and is writable. You can click &apos;Back&apos; to specify a new path and try again.</source>
        <translation>將安裝檔案解壓縮至 %1 時發生錯誤。請確認該路徑存在且可寫入。您可以按一下「上一步」指定新路徑，然後再試一次。</translation>
    </message>
</context>
</TS>
