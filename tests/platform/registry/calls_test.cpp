// Call sequences against the registry with the answers and buffer sizes
// Windows gives. Each step names the handle it works on: a slot filled by an
// earlier Open or Create, a predefined root, or the zero handle.
#include "qelttestenvironment.h"
#include "winreg.h"

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kHKLM = -1;
constexpr int kHKCU = -2;
constexpr int kZero = -3;
constexpr int kSlots = 8;

constexpr DWORD kAny = 0xFFFFFFFFu;            // an answer that is not checked
constexpr DWORD kNullBuffer = 0xFFFFFFFEu;     // Query with a NULL data buffer
constexpr DWORD kNullSize = 0xFFFFFFFDu;       // Query with a buffer but no size
constexpr REGSAM kAll = KEY_ALL_ACCESS;

enum class Call { Open, Create, Close, SetString, SetDword, Query, EnumValue, EnumKey, Info, DeleteKey, DeleteValue };

struct Step {
    Call call = Call::Open;
    int on = kZero;                        // slot or root the call works on
    std::optional<std::u16string> name;    // subkey path or value name; nothing for NULL
    REGSAM access = 0;                     // Open, Create
    int slot = 0;                          // where Open and Create keep the new handle
    std::u16string text;                   // SetString value
    DWORD number = 0;                      // SetDword value, enumeration index
    DWORD buffer = 0;                      // buffer size: bytes for Query, characters for Enum*
    LONG code = ERROR_SUCCESS;
    DWORD size = kAny;                     // size or length answered
    std::optional<std::u16string> answer;  // string data or name answered
    DWORD disposition = kAny;
    std::vector<DWORD> counts;             // Info: subkeys, longest subkey, values, longest value name, longest data
};

std::optional<std::u16string> optionalName(const char16_t* name)
{
    return name ? std::optional<std::u16string>(name) : std::nullopt;
}

Step open(int slot, int on, const char16_t* path, REGSAM access, LONG code)
{
    Step step;
    step.call = Call::Open;
    step.slot = slot, step.on = on, step.name = optionalName(path), step.access = access, step.code = code;
    return step;
}

Step create(int slot, int on, const char16_t* path, REGSAM access, LONG code, DWORD disposition = kAny)
{
    Step step = open(slot, on, path, access, code);
    step.call = Call::Create;
    step.disposition = disposition;
    return step;
}

Step close(int on, LONG code)
{
    Step step;
    step.call = Call::Close;
    step.on = on, step.code = code;
    return step;
}

Step setString(int on, const char16_t* name, const char16_t* value, LONG code)
{
    Step step;
    step.call = Call::SetString;
    step.on = on, step.name = optionalName(name), step.text = value, step.code = code;
    return step;
}

Step setDword(int on, const char16_t* name, DWORD value, LONG code)
{
    Step step;
    step.call = Call::SetDword;
    step.on = on, step.name = optionalName(name), step.number = value, step.code = code;
    return step;
}

Step query(int on, const char16_t* name, DWORD bufferBytes, LONG code, DWORD size = kAny,
           std::optional<std::u16string> text = std::nullopt)
{
    Step step;
    step.call = Call::Query;
    step.on = on, step.name = optionalName(name), step.buffer = bufferBytes, step.code = code, step.size = size;
    step.answer = text;
    return step;
}

Step enumValue(int on, DWORD index, DWORD nameChars, LONG code, DWORD length = kAny,
               std::optional<std::u16string> name = std::nullopt)
{
    Step step;
    step.call = Call::EnumValue;
    step.on = on, step.number = index, step.buffer = nameChars, step.code = code, step.size = length;
    step.answer = name;
    return step;
}

Step enumKey(int on, DWORD index, DWORD nameChars, LONG code, DWORD length = kAny,
             std::optional<std::u16string> name = std::nullopt)
{
    Step step = enumValue(on, index, nameChars, code, length, name);
    step.call = Call::EnumKey;
    return step;
}

Step info(int on, LONG code, std::vector<DWORD> counts = {})
{
    Step step;
    step.call = Call::Info;
    step.on = on, step.code = code, step.counts = counts;
    return step;
}

Step deleteKey(int on, const char16_t* path, LONG code)
{
    Step step;
    step.call = Call::DeleteKey;
    step.on = on, step.name = optionalName(path), step.code = code;
    return step;
}

Step deleteValue(int on, const char16_t* name, LONG code)
{
    Step step;
    step.call = Call::DeleteValue;
    step.on = on, step.name = optionalName(name), step.code = code;
    return step;
}

struct Sequence {
    const char* name;
    std::vector<const char*> environment;  // "NAME=value" set before the first step
    std::vector<Step> steps;
};

void PrintTo(const Sequence& sequence, std::ostream* out)
{
    *out << sequence.name;
}

std::u16string stringData(const std::vector<BYTE>& data, DWORD size)
{
    std::u16string text(reinterpret_cast<const char16_t*>(data.data()), size / 2);
    if (!text.empty() && text.back() == 0)
        text.pop_back();
    return text;
}

const std::vector<Sequence> sequences = {
    {"CreateMakesEveryLevelAndReportsTheDisposition", {}, {
        create(0, kHKCU, u"Software\\Qelt\\A\\B", kAll, 0, REG_CREATED_NEW_KEY),
        create(1, kHKCU, u"software\\QELT\\a\\b", kAll, 0, REG_OPENED_EXISTING_KEY),
        open(2, kHKCU, u"Software\\Qelt\\A", KEY_READ, 0),
        enumKey(2, 0, 16, 0, 1, u"B"),
        open(3, 2, u"b", KEY_READ, 0),
        open(4, 2, u"", KEY_READ, 0),
        enumKey(4, 0, 16, 0, 1, u"B"),
        open(4, 2, nullptr, KEY_READ, 0),
        open(5, kHKCU, u"Software\\Qelt\\Missing", KEY_READ, ERROR_FILE_NOT_FOUND),
        create(5, kHKCU, nullptr, kAll, ERROR_INVALID_PARAMETER),
        create(5, 0, u"", kAll, 0, REG_OPENED_EXISTING_KEY),
    }},
    {"PathsSkipEmptyLevelsButNotALeadingBackslash", {}, {
        create(0, kHKCU, u"Software\\Qelt\\Trail\\", kAll, 0, REG_CREATED_NEW_KEY),
        open(1, kHKCU, u"Software\\Qelt\\Trail", KEY_READ, 0),
        open(1, kHKCU, u"Software\\Qelt\\Trail\\", KEY_READ, 0),
        open(1, kHKCU, u"Software\\\\Qelt\\Trail\\\\", KEY_READ, 0),
        open(2, kHKCU, u"\\Software\\Qelt", KEY_READ, ERROR_BAD_PATHNAME),
        create(2, kHKCU, u"\\Software\\New", kAll, ERROR_BAD_PATHNAME),
        open(2, kHKCU, u"Software\\New", KEY_READ, ERROR_FILE_NOT_FOUND),
        create(2, kHKCU, u"Software\\\\New", kAll, 0, REG_CREATED_NEW_KEY),
        open(3, kHKCU, u"Software\\New", KEY_READ, 0),
        open(3, 0, u"\\\\", KEY_READ, ERROR_BAD_PATHNAME),
        deleteKey(kHKCU, u"Software\\\\New", 0),
        open(3, kHKCU, u"Software\\New", KEY_READ, ERROR_FILE_NOT_FOUND),
    }},
    {"ValueNamesFoldCaseAndKeepIt", {}, {
        create(0, kHKCU, u"Software\\Qelt", kAll, 0),
        setString(0, u"InstallPath", u"C:\\x", 0),
        query(0, u"INSTALLPATH", 64, 0, 10, u"C:\\x"),
        setString(0, u"installpath", u"D:", 0),
        enumValue(0, 0, 32, 0, 11, u"InstallPath"),
        enumValue(0, 1, 32, ERROR_NO_MORE_ITEMS),
        query(0, u"InstallPath", 64, 0, 6, u"D:"),
        deleteValue(0, u"INSTALLPATH", 0),
        query(0, u"InstallPath", 64, ERROR_FILE_NOT_FOUND),
        deleteValue(0, u"InstallPath", ERROR_FILE_NOT_FOUND),
        setDword(0, u"stra\u00dfe", 1, 0),
        query(0, u"STRA\u00dfE", 4, 0, 4),
        query(0, u"STRASSE", 4, ERROR_FILE_NOT_FOUND),
        setDword(0, u"a\\b", 2, 0),
        enumValue(0, 1, 8, 0, 3, u"a\\b"),
    }},
    {"DefaultValueIsTheEmptyName", {}, {
        create(0, kHKCU, u"Software\\Qelt", kAll, 0),
        query(0, u"", 64, ERROR_FILE_NOT_FOUND),
        query(0, nullptr, 64, ERROR_FILE_NOT_FOUND),
        setString(0, nullptr, u"default", 0),
        query(0, u"", 64, 0, 16, u"default"),
        enumValue(0, 0, 4, 0, 0, u""),
        enumValue(0, 0, 0, ERROR_MORE_DATA),
        info(0, 0, {0, 0, 1, 0, 16}),
        deleteValue(0, u"", 0),
        query(0, nullptr, kNullBuffer, ERROR_FILE_NOT_FOUND),
    }},
    {"QueryBuffersAnswerTheSizeNeeded", {}, {
        create(0, kHKCU, u"Software\\Qelt", kAll, 0),
        setString(0, u"Text", u"abc", 0),
        query(0, u"Text", kNullBuffer, 0, 8),
        query(0, u"Text", 6, ERROR_MORE_DATA, 8),
        query(0, u"Text", 0, ERROR_MORE_DATA, 8),
        query(0, u"Text", 8, 0, 8, u"abc"),
        query(0, u"Text", 100, 0, 8, u"abc"),
        query(0, u"Text", kNullSize, ERROR_INVALID_PARAMETER),
        setDword(0, u"Number", 7, 0),
        query(0, u"Number", 4, 0, 4),
        query(0, u"Number", 3, ERROR_MORE_DATA, 4),
        query(0, u"Missing", kNullBuffer, ERROR_FILE_NOT_FOUND),
        setString(0, u"Empty", u"", 0),
        query(0, u"Empty", 2, 0, 2, u""),
    }},
    {"EnumerationCountsCharactersWithoutTerminator", {}, {
        create(0, kHKCU, u"Software\\Qelt", kAll, 0),
        setDword(0, u"Beta", 1, 0),
        setDword(0, u"alpha", 2, 0),
        enumValue(0, 0, 5, 0, 4, u"Beta"),
        enumValue(0, 0, 4, ERROR_MORE_DATA),
        enumValue(0, 1, 6, 0, 5, u"alpha"),
        enumValue(0, 2, 6, ERROR_NO_MORE_ITEMS),
        create(1, 0, u"delta", kAll, 0),
        create(1, 0, u"Charlie", kAll, 0),
        create(1, 0, u"bravo", kAll, 0),
        create(1, 0, u"Alpha", kAll, 0),
        enumKey(0, 0, 8, 0, 5, u"Alpha"),
        enumKey(0, 1, 8, 0, 5, u"bravo"),
        enumKey(0, 2, 8, 0, 7, u"Charlie"),
        enumKey(0, 2, 7, ERROR_MORE_DATA),
        enumKey(0, 3, 8, 0, 5, u"delta"),
        enumKey(0, 4, 8, ERROR_NO_MORE_ITEMS),
        info(0, 0, {4, 7, 2, 5, 4}),
        setString(0, u"LongestName", u"0123456789", 0),
        info(0, 0, {4, 7, 3, 11, 22}),
    }},
    {"DeletedKeyHandleAnswers1018", {}, {
        create(0, kHKCU, u"Software\\Qelt\\Gone", kAll, 0),
        setDword(0, u"x", 1, 0),
        deleteKey(kHKCU, u"Software\\Qelt\\Gone", 0),
        query(0, u"x", 4, ERROR_KEY_DELETED),
        setDword(0, u"x", 1, ERROR_KEY_DELETED),
        open(1, 0, u"", KEY_READ, ERROR_KEY_DELETED),
        info(0, ERROR_KEY_DELETED),
        enumValue(0, 0, 8, ERROR_KEY_DELETED),
        create(1, kHKCU, u"Software\\Qelt\\Gone", kAll, 0, REG_CREATED_NEW_KEY),
        query(0, u"x", 4, ERROR_KEY_DELETED),
        query(1, u"x", 4, ERROR_FILE_NOT_FOUND),
        close(0, 0),
        close(0, ERROR_INVALID_HANDLE),
    }},
    {"ClosedAndZeroHandlesAnswer6", {}, {
        query(kZero, u"x", 4, ERROR_INVALID_HANDLE),
        close(kZero, ERROR_INVALID_HANDLE),
        open(1, kZero, u"Software", KEY_READ, ERROR_INVALID_HANDLE),
        create(0, kHKCU, u"Software\\Qelt", kAll, 0),
        close(0, 0),
        query(0, u"x", 4, ERROR_INVALID_HANDLE),
        setDword(0, u"x", 1, ERROR_INVALID_HANDLE),
        open(1, 0, u"", KEY_READ, ERROR_INVALID_HANDLE),
        enumKey(0, 0, 8, ERROR_INVALID_HANDLE),
        info(0, ERROR_INVALID_HANDLE),
        deleteKey(0, u"", ERROR_INVALID_HANDLE),
        close(0, ERROR_INVALID_HANDLE),
    }},
    {"RootsCannotBeClosedOrDeleted", {}, {
        close(kHKCU, 0),
        open(0, kHKCU, u"Software", KEY_READ, 0),
        deleteKey(kHKCU, u"", ERROR_ACCESS_DENIED),
        open(1, kHKCU, u"", kAll, 0),
        deleteKey(1, u"", ERROR_ACCESS_DENIED),
        close(1, 0),
        open(1, kHKCU, u"Software", KEY_READ, 0),
    }},
    {"DeleteKeyRefusesSubkeysAndMissingKeys", {}, {
        create(0, kHKCU, u"Software\\Qelt\\Parent\\Child", kAll, 0),
        deleteKey(kHKCU, u"Software\\Qelt\\Parent", ERROR_ACCESS_DENIED),
        deleteKey(kHKCU, u"Software\\Qelt\\Parent\\Missing", ERROR_FILE_NOT_FOUND),
        deleteKey(kHKCU, nullptr, ERROR_INVALID_PARAMETER),
        deleteKey(kHKCU, u"Software\\Qelt\\parent\\CHILD", 0),
        deleteKey(kHKCU, u"Software\\Qelt\\Parent", 0),
        open(1, kHKCU, u"Software\\Qelt\\Parent", KEY_READ, ERROR_FILE_NOT_FOUND),
        create(2, kHKCU, u"Software\\Qelt\\Self", kAll, 0),
        deleteKey(2, u"", 0),
        open(1, kHKCU, u"Software\\Qelt\\Self", KEY_READ, ERROR_FILE_NOT_FOUND),
    }},
    {"RightsStayWithTheHandle", {}, {
        create(0, kHKCU, u"Software\\Qelt", kAll, 0),
        setDword(0, u"x", 1, 0),
        open(1, kHKCU, u"Software\\Qelt", KEY_READ, 0),
        query(1, u"x", 4, 0, 4),
        setDword(1, u"x", 2, ERROR_ACCESS_DENIED),
        deleteValue(1, u"x", ERROR_ACCESS_DENIED),
        open(2, kHKCU, u"Software\\Qelt", KEY_QUERY_VALUE, 0),
        enumKey(2, 0, 8, ERROR_ACCESS_DENIED),
        open(3, kHKCU, u"Software\\Qelt", KEY_SET_VALUE, 0),
        query(3, u"x", 4, ERROR_ACCESS_DENIED),
        info(3, ERROR_ACCESS_DENIED),
        setDword(3, u"x", 3, 0),
        // Creating a subkey is checked against the key, not the handle, as on Windows.
        create(4, 1, u"Sub", kAll, 0, REG_CREATED_NEW_KEY),
        setDword(4, u"y", 1, 0),
    }},
    {"Wow64RedirectsSoftwareOfTheLocalMachine", {"QELT_WOW64=1"}, {
        create(0, kHKLM, u"SOFTWARE\\Vendor", kAll, 0, REG_CREATED_NEW_KEY),
        open(1, kHKLM, u"SOFTWARE\\WOW6432Node\\Vendor", KEY_READ | KEY_WOW64_64KEY, 0),
        open(1, kHKLM, u"SOFTWARE\\Vendor", KEY_READ | KEY_WOW64_64KEY, ERROR_FILE_NOT_FOUND),
        open(1, kHKLM, u"software\\vendor", KEY_READ, 0),
        open(1, kHKLM, u"SOFTWARE\\Vendor", KEY_READ | KEY_WOW64_32KEY, 0),
        open(1, kHKLM, u"SOFTWARE\\WOW6432Node\\Vendor", KEY_READ, 0),
        create(2, kHKLM, u"SOFTWARE\\Native", kAll | KEY_WOW64_64KEY, 0, REG_CREATED_NEW_KEY),
        open(3, kHKLM, u"SOFTWARE\\Native", KEY_READ, ERROR_FILE_NOT_FOUND),
        // Handles opened relative to a handle keep its view.
        open(3, kHKLM, u"", KEY_READ | KEY_WOW64_64KEY, 0),
        open(4, 3, u"SOFTWARE\\Native", KEY_READ, 0),
        open(4, 3, u"SOFTWARE\\Vendor", KEY_READ, ERROR_FILE_NOT_FOUND),
        open(5, kHKLM, u"", KEY_READ, 0),
        open(6, 5, u"SOFTWARE\\Vendor", KEY_READ, 0),
        open(6, kHKLM, u"SOFTWARE", KEY_READ, 0),
        // Beside the key of a new store's installer location.
        enumKey(6, 0, 16, 0, 9, u"Microsoft"),
        enumKey(6, 1, 16, 0, 6, u"Vendor"),
        enumKey(6, 2, 16, ERROR_NO_MORE_ITEMS),
        deleteKey(kHKLM, u"SOFTWARE\\Vendor", 0),
        open(1, kHKLM, u"SOFTWARE\\WOW6432Node\\Vendor", KEY_READ | KEY_WOW64_64KEY, ERROR_FILE_NOT_FOUND),
        open(1, kHKLM, u"SOFTWARE", KEY_READ | KEY_WOW64_RES, ERROR_INVALID_PARAMETER),
        create(1, kHKCU, u"Software\\Qelt", kAll, 0, REG_CREATED_NEW_KEY),
        open(1, kHKCU, u"Software\\Qelt", KEY_READ | KEY_WOW64_64KEY, 0),
    }},
    {"WithoutWow64ThereIsOneView", {"QELT_WOW64=0"}, {
        create(0, kHKLM, u"SOFTWARE\\Vendor", kAll, 0, REG_CREATED_NEW_KEY),
        open(1, kHKLM, u"SOFTWARE\\Vendor", KEY_READ | KEY_WOW64_64KEY, 0),
        open(1, kHKLM, u"SOFTWARE\\Vendor", KEY_READ | KEY_WOW64_32KEY, 0),
        open(1, kHKLM, u"SOFTWARE\\WOW6432Node\\Vendor", KEY_READ, ERROR_FILE_NOT_FOUND),
    }},
    {"ReadOnlyHiveRefusesWriteAccess", {"QELT_REGISTRY_READONLY=HKEY_LOCAL_MACHINE", "QELT_WOW64=0"}, {
        create(0, kHKLM, u"SOFTWARE\\QeltRightsTest", kAll, ERROR_ACCESS_DENIED),
        create(0, kHKLM, u"SOFTWARE\\QeltRightsTest", KEY_READ, ERROR_ACCESS_DENIED),
        create(0, kHKLM, u"SOFTWARE", KEY_READ, 0, REG_OPENED_EXISTING_KEY),
        open(1, kHKLM, u"SOFTWARE", KEY_READ, 0),
        open(1, kHKLM, u"SOFTWARE", kAll, ERROR_ACCESS_DENIED),
        open(1, kHKLM, u"SOFTWARE", KEY_SET_VALUE, ERROR_ACCESS_DENIED),
        setDword(kHKLM, u"x", 1, ERROR_ACCESS_DENIED),
        deleteKey(kHKLM, u"SOFTWARE\\WOW6432Node", ERROR_ACCESS_DENIED),
        query(kHKLM, u"x", 4, ERROR_FILE_NOT_FOUND),
        create(2, kHKCU, u"Software\\Qelt", kAll, 0, REG_CREATED_NEW_KEY),
        setDword(2, u"x", 1, 0),
        setDword(kHKCU, u"y", 1, 0),
    }},
    {"ReadOnlyKnobTakesShortNamesAndLists", {"QELT_REGISTRY_READONLY=hkcu, HKLM", "QELT_WOW64=0"}, {
        create(0, kHKLM, u"SOFTWARE\\QeltRightsTest", kAll, ERROR_ACCESS_DENIED),
        create(0, kHKCU, u"Software\\Qelt", kAll, ERROR_ACCESS_DENIED),
        open(0, kHKCU, u"Software", KEY_READ, 0),
    }},
};

class RegistryCalls : public IsolatedTest, public ::testing::WithParamInterface<Sequence> {
protected:
    HKEY handle(int on) const
    {
        switch (on) {
        case kHKLM:
            return HKEY_LOCAL_MACHINE;
        case kHKCU:
            return HKEY_CURRENT_USER;
        case kZero:
            return nullptr;
        default:
            return fSlots[on];
        }
    }

    void run(const Step& step)
    {
        const LPCWSTR name = step.name ? step.name->c_str() : nullptr;
        switch (step.call) {
        case Call::Open: {
            HKEY opened = reinterpret_cast<HKEY>(0x1);
            EXPECT_EQ(step.code, RegOpenKeyExW(handle(step.on), name, 0, step.access, &opened));
            if (step.code != ERROR_SUCCESS)
                EXPECT_EQ(nullptr, opened) << "a failed open leaves no handle";
            else
                fSlots[step.slot] = opened;
            break;
        }
        case Call::Create: {
            HKEY created = nullptr;
            DWORD disposition = 0;
            EXPECT_EQ(step.code, RegCreateKeyExW(handle(step.on), name, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                 step.access, nullptr, &created, &disposition));
            if (step.code == ERROR_SUCCESS) {
                fSlots[step.slot] = created;
                if (step.disposition != kAny) {
                    EXPECT_EQ(step.disposition, disposition);
                }
            }
            break;
        }
        case Call::Close:
            EXPECT_EQ(step.code, RegCloseKey(handle(step.on)));
            break;
        case Call::SetString:
            EXPECT_EQ(step.code, RegSetValueExW(handle(step.on), name, 0, REG_SZ,
                                                reinterpret_cast<const BYTE*>(step.text.c_str()),
                                                DWORD((step.text.size() + 1) * sizeof(char16_t))));
            break;
        case Call::SetDword:
            EXPECT_EQ(step.code, RegSetValueExW(handle(step.on), name, 0, REG_DWORD,
                                                reinterpret_cast<const BYTE*>(&step.number), sizeof(DWORD)));
            break;
        case Call::Query:
            runQuery(step, name);
            break;
        case Call::EnumValue:
        case Call::EnumKey:
            runEnumeration(step);
            break;
        case Call::Info: {
            DWORD counts[5] = {kAny, kAny, kAny, kAny, kAny};
            EXPECT_EQ(step.code, RegQueryInfoKeyW(handle(step.on), nullptr, nullptr, nullptr, &counts[0], &counts[1],
                                                  nullptr, &counts[2], &counts[3], &counts[4], nullptr, nullptr));
            if (step.code == ERROR_SUCCESS && !step.counts.empty()) {
                EXPECT_EQ(step.counts, std::vector<DWORD>(counts, counts + 5));
            }
            break;
        }
        case Call::DeleteKey:
            EXPECT_EQ(step.code, RegDeleteKeyW(handle(step.on), name));
            break;
        case Call::DeleteValue:
            EXPECT_EQ(step.code, RegDeleteValueW(handle(step.on), name));
            break;
        }
    }

    void runQuery(const Step& step, LPCWSTR name)
    {
        std::vector<BYTE> data(step.buffer < kNullSize ? step.buffer + 1 : 16, 0xCC);
        DWORD size = step.buffer < kNullSize ? step.buffer : 0;
        DWORD type = kAny;
        LPBYTE buffer = step.buffer == kNullBuffer ? nullptr : data.data();
        LPDWORD sizeIn = step.buffer == kNullSize ? nullptr : &size;
        EXPECT_EQ(step.code, RegQueryValueExW(handle(step.on), name, nullptr, &type, buffer, sizeIn));
        if (step.size != kAny) {
            EXPECT_EQ(step.size, size);
        }
        if (step.code == ERROR_SUCCESS && step.answer) {
            EXPECT_EQ(DWORD(REG_SZ), type);
            EXPECT_EQ(*step.answer, stringData(data, size));
        }
        if (step.buffer < kNullSize && step.code == ERROR_MORE_DATA) {
            EXPECT_EQ(0xCC, data[step.buffer]) << "nothing written past the buffer";
        }
    }

    void runEnumeration(const Step& step)
    {
        std::u16string name(step.buffer + 1, u'#');
        DWORD length = step.buffer;
        const LONG code = step.call == Call::EnumValue
            ? RegEnumValueW(handle(step.on), step.number, name.data(), &length, nullptr, nullptr, nullptr, nullptr)
            : RegEnumKeyExW(handle(step.on), step.number, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(step.code, code);
        if (code == ERROR_SUCCESS) {
            if (step.size != kAny) {
                EXPECT_EQ(step.size, length);
            }
            if (step.answer) {
                EXPECT_EQ(*step.answer, name.substr(0, length));
            }
            EXPECT_EQ(u'\0', name[length]) << "the name is terminated";
        }
        EXPECT_EQ(u'#', name[step.buffer]) << "nothing written past the buffer";
    }

    HKEY fSlots[kSlots] = {};
};

TEST_P(RegistryCalls, AnswerAsWindowsDoes)
{
    for (const std::string assignment : GetParam().environment) {
        const size_t equals = assignment.find('=');
        ::setenv(assignment.substr(0, equals).c_str(), assignment.substr(equals + 1).c_str(), 1);
    }
    const std::vector<Step>& steps = GetParam().steps;
    for (size_t index = 0; index < steps.size(); ++index) {
        SCOPED_TRACE(testing::Message() << "step " << index + 1);
        run(steps[index]);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, RegistryCalls, ::testing::ValuesIn(sequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

} // namespace
