<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en_US">
<context>
    <name>@default</name>
    <message>
        <source>Ostrel Taviq 5.2 Setup</source>
        <translation>Ostrel Taviq 5.2 安裝程式</translation>
    </message>
    <message>
        <source>Ostrel Taviq</source>
        <translation>Ostrel Taviq</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>示範版</translation>
    </message>
    <message>
        <source>I accept the terms of the licence agreement.</source>
        <translation>我接受授權合約中的條款。</translation>
    </message>
    <message>
        <source>I do not accept the terms of the licence agreement.</source>
        <translation>我不接受授權合約中的條款。</translation>
    </message>
    <message>
        <source>Choose the parts of {product} {version} that Setup should install.</source>
        <translation>請選擇安裝程式要安裝的 {product} {version} 元件。</translation>
    </message>
    <message>
        <source>Ostrel Taviq itself is needed by the tools and the documentation.</source>
        <translation>工具和文件需要 Ostrel Taviq 本身。</translation>
    </message>
    <message>
        <source>{product} {version} needs more disk space than this computer has free.</source>
        <translation>{product} {version} 所需的磁碟空間超過此電腦的可用空間。</translation>
    </message>
    <message>
        <source>Windows Installer runtime update</source>
        <translation>Windows Installer 執行階段更新</translation>
    </message>
    <message>
        <source>Brings Windows Installer up to the version that Ostrel Taviq needs.</source>
        <translation>將 Windows Installer 更新至 Ostrel Taviq 所需的版本。</translation>
    </message>
    <message>
        <source>Ostrel Taviq 5.2</source>
        <translation>Ostrel Taviq 5.2</translation>
    </message>
    <message>
        <source>The program and its sample charts.</source>
        <translation>程式及其範例圖表。</translation>
    </message>
    <message>
        <source>Taviq Tools</source>
        <translation>Taviq 工具</translation>
    </message>
    <message>
        <source>Command-line tools for chart files.</source>
        <translation>用於圖表檔案的命令列工具。</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Ostrel Taviq documentation</source>
        <translation>Ostrel Taviq 文件</translation>
    </message>
    <message>
        <source>The Ostrel Taviq help pages, copied to a folder of your choice.</source>
        <translation>Ostrel Taviq 說明頁面，將複製到您選擇的資料夾中。</translation>
    </message>
</context>
</TS>
