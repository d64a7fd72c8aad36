<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>@default</name>
    <message>
        <source>Ostrel Taviq 5.2 Setup</source>
        <translation>Ostrel Taviq 5.2 セットアップ</translation>
    </message>
    <message>
        <source>Ostrel Taviq</source>
        <translation>Ostrel Taviq</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>デモ版</translation>
    </message>
    <message>
        <source>I accept the terms of the licence agreement.</source>
        <translation>使用許諾契約の条項に同意します。</translation>
    </message>
    <message>
        <source>I do not accept the terms of the licence agreement.</source>
        <translation>使用許諾契約の条項に同意しません。</translation>
    </message>
    <message>
        <source>Choose the parts of {product} {version} that Setup should install.</source>
        <translation>セットアップでインストールする {product} {version} のコンポーネントを選択してください。</translation>
    </message>
    <message>
        <source>Ostrel Taviq itself is needed by the tools and the documentation.</source>
        <translation>ツールとドキュメントには Ostrel Taviq 本体が必要です。</translation>
    </message>
    <message>
        <source>{product} {version} needs more disk space than this computer has free.</source>
        <translation>{product} {version} には、このコンピューターの空き容量を超えるディスク領域が必要です。</translation>
    </message>
    <message>
        <source>Windows Installer runtime update</source>
        <translation>Windows Installer ランタイムの更新</translation>
    </message>
    <message>
        <source>Brings Windows Installer up to the version that Ostrel Taviq needs.</source>
        <translation>Windows Installer を Ostrel Taviq に必要なバージョンに更新します。</translation>
    </message>
    <message>
        <source>Ostrel Taviq 5.2</source>
        <translation>Ostrel Taviq 5.2</translation>
    </message>
    <message>
        <source>The program and its sample charts.</source>
        <translation>プログラム本体とサンプル チャート。</translation>
    </message>
    <message>
        <source>Taviq Tools</source>
        <translation>Taviq ツール</translation>
    </message>
    <message>
        <source>Command-line tools for chart files.</source>
        <translation>チャート ファイル用のコマンドライン ツール。</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>ドキュメント</translation>
    </message>
    <message>
        <source>Ostrel Taviq documentation</source>
        <translation>Ostrel Taviq ドキュメント</translation>
    </message>
    <message>
        <source>The Ostrel Taviq help pages, copied to a folder of your choice.</source>
        <translation>Ostrel Taviq のヘルプ ページです。任意のフォルダーにコピーされます。</translation>
    </message>
</context>
</TS>
