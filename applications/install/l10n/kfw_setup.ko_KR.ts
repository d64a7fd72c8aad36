<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name>QDialog</name>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>TStpAgreementPage</name>
    <message>
        <source>License Agreement</source>
        <translation>사용권 계약</translation>
    </message>
    <message>
        <source>Country or Region: </source>
        <translation>국가 또는 지역: </translation>
    </message>
    <message>
        <source>A condition of SETUP requires You scroll through the Korvale Software License Agreement (&quot;Agreement&quot;), and then select &quot;I ACCEPT&quot; to confirm your acceptance of, and agreement to be legally bound by, all terms of the Agreement.</source>
        <translation>설치를 계속하려면 Korvale 소프트웨어 사용권 계약(이하 &quot;계약&quot;)을 끝까지 스크롤한 다음 &quot;동의합니다&quot;를 선택하여 계약의 모든 조건에 동의하고 이에 법적으로 구속되는 것을 확인해야 합니다.</translation>
    </message>
    <message>
        <source>In order to continue, setup requires that you indicate your agreement to the following terms and conditions</source>
        <translation>계속하려면 다음 사용 조건에 동의해야 합니다</translation>
    </message>
    <message>
        <source>I accept the terms and conditions.</source>
        <translation>사용 조건에 동의합니다.</translation>
    </message>
    <message>
        <source>I reject the terms and conditions.</source>
        <translation>사용 조건에 동의하지 않습니다.</translation>
    </message>
</context>
<context>
    <name>TStpBrowsePage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>{product} {version} {variant} 설치 프로그램</translation>
    </message>
    <message>
        <source>The chosen path contains a double quote and cannot be used.</source>
        <translation>선택한 경로에 큰따옴표가 있어 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Browse file system.</source>
        <translation>파일 시스템을 찾아봅니다.</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>찾아보기(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>변경(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TStpComponentPage</name>
    <message>
        <source>Please choose components for {product} {version} {variant}</source>
        <translation>{product} {version} {variant} 구성 요소 선택</translation>
    </message>
    <message>
        <source>Please choose which components you would like Setup to install</source>
        <translation>설치할 구성 요소를 선택하십시오</translation>
    </message>
    <message>
        <source>Choose components from the list above.</source>
        <translation>위 목록에서 구성 요소를 선택하십시오.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>TStpGetDestinationPage</name>
    <message>
        <source>Select destination for {product} {version} {variant}</source>
        <translation>{product} {version} {variant} 설치 위치 선택</translation>
    </message>
    <message>
        <source>Select the directory where you would like to install the {product} documentation.  You must have permission to write to this directory.</source>
        <translation>{product} 설명서를 설치할 디렉터리를 선택하십시오. 이 디렉터리에 대한 쓰기 권한이 있어야 합니다.</translation>
    </message>
    <message>
        <source>Install the {product} {version} {variant} to:</source>
        <translation>{product} {version} {variant} 설치 위치:</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>변경(&amp;C)</translation>
    </message>
    <message>
        <source>You do not have permission to write to %1</source>
        <translation>%1에 쓸 수 있는 권한이 없습니다</translation>
    </message>
    <message>
        <source>The path is on a filesystem which does not have enough free space to accommodate the documentation. The filesystem has %2 MB free; %3 MB are required.</source>
        <translation>경로가 있는 파일 시스템에 설명서를 저장할 충분한 여유 공간이 없습니다. 파일 시스템의 여유 공간은 %2MB이며 %3MB가 필요합니다.</translation>
    </message>
    <message>
        <source>The directory %1 is not empty.  Select Next if you would like to install to this destination anyway, or Change to choose an alternate destination.</source>
        <translation>%1 디렉터리가 비어 있지 않습니다. 그래도 이 위치에 설치하려면 [다음]을, 다른 위치를 선택하려면 [변경]을 선택하십시오.</translation>
    </message>
</context>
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
    <name>TStpListPage</name>
    <message>
        <source>Installing {product} {version} {variant}</source>
        <translation>{product} {version} {variant} 설치 중</translation>
    </message>
    <message>
        <source>{product} Setup is preparing to install the following software. Please wait...</source>
        <translation>{product} 설치 프로그램에서 다음 소프트웨어의 설치를 준비하고 있습니다. 잠시 기다려 주십시오...</translation>
    </message>
    <message>
        <source>Preparing to install...</source>
        <translation>설치를 준비하는 중...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>설치하는 중...</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>다음 &gt;</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>{product} is up to date.</source>
        <translation>{product}이(가) 최신 상태입니다.</translation>
    </message>
    <message>
        <source>{product} Setup has finished installing the following software.</source>
        <translation>{product} 설치 프로그램에서 다음 소프트웨어의 설치를 완료했습니다.</translation>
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
        <translation># 이 파일에는 {product} {version} {variant}의 디스크 파일 사용량 통계가 들어 있습니다.
# 이 파일을 생성하기 위해 탑재된 모든 파일 시스템의
# 사용 가능한 공간을 추적했습니다. 소프트웨어를 시스템 드라이브 또는
# 임시 파일이 저장되는 파일 시스템에 설치한 경우 결과가 
# 이 소프트웨어를 설치하는 데 필요한 공간을 정확하게 반영하지 않을 수 있습니다.
#
# 아래 출력의 각 열은 다음과 같습니다.
# 1) 파일 시스템 경로
# 2) 첫 번째 샘플 시간
# 3) 첫 번째 샘플 값
# 4) 마지막 샘플 시간
# 5) 마지막 샘플 값
# 6) 가장 낮은 샘플 값 
# 7) 샘플 수 
#---------------------------------------</translation>
    </message>
    <message>
        <source>{product} Setup could not install all of the following software.</source>
        <translation>{product} 설치 프로그램에서 다음 소프트웨어를 모두 설치하지 못했습니다.</translation>
    </message>
    <message>
        <source>%1 could not be installed.</source>
        <translation>%1을(를) 설치하지 못했습니다.</translation>
    </message>
    <message>
        <source>%1 could not be installed: %2</source>
        <translation>%1을(를) 설치하지 못했습니다: %2</translation>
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
<context>
    <name>TStpRebootPage</name>
    <message>
        <source>Reboot Required </source>
        <translation>다시 시작 필요 </translation>
    </message>
    <message>
        <source>{product} setup needs to reboot the system to complete installation.</source>
        <translation>{product} 설치를 완료하려면 시스템을 다시 시작해야 합니다.</translation>
    </message>
    <message>
        <source>One of the setup components of {product} {version} needs to have the system rebooted in order to complete installation. Please reboot your computer then run setup again.</source>
        <translation>{product} {version}의 설치 구성 요소 중 하나에서 설치를 완료하려면 시스템을 다시 시작해야 합니다. 컴퓨터를 다시 시작한 후 설치 프로그램을 다시 실행하십시오.</translation>
    </message>
    <message>
        <source>Shutdown and re-start the system now.</source>
        <translation>지금 시스템을 종료하고 다시 시작합니다.</translation>
    </message>
</context>
<context>
    <name>TStpRequirementsPage</name>
    <message>
        <source>System Requirements for {product} {version} {variant}</source>
        <translation>{product} {version} {variant} 시스템 요구 사항</translation>
    </message>
    <message>
        <source>%1 bytes free</source>
        <translation>%1바이트 사용 가능</translation>
    </message>
    <message>
        <source>%1 kilobytes free</source>
        <translation>%1KB 사용 가능</translation>
    </message>
    <message>
        <source>%1 megabytes free</source>
        <translation>%1MB 사용 가능</translation>
    </message>
    <message>
        <source>%1 gigabytes free</source>
        <translation>%1GB 사용 가능</translation>
    </message>
    <message>
        <source>%1 terabytes free</source>
        <translation>%1TB 사용 가능</translation>
    </message>
    <message>
        <source>%1 byte free</source>
        <translation>%1바이트 사용 가능</translation>
    </message>
    <message>
        <source>%1 kilobyte free</source>
        <translation>%1KB 사용 가능</translation>
    </message>
    <message>
        <source>%1 megabyte free</source>
        <translation>%1MB 사용 가능</translation>
    </message>
    <message>
        <source>%1 gigabyte free</source>
        <translation>%1GB 사용 가능</translation>
    </message>
    <message>
        <source>%1 terabyte free</source>
        <translation>%1TB 사용 가능</translation>
    </message>
    <message>
        <source>System &amp; Temporary (%1)</source>
        <translation>시스템 및 임시 파일(%1)</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>시스템(%1)</translation>
    </message>
    <message>
        <source>Temporary (%1)</source>
        <translation>임시 파일(%1)</translation>
    </message>
    <message>
        <source>
{install_peak} of disk space are required for installation of the software and there are no volumes on this system  that have enough free space available. </source>
        <translation>
소프트웨어를 설치하려면 {install_peak}의 디스크 공간이 필요하지만 이 시스템에는 사용 가능한 공간이 충분한 볼륨이 없습니다. </translation>
    </message>
    <message>
        <source>
{system_peak} of disk space are required on the system volume ( {system_volume_path} ) </source>
        <translation>
시스템 볼륨( {system_volume_path} )에 {system_peak}의 디스크 공간이 필요합니다. </translation>
    </message>
    <message>
        <source>
{temp_peak} of disk space are required on the temporary volume ( {temp_volume_path} ) </source>
        <translation>
임시 볼륨( {temp_volume_path} )에 {temp_peak}의 디스크 공간이 필요합니다. </translation>
    </message>
    <message>
        <source>

If you free space now, this page will be updated to show the results. Note that due to rounding errors and other factors the installation system may require more disk space than requested here. You can continue the installation without addressing these requirements but the installation may fail as a result.</source>
        <translation>

지금 공간을 확보하면 이 페이지가 업데이트되어 결과가 표시됩니다. 반올림 오차 및 기타 요인으로 인해 설치 시스템에 여기에 표시된 것보다 많은 디스크 공간이 필요할 수 있습니다. 이러한 요구 사항을 충족하지 않고 설치를 계속할 수 있지만 이 경우 설치가 실패할 수 있습니다.</translation>
    </message>
    <message>
        <source>{product} {version} {variant} cannot be installed at this time because the following resources on this computer are not sufficient:</source>
        <translation>이 컴퓨터의 다음 리소스가 부족하여 지금은 {product} {version} {variant}을(를) 설치할 수 없습니다:</translation>
    </message>
    <message>
        <source>The system meets the requirements for installing {product} {version} {variant}.</source>
        <translation>이 시스템은 {product} {version} {variant} 설치 요구 사항을 충족합니다.</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsHandler</name>
    <message>
        <source>the documentation to copy was not found</source>
        <translation>복사할 설명서를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>no destination directory was chosen</source>
        <translation>대상 디렉터리를 선택하지 않았습니다</translation>
    </message>
    <message>
        <source>the destination %1 lies inside the documentation %2</source>
        <translation>대상 %1이(가) 설명서 %2 안에 있습니다</translation>
    </message>
    <message>
        <source>Copy failed: %1</source>
        <translation>복사하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1은(는) 일반 파일이 아닙니다</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>aborted

You may want to remove any files copied to %1.</source>
        <translation>중단됨

필요하면 %1에 복사된 파일을 제거하십시오.</translation>
    </message>
</context>
<context>
    <name>TStpTaviqDocsIntroPage</name>
    <message>
        <source>{product} {version} {variant} Installer</source>
        <translation>{product} {version} {variant} 설치 프로그램</translation>
    </message>
    <message>
        <source>Welcome to the {product} installer.&lt;p&gt;This utility will guide you through the process of installing your documentation. If you choose to not install the documentation, you can read it directly off the CD, or access it from our website at:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;For further details on these choices, please refer to the installation guide provided as a PDF on the TaviqTools CD.&lt;p&gt;Click Next to install the {product}.</source>
        <translation>{product} 설치 프로그램을 시작합니다.&lt;p&gt;이 유틸리티는 설명서 설치 과정을 안내합니다. 설명서를 설치하지 않으려면 CD에서 직접 읽거나 다음 웹 사이트에서 볼 수 있습니다.&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;이러한 선택 사항에 대한 자세한 내용은 TaviqTools CD에 PDF로 제공되는 설치 안내서를 참조하십시오.&lt;p&gt;{product}을(를) 설치하려면 [다음]을 클릭하십시오.</translation>
    </message>
</context>
<context>
    <name>TStpTmpPathPage</name>
    <message>
        <source>The path you have entered is incomplete or cannot be created.</source>
        <translation>입력한 경로가 불완전하거나 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>Please Choose a Directory to extract {product} {version}</source>
        <translation>{product} {version}의 압축을 풀 디렉터리를 선택하십시오</translation>
    </message>
    <message>
        <source>The path you have entered is writable and contains enough space to install {product}.</source>
        <translation>입력한 경로는 쓰기가 가능하며 {product}을(를) 설치할 충분한 공간이 있습니다.</translation>
    </message>
    <message>
        <source>The path you have entered is on a filesystem which does not have enough free space for setup to unpack the files required to install {product}. The filesystem has %1 free kilobytes but %2 are required.</source>
        <translation>입력한 경로가 있는 파일 시스템에 설치 프로그램이 {product} 설치에 필요한 파일의 압축을 풀 수 있을 만큼 충분한 여유 공간이 없습니다. 파일 시스템의 여유 공간은 %1KB이지만 %2KB가 필요합니다.</translation>
    </message>
    <message>
        <source>Setup needs to extract some files to begin installing software. Please choose a directory in which Setup can store these files:</source>
        <translation>소프트웨어 설치를 시작하려면 설치 프로그램에서 일부 파일의 압축을 풀어야 합니다. 설치 프로그램에서 이 파일을 저장할 디렉터리를 선택하십시오:</translation>
    </message>
    <message>
        <source>Extract to:</source>
        <translation>압축을 풀 위치:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>찾아보기...</translation>
    </message>
    <message>
        <source>Leave files on disk after Setup has finished.</source>
        <translation>설치가 끝난 후에도 디스크에 파일을 남겨 둡니다.</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>제품 정보</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>디렉터리 선택</translation>
    </message>
    <message>
        <source>get temporary directory</source>
        <translation>임시 디렉터리 가져오기</translation>
    </message>
</context>
<context>
    <name>TStpUnpackPage</name>
    <message>
        <source>Unpacking software </source>
        <translation>소프트웨어 압축을 푸는 중 </translation>
    </message>
    <message>
        <source>Unpacking software</source>
        <translation>소프트웨어 압축을 푸는 중</translation>
    </message>
    <message>
        <source>There was an error unpacking the setup files to %1. Please verify that that path exists and is writable. You can click &apos;Back&apos; to specify a new path and try again.</source>
        <translation>설치 파일의 압축을 %1에 푸는 동안 오류가 발생했습니다. 해당 경로가 있고 쓰기가 가능한지 확인하십시오. &apos;뒤로&apos;를 클릭하여 새 경로를 지정한 후 다시 시도할 수 있습니다.</translation>
    </message>
</context>
</TS>
