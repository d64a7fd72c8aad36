<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>@default</name>
    <message>
        <source>Ostrel Taviq 5.2 Setup</source>
        <translation>Ostrel Taviq 5.2 安装程序</translation>
    </message>
    <message>
        <source>Ostrel Taviq</source>
        <translation>Ostrel Taviq</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>演示版</translation>
    </message>
    <message>
        <source>I accept the terms of the licence agreement.</source>
        <translation>我接受许可协议中的条款。</translation>
    </message>
    <message>
        <source>I do not accept the terms of the licence agreement.</source>
        <translation>我不接受许可协议中的条款。</translation>
    </message>
    <message>
        <source>Choose the parts of {product} {version} that Setup should install.</source>
        <translation>请选择安装程序要安装的 {product} {version} 组件。</translation>
    </message>
    <message>
        <source>Ostrel Taviq itself is needed by the tools and the documentation.</source>
        <translation>工具和文档需要 Ostrel Taviq 本身。</translation>
    </message>
    <message>
        <source>{product} {version} needs more disk space than this computer has free.</source>
        <translation>{product} {version} 所需的磁盘空间超过了此计算机的可用空间。</translation>
    </message>
    <message>
        <source>Windows Installer runtime update</source>
        <translation>Windows Installer 运行时更新</translation>
    </message>
    <message>
        <source>Brings Windows Installer up to the version that Ostrel Taviq needs.</source>
        <translation>将 Windows Installer 更新到 Ostrel Taviq 所需的版本。</translation>
    </message>
    <message>
        <source>Ostrel Taviq 5.2</source>
        <translation>Ostrel Taviq 5.2</translation>
    </message>
    <message>
        <source>The program and its sample charts.</source>
        <translation>程序及其示例图表。</translation>
    </message>
    <message>
        <source>Taviq Tools</source>
        <translation>Taviq 工具</translation>
    </message>
    <message>
        <source>Command-line tools for chart files.</source>
        <translation>用于图表文件的命令行工具。</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>文档</translation>
    </message>
    <message>
        <source>Ostrel Taviq documentation</source>
        <translation>Ostrel Taviq 文档</translation>
    </message>
    <message>
        <source>The Ostrel Taviq help pages, copied to a folder of your choice.</source>
        <translation>Ostrel Taviq 帮助页面，将复制到您选择的文件夹中。</translation>
    </message>
</context>
</TS>
