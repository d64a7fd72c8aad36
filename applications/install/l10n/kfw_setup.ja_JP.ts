<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>TStpAgreementPage</name>
    <message>
        <source>License Agreement</source>
        <translation>使用許諾契約</translation>
    </message>
    <message>
        <source>Country or Region: </source>
        <translation>国または地域: </translation>
    </message>
    <message>
        <source>A condition of SETUP requires You scroll through the Korvale Software License Agreement (&quot;Agreement&quot;), and then select &quot;I ACCEPT&quot; to confirm your acceptance of, and agreement to be legally bound by, all terms of the Agreement.</source>
        <translation>セットアップを続行するには、Korvale ソフトウェア使用許諾契約 (以下「本契約」) を最後までスクロールしてから [同意します] を選択し、本契約のすべての条項に同意し、法的に拘束されることを確認する必要があります。</translation>
    </message>
    <message>
        <source>In order to continue, setup requires that you indicate your agreement to the following terms and conditions</source>
        <translation>続行するには、次の使用条件に同意する必要があります</translation>
    </message>
    <message>
        <source>I accept the terms and conditions.</source>
        <translation>使用条件に同意します。</translation>
    </message>
    <message>
        <source>I reject the terms and conditions.</source>
        <translation>使用条件に同意しません。</translation>
    </message>
</context>
<context>
    <name>TStpComponentPage</name>
    <message>
        <source>Please choose components for {product} {version} {variant}</source>
        <translation>{product} {version} {variant} のコンポーネントの選択</translation>
    </message>
    <message>
        <source>Please choose which components you would like Setup to install</source>
        <translation>セットアップでインストールするコンポーネントを選択してください</translation>
    </message>
    <message>
        <source>Choose components from the list above.</source>
        <translation>上の一覧からコンポーネントを選択してください。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>TStpHandler</name>
    <message>
        <source>The specified installer could not be found.</source>
        <translation>指定されたインストーラーが見つかりませんでした。</translation>
    </message>
    <message>
        <source>You have chosen to terminate the installation of {display_name}.</source>
        <translation>{display_name} のインストールを中止することを選択しました。</translation>
    </message>
    <message>
        <source>Another version of this product is already installed. Installation of this version cannot continue. To configure or remove the existing version of this product, use Add/Remove Programs in Control Panel.</source>
        <translation>この製品の別のバージョンが既にインストールされています。このバージョンのインストールを続行できません。既存のバージョンを構成または削除するには、コントロール パネルの [プログラムの追加と削除] を使用してください。</translation>
    </message>
    <message>
        <source>Windows installer could not find an installed product to patch.</source>
        <translation>Windows インストーラーは、修正プログラムを適用するインストール済みの製品を見つけられませんでした。</translation>
    </message>
    <message>
        <source>A restart is required to complete the install.</source>
        <translation>インストールを完了するには再起動が必要です。</translation>
    </message>
</context>
<context>
    <name>TStpInstExeHandler</name>
    <message>
        <source>Could not locate instexe executable (%1).</source>
        <translation>instexe 実行ファイルが見つかりませんでした (%1)。</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>選択したパス (%1) には二重引用符が含まれているため、インストーラーに渡すことができません。</translation>
    </message>
    <message>
        <source>Could not launch executable (%1).</source>
        <translation>実行ファイルを起動できませんでした (%1)。</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>インストーラー %1 が正常に終了しませんでした (シグナル %2)。</translation>
    </message>
</context>
<context>
    <name>TStpInstMsiHandler</name>
    <message>
        <source>Could not locate instmsi executable (%1)</source>
        <translation>instmsi 実行ファイルが見つかりませんでした (%1)</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>選択したパス (%1) には二重引用符が含まれているため、インストーラーに渡すことができません。</translation>
    </message>
    <message>
        <source>Could not launch Microsoft Installer Runtime installation (%1).</source>
        <translation>Microsoft Installer ランタイムのインストールを開始できませんでした (%1)。</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>インストーラー %1 が正常に終了しませんでした (シグナル %2)。</translation>
    </message>
    <message>
        <source> Could not reload Microsoft Installer after updating it. Please reboot and try the installation again.</source>
        <translation> 更新後に Microsoft Installer を再読み込みできませんでした。コンピューターを再起動してから、もう一度インストールしてください。</translation>
    </message>
</context>
<context>
    <name>TStpInstallAction</name>
    <message>
        <source>Install Software</source>
        <translation>ソフトウェアのインストール</translation>
    </message>
    <message>
        <source>Welcome to {product} {version} {variant} Setup</source>
        <translation>{product} {version} {variant} セットアップへようこそ</translation>
    </message>
</context>
<context>
    <name>TStpMsiHandler</name>
    <message>
        <source>{display_name} could not be installed because an older version of it is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>古いバージョンが既にインストールされているため、{display_name} をインストールできませんでした。コントロール パネルの [プログラムの追加と削除] で既存のインストールを削除してから、セットアップをもう一度実行してください。</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a package with the same version number is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>同じバージョン番号のパッケージが既にインストールされているため、{display_name} をインストールできませんでした。コントロール パネルの [プログラムの追加と削除] で既存のインストールを削除してから、セットアップをもう一度実行してください。</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a newer version of it is already installed.</source>
        <translation>新しいバージョンが既にインストールされているため、{display_name} をインストールできませんでした。</translation>
    </message>
    <message>
        <source>%1 could not be installed: &quot;%2&quot; is not a kind of installation (install or patch).</source>
        <translation>%1 をインストールできませんでした: &quot;%2&quot; はインストールの種類 (install または patch) ではありません。</translation>
    </message>
</context>
<context>
    <name>TStpRebootPage</name>
    <message>
        <source>Reboot Required </source>
        <translation>再起動が必要です </translation>
    </message>
    <message>
        <source>{product} setup needs to reboot the system to complete installation.</source>
        <translation>{product} のセットアップを完了するには、システムを再起動する必要があります。</translation>
    </message>
    <message>
        <source>One of the setup components of {product} {version} needs to have the system rebooted in order to complete installation. Please reboot your computer then run setup again.</source>
        <translation>{product} {version} のセットアップ コンポーネントの 1 つで、インストールを完了するためにシステムの再起動が必要です。コンピューターを再起動してから、セットアップをもう一度実行してください。</translation>
    </message>
    <message>
        <source>Shutdown and re-start the system now.</source>
        <translation>今すぐシステムをシャットダウンして再起動する</translation>
    </message>
</context>
<context>
    <name>TStpRequirementsPage</name>
    <message>
        <source>System Requirements for {product} {version} {variant}</source>
        <translation>{product} {version} {variant} のシステム要件</translation>
    </message>
    <message>
        <source>%1 bytes free</source>
        <translation>空き容量 %1 バイト</translation>
    </message>
    <message>
        <source>%1 kilobytes free</source>
        <translation>空き容量 %1 KB</translation>
    </message>
    <message>
        <source>%1 megabytes free</source>
        <translation>空き容量 %1 MB</translation>
    </message>
    <message>
        <source>%1 gigabytes free</source>
        <translation>空き容量 %1 GB</translation>
    </message>
    <message>
        <source>%1 terabytes free</source>
        <translation>空き容量 %1 TB</translation>
    </message>
    <message>
        <source>%1 byte free</source>
        <translation>空き容量 %1 バイト</translation>
    </message>
    <message>
        <source>%1 kilobyte free</source>
        <translation>空き容量 %1 KB</translation>
    </message>
    <message>
        <source>%1 megabyte free</source>
        <translation>空き容量 %1 MB</translation>
    </message>
    <message>
        <source>%1 gigabyte free</source>
        <translation>空き容量 %1 GB</translation>
    </message>
    <message>
        <source>%1 terabyte free</source>
        <translation>空き容量 %1 TB</translation>
    </message>
    <message>
        <source>System &amp; Temporary (%1)</source>
        <translation>システムと一時ファイル (%1)</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>システム (%1)</translation>
    </message>
    <message>
        <source>Temporary (%1)</source>
        <translation>一時ファイル (%1)</translation>
    </message>
    <message>
        <source>
{install_peak} of disk space are required for installation of the software and there are no volumes on this system  that have enough free space available. </source>
        <translation>
ソフトウェアのインストールには {install_peak} のディスク領域が必要ですが、このシステムには十分な空き領域のあるボリュームがありません。</translation>
    </message>
    <message>
        <source>
{system_peak} of disk space are required on the system volume ( {system_volume_path} ) </source>
        <translation>
システム ボリューム ( {system_volume_path} ) に {system_peak} のディスク領域が必要です。</translation>
    </message>
    <message>
        <source>
{temp_peak} of disk space are required on the temporary volume ( {temp_volume_path} ) </source>
        <translation>
一時ボリューム ( {temp_volume_path} ) に {temp_peak} のディスク領域が必要です。</translation>
    </message>
    <message>
        <source>

If you free space now, this page will be updated to show the results. Note that due to rounding errors and other factors the installation system may require more disk space than requested here. You can continue the installation without addressing these requirements but the installation may fail as a result.</source>
        <translation>

今すぐ空き領域を増やすと、このページが更新されて結果が表示されます。丸め誤差などの理由により、インストールにはここに示した量よりも多くのディスク領域が必要になる場合があります。これらの要件を満たさずにインストールを続行することもできますが、その場合はインストールが失敗する可能性があります。</translation>
    </message>
    <message>
        <source>{product} {version} {variant} cannot be installed at this time because the following resources on this computer are not sufficient:</source>
        <translation>このコンピューターの次のリソースが不足しているため、現在 {product} {version} {variant} をインストールできません:</translation>
    </message>
    <message>
        <source>The system meets the requirements for installing {product} {version} {variant}.</source>
        <translation>このシステムは {product} {version} {variant} のインストール要件を満たしています。</translation>
    </message>
</context>
</TS>
