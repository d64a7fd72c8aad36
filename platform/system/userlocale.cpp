#include "userlocale.h"

#include "lasterror.h"
#include "winstring_p.h"

#include <QLocale>

namespace {

struct SLocaleId {
    const char* name;
    LCID lcid;
};

const SLocaleId localeIds[] = {
    {"ar-SA", 1025}, {"bg-BG", 1026}, {"ca-ES", 1027}, {"zh-TW", 1028}, {"cs-CZ", 1029},
    {"da-DK", 1030}, {"de-DE", 1031}, {"el-GR", 1032}, {"en-US", 1033}, {"fi-FI", 1035},
    {"fr-FR", 1036}, {"he-IL", 1037}, {"hu-HU", 1038}, {"is-IS", 1039}, {"it-IT", 1040},
    {"ja-JP", 1041}, {"ko-KR", 1042}, {"nl-NL", 1043}, {"nb-NO", 1044}, {"pl-PL", 1045},
    {"pt-BR", 1046}, {"ro-RO", 1048}, {"ru-RU", 1049}, {"hr-HR", 1050}, {"sk-SK", 1051},
    {"sq-AL", 1052}, {"sv-SE", 1053}, {"th-TH", 1054}, {"tr-TR", 1055}, {"ur-PK", 1056},
    {"id-ID", 1057}, {"uk-UA", 1058}, {"be-BY", 1059}, {"sl-SI", 1060}, {"et-EE", 1061},
    {"lv-LV", 1062}, {"lt-LT", 1063}, {"fa-IR", 1065}, {"vi-VN", 1066}, {"hy-AM", 1067},
    {"eu-ES", 1069}, {"mk-MK", 1071}, {"af-ZA", 1078}, {"ka-GE", 1079}, {"hi-IN", 1081},
    {"ms-MY", 1086}, {"kk-KZ", 1087}, {"sw-KE", 1089}, {"bn-IN", 1093}, {"ta-IN", 1097},
    {"te-IN", 1098}, {"mr-IN", 1102}, {"gl-ES", 1110}, {"fil-PH", 1124},
    {"zh-CN", 2052}, {"de-CH", 2055}, {"en-GB", 2057}, {"es-MX", 2058}, {"fr-BE", 2060},
    {"it-CH", 2064}, {"nl-BE", 2067}, {"nn-NO", 2068}, {"pt-PT", 2070}, {"sv-FI", 2077},
    {"zh-HK", 3076}, {"de-AT", 3079}, {"en-AU", 3081}, {"es-ES", 3082}, {"fr-CA", 3084},
    {"zh-SG", 4100}, {"de-LU", 4103}, {"en-CA", 4105}, {"fr-CH", 4108},
    {"zh-MO", 5124}, {"de-LI", 5127}, {"en-NZ", 5129}, {"fr-LU", 5132},
    {"en-IE", 6153}, {"en-ZA", 7177}, {"es-CO", 9226}, {"es-AR", 11274},
    {"es-CL", 13322}, {"en-PH", 13321}, {"en-IN", 16393}, {"en-MY", 17417}, {"en-SG", 18441},
    {"es-US", 21514},
};

LCID lookupLcid(const QString& name)
{
    for (const SLocaleId& entry : localeIds)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.lcid;
    return 0;
}

} // namespace

LCID LocaleNameToLCID(LPCWSTR name, DWORD)
{
    const LCID lcid = name ? lookupLcid(QString::fromUtf16(name)) : 0;
    if (lcid == 0)
        SetLastError(ERROR_INVALID_PARAMETER);
    return lcid;
}

LCID GetUserDefaultLCID()
{
    bool isNumber = false;
    const uint overridden = qEnvironmentVariable("QELT_LCID").toUInt(&isNumber);
    if (isNumber && overridden != 0)
        return overridden;
    const LCID lcid = lookupLcid(QLocale::system().name().replace('_', '-'));
    return lcid ? lcid : LOCALE_CUSTOM_UNSPECIFIED;
}

LANGID GetUserDefaultLangID()
{
    return LANGIDFROMLCID(GetUserDefaultLCID());
}
