<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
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
</TS>
