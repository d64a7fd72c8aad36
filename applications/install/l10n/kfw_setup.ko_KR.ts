<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name>TStpHandler</name>
    <message>
        <source>The specified installer could not be found.</source>
        <translation>지정한 설치 프로그램을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>You have chosen to terminate the installation of {display_name}.</source>
        <translation>{display_name} 설치를 중단하도록 선택했습니다.</translation>
    </message>
    <message>
        <source>Another version of this product is already installed. Installation of this version cannot continue. To configure or remove the existing version of this product, use Add/Remove Programs in Control Panel.</source>
        <translation>이 제품의 다른 버전이 이미 설치되어 있습니다. 이 버전의 설치를 계속할 수 없습니다. 기존 버전을 구성하거나 제거하려면 제어판의 [프로그램 추가/제거]를 사용하십시오.</translation>
    </message>
    <message>
        <source>Windows installer could not find an installed product to patch.</source>
        <translation>Windows Installer에서 패치를 적용할 설치된 제품을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>A restart is required to complete the install.</source>
        <translation>설치를 완료하려면 다시 시작해야 합니다.</translation>
    </message>
</context>
<context>
    <name>TStpInstExeHandler</name>
    <message>
        <source>Could not locate instexe executable (%1).</source>
        <translation>instexe 실행 파일을 찾을 수 없습니다(%1).</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>선택한 경로(%1)에 큰따옴표가 있어 설치 프로그램에 전달할 수 없습니다.</translation>
    </message>
    <message>
        <source>Could not launch executable (%1).</source>
        <translation>실행 파일을 시작할 수 없습니다(%1).</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>설치 프로그램 %1이(가) 정상적으로 종료되지 않았습니다(신호 %2).</translation>
    </message>
</context>
<context>
    <name>TStpInstMsiHandler</name>
    <message>
        <source>Could not locate instmsi executable (%1)</source>
        <translation>instmsi 실행 파일을 찾을 수 없습니다(%1)</translation>
    </message>
    <message>
        <source>The chosen path (%1) contains a double quote and cannot be passed to the installer.</source>
        <translation>선택한 경로(%1)에 큰따옴표가 있어 설치 프로그램에 전달할 수 없습니다.</translation>
    </message>
    <message>
        <source>Could not launch Microsoft Installer Runtime installation (%1).</source>
        <translation>Microsoft Installer 런타임 설치를 시작할 수 없습니다(%1).</translation>
    </message>
    <message>
        <source>The installer %1 did not end normally (signal %2).</source>
        <translation>설치 프로그램 %1이(가) 정상적으로 종료되지 않았습니다(신호 %2).</translation>
    </message>
    <message>
        <source> Could not reload Microsoft Installer after updating it. Please reboot and try the installation again.</source>
        <translation> 업데이트 후 Microsoft Installer를 다시 로드할 수 없습니다. 컴퓨터를 다시 시작한 후 설치를 다시 시도하십시오.</translation>
    </message>
</context>
<context>
    <name>TStpInstallAction</name>
    <message>
        <source>Install Software</source>
        <translation>소프트웨어 설치</translation>
    </message>
    <message>
        <source>Welcome to {product} {version} {variant} Setup</source>
        <translation>{product} {version} {variant} 설치를 시작합니다</translation>
    </message>
</context>
<context>
    <name>TStpMsiHandler</name>
    <message>
        <source>{display_name} could not be installed because an older version of it is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>이전 버전이 이미 설치되어 있어 {display_name}을(를) 설치할 수 없습니다. 제어판의 [프로그램 추가/제거]를 사용하여 기존 설치를 제거한 후 설치 프로그램을 다시 실행하십시오.</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a package with the same version number is already installed. Please remove the existing installation using Add/Remove Programs in the Control Panel and run setup again.</source>
        <translation>버전 번호가 같은 패키지가 이미 설치되어 있어 {display_name}을(를) 설치할 수 없습니다. 제어판의 [프로그램 추가/제거]를 사용하여 기존 설치를 제거한 후 설치 프로그램을 다시 실행하십시오.</translation>
    </message>
    <message>
        <source>{display_name} could not be installed because a newer version of it is already installed.</source>
        <translation>최신 버전이 이미 설치되어 있어 {display_name}을(를) 설치할 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 could not be installed: &quot;%2&quot; is not a kind of installation (install or patch).</source>
        <translation>%1을(를) 설치할 수 없습니다. &quot;%2&quot;은(는) 설치 종류(install 또는 patch)가 아닙니다.</translation>
    </message>
</context>
</TS>
