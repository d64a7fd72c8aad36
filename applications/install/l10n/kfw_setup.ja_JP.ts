<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>QDialog</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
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
    <name>TStpBrowsePage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>{product} {version} {variant} インストーラー</translation>
    </message>
    <message>
        <source>The chosen path contains a double quote and cannot be used.</source>
        <translation>選択したパスには二重引用符が含まれているため、使用できません。</translation>
    </message>
    <message>
        <source>Browse file system.</source>
        <translation>ファイル システムを参照します。</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>参照(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>変更(&amp;C)</translation>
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
    <name>TStpGetDestinationPage</name>
    <message>
        <source>Select destination for {product} {version} {variant}</source>
        <translation>{product} {version} {variant} のインストール先の選択</translation>
    </message>
    <message>
        <source>Select the directory where you would like to install the {product} documentation.  You must have permission to write to this directory.</source>
        <translation>{product} のドキュメントをインストールするディレクトリを選択してください。このディレクトリへの書き込み権限が必要です。</translation>
    </message>
    <message>
        <source>Install the {product} {version} {variant} to:</source>
        <translation>{product} {version} {variant} のインストール先:</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>変更(&amp;C)</translation>
    </message>
    <message>
        <source>You do not have permission to write to %1</source>
        <translation>%1 への書き込み権限がありません</translation>
    </message>
    <message>
        <source>The path is on a filesystem which does not have enough free space to accommodate the documentation. The filesystem has %2 MB free; %3 MB are required.</source>
        <translation>このパスのあるファイル システムには、ドキュメントを格納できるだけの空き領域がありません。空き領域は %2 MB で、%3 MB が必要です。</translation>
    </message>
    <message>
        <source>The directory %1 is not empty.  Select Next if you would like to install to this destination anyway, or Change to choose an alternate destination.</source>
        <translation>ディレクトリ %1 は空ではありません。このままこのインストール先にインストールする場合は [次へ] を、別のインストール先を選択する場合は [変更] を選択してください。</translation>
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
    <name>TStpListPage</name>
    <message>
        <source>Installing {product} {version} {variant}</source>
        <translation>{product} {version} {variant} をインストールしています</translation>
    </message>
    <message>
        <source>{product} Setup is preparing to install the following software. Please wait...</source>
        <translation>{product} セットアップは次のソフトウェアのインストールを準備しています。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>Preparing to install...</source>
        <translation>インストールの準備をしています...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>インストールしています...</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>次へ &gt;</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>{product} is up to date.</source>
        <translation>{product} は最新の状態です。</translation>
    </message>
    <message>
        <source>{product} Setup has finished installing the following software.</source>
        <translation>{product} セットアップは次のソフトウェアのインストールを完了しました。</translation>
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
        <translation># このファイルには {product} {version} {variant} のディスク使用量の統計が含まれています。
# このファイルの作成にあたり、マウントされているすべてのファイル システムで
# 空き領域を記録しました。ソフトウェアをシステム ドライブ、または
# 一時ファイルが格納されるファイル システムにインストールした場合、結果は 
# このソフトウェアのインストールに必要な領域を正確に反映していない可能性があります。
#
# 以下の出力の各列は次のとおりです:
# 1) ファイル システムのパス
# 2) 最初のサンプルの時刻
# 3) 最初のサンプルの値
# 4) 最後のサンプルの時刻
# 5) 最後のサンプルの値
# 6) サンプルの最小値 
# 7) サンプル数 
#---------------------------------------</translation>
    </message>
    <message>
        <source>{product} Setup could not install all of the following software.</source>
        <translation>{product} セットアップは次のソフトウェアの一部をインストールできませんでした。</translation>
    </message>
    <message>
        <source>%1 could not be installed.</source>
        <translation>%1 をインストールできませんでした。</translation>
    </message>
    <message>
        <source>%1 could not be installed: %2</source>
        <translation>%1 をインストールできませんでした: %2</translation>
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
<context>
    <name>TStpTaviqDocsHandler</name>
    <message>
        <source>the documentation to copy was not found</source>
        <translation>コピーするドキュメントが見つかりませんでした</translation>
    </message>
    <message>
        <source>no destination directory was chosen</source>
        <translation>コピー先のディレクトリが選択されていません</translation>
    </message>
    <message>
        <source>the destination %1 lies inside the documentation %2</source>
        <translation>コピー先 %1 がドキュメント %2 の中にあります</translation>
    </message>
    <message>
        <source>Copy failed: %1</source>
        <translation>コピーに失敗しました: %1</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 は通常のファイルではありません</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>aborted

You may want to remove any files copied to %1.</source>
        <translation>中止されました

必要に応じて、%1 にコピーされたファイルを削除してください。</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsIntroPage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>{product} {version} {variant} インストーラー</translation>
    </message>
    <message>
        <source>Welcome to the {product} installer.&lt;p&gt;This utility will guide you through the process of installing your documentation. If you choose to not install the documentation, you can read it directly off the CD, or access it from our website at:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;For further details on these choices, please refer to the installation guide provided as a PDF on the TaviqTools CD.&lt;p&gt;Click Next to install the {product}.</source>
        <translation>{product} インストーラーへようこそ。&lt;p&gt;このユーティリティでは、ドキュメントのインストール手順をご案内します。ドキュメントをインストールしない場合は、CD から直接読むか、次の Web サイトで参照できます:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;これらの方法の詳細については、TaviqTools CD に PDF で収録されているインストール ガイドを参照してください。&lt;p&gt;[次へ] をクリックすると {product} をインストールします。</translation>
    </message>
</context>
<context>
    <name>TStpTmpPathPage</name>
    <message>
        <source>The path you have entered is incomplete or cannot be created.</source>
        <translation>入力したパスは不完全であるか、作成できません。</translation>
    </message>
    <message>
        <source>Please Choose a Directory to extract {product} {version}</source>
        <translation>{product} {version} を展開するディレクトリを選択してください</translation>
    </message>
    <message>
        <source>The path you have entered is writable and contains enough space to install {product}.</source>
        <translation>入力したパスは書き込み可能で、{product} のインストールに十分な空き領域があります。</translation>
    </message>
    <message>
        <source>The path you have entered is on a filesystem which does not have enough free space for setup to unpack the files required to install {product}. The filesystem has %1 free kilobytes but %2 are required.</source>
        <translation>入力したパスのあるファイル システムには、{product} のインストールに必要なファイルをセットアップが展開するのに十分な空き領域がありません。空き領域は %1 KB で、%2 KB が必要です。</translation>
    </message>
    <message>
        <source>Setup needs to extract some files to begin installing software. Please choose a directory in which Setup can store these files:</source>
        <translation>ソフトウェアのインストールを開始するには、セットアップでいくつかのファイルを展開する必要があります。セットアップがこれらのファイルを格納するディレクトリを選択してください:</translation>
    </message>
    <message>
        <source>Extract to:</source>
        <translation>展開先:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
    <message>
        <source>Leave files on disk after Setup has finished.</source>
        <translation>セットアップの完了後もファイルをディスクに残す</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>製品情報</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>ディレクトリの選択</translation>
    </message>
    <message>
        <source>get temporary directory</source>
        <translation>一時ディレクトリの取得</translation>
    </message>
</context>
<context>
    <name>TStpUnpackPage</name>
    <message>
        <source>Unpacking software </source>
        <translation>ソフトウェアを展開しています </translation>
    </message>
    <message>
        <source>Unpacking software</source>
        <translation>ソフトウェアを展開しています</translation>
    </message>
    <message>
        <source>There was an error unpacking the setup files to %1. Please verify that that path exists and is writable. You can click &apos;Back&apos; to specify a new path and try again.</source>
        <translation>セットアップ ファイルを %1 に展開中にエラーが発生しました。そのパスが存在し、書き込み可能であることを確認してください。[戻る] をクリックすると、新しいパスを指定してやり直すことができます。</translation>
    </message>
</context>
</TS>
