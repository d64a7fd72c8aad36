// versionres: writes a version resource (a VS_VERSIONINFO block) for the
// build, which attaches it to a program or library (cmake/QeltVersionResource.cmake).
// It runs on the build host, so it uses nothing of the system's own
// libraries, only the toolkit's strings and files.
//
//   versionres --version A.B.C.D [--product-version A.B.C.D] [--file-type app|dll]
//              [--language HEX] [--codepage HEX] [--string NAME=TEXT]... --output FILE
//
// FileVersion and ProductVersion texts default to the version numbers.

#include <QByteArray>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

constexpr uint32_t fixedSignature = 0xFEEF04BDu;
constexpr uint32_t fixedStructureVersion = 0x00010000u;
constexpr uint32_t fileFlagsMask = 0x3Fu;
constexpr uint32_t osWindowsNt32 = 0x00040004u;
constexpr uint32_t fileTypeApp = 1;
constexpr uint32_t fileTypeDll = 2;
constexpr int wordLimit = 0xFFFF;

struct SOptions {
    QString version;
    QString productVersion;
    uint32_t fileType = fileTypeApp;
    uint16_t language = 0x0409;
    uint16_t codePage = 0x04B0;
    QList<std::pair<QString, QString>> strings;
    QString output;
};

void appendWord(QByteArray* out, uint16_t value)
{
    out->append(char(value & 0xFF));
    out->append(char(value >> 8));
}

void appendDword(QByteArray* out, uint32_t value)
{
    appendWord(out, uint16_t(value & 0xFFFF));
    appendWord(out, uint16_t(value >> 16));
}

void appendText(QByteArray* out, const QString& text)
{
    for (const QChar unit : text)
        appendWord(out, unit.unicode());
    appendWord(out, 0);
}

void alignTo32Bits(QByteArray* out)
{
    while (out->size() % 4 != 0)
        out->append('\0');
}

// One node: its header, key, value and children, each part starting on a
// 32-bit boundary (the block starts on one). Empty when it passes 64 KiB,
// which its 16-bit length cannot express.
QByteArray node(const QString& key, uint16_t type, const QByteArray& value, uint16_t valueLength,
                const QList<QByteArray>& children = {})
{
    QByteArray out;
    appendWord(&out, 0);
    appendWord(&out, valueLength);
    appendWord(&out, type);
    appendText(&out, key);
    alignTo32Bits(&out);
    out += value;
    for (const QByteArray& child : children) {
        if (child.isEmpty())
            return QByteArray();
        alignTo32Bits(&out);
        out += child;
    }
    if (out.size() > wordLimit)
        return QByteArray();
    out[0] = char(out.size() & 0xFF);
    out[1] = char(out.size() >> 8);
    return out;
}

QByteArray textNode(const QString& key, const QString& text)
{
    QByteArray value;
    appendText(&value, text);
    return node(key, 1, value, uint16_t(text.size() + 1));
}

// "a.b.c.d" as the two 32-bit halves of the fixed part; fewer numbers are
// padded with 0.
std::optional<std::pair<uint32_t, uint32_t>> parseVersion(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (text.isEmpty() || parts.size() > 4)
        return std::nullopt;
    uint32_t numbers[4] = {0, 0, 0, 0};
    for (int index = 0; index < parts.size(); ++index) {
        bool ok = false;
        const uint value = parts[index].toUInt(&ok);
        if (!ok || value > wordLimit)
            return std::nullopt;
        numbers[index] = value;
    }
    return std::make_pair(numbers[0] << 16 | numbers[1], numbers[2] << 16 | numbers[3]);
}

QByteArray fixedInfo(const SOptions& options, std::pair<uint32_t, uint32_t> file,
                     std::pair<uint32_t, uint32_t> product)
{
    QByteArray out;
    for (const uint32_t field : {fixedSignature, fixedStructureVersion, file.first, file.second, product.first,
                                 product.second, fileFlagsMask, 0u, osWindowsNt32, options.fileType, 0u, 0u, 0u})
        appendDword(&out, field);
    return out;
}

bool hasString(const SOptions& options, const QString& name)
{
    for (const auto& entry : options.strings) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray versionBlock(const SOptions& options, std::pair<uint32_t, uint32_t> file,
                        std::pair<uint32_t, uint32_t> product)
{
    QList<std::pair<QString, QString>> strings = options.strings;
    if (!hasString(options, QStringLiteral("FileVersion")))
        strings.prepend({QStringLiteral("FileVersion"), options.version});
    if (!hasString(options, QStringLiteral("ProductVersion")))
        strings.append({QStringLiteral("ProductVersion"), options.productVersion});
    QList<QByteArray> texts;
    for (const auto& entry : strings)
        texts.append(textNode(entry.first, entry.second));

    const QString table = QStringLiteral("%1%2")
                              .arg(options.language, 4, 16, QLatin1Char('0'))
                              .arg(options.codePage, 4, 16, QLatin1Char('0'))
                              .toUpper();
    QByteArray translation;
    appendWord(&translation, options.language);
    appendWord(&translation, options.codePage);

    const QByteArray stringInfo = node(QStringLiteral("StringFileInfo"), 1, {}, 0, {node(table, 1, {}, 0, texts)});
    const QByteArray varInfo = node(QStringLiteral("VarFileInfo"), 1, {}, 0,
                                    {node(QStringLiteral("Translation"), 0, translation, 4)});
    return node(QStringLiteral("VS_VERSION_INFO"), 0, fixedInfo(options, file, product),
                uint16_t(13 * sizeof(uint32_t)), {stringInfo, varInfo});
}

bool parseHexWord(const QString& text, uint16_t* value)
{
    bool ok = false;
    const uint number = text.toUInt(&ok, 16);
    if (!ok || number > wordLimit)
        return false;
    *value = uint16_t(number);
    return true;
}

// One option and its value; false for an unknown option or a bad value.
bool applyOption(SOptions* options, const QString& name, const QString& value)
{
    if (name == QLatin1String("--version"))
        options->version = value;
    else if (name == QLatin1String("--product-version"))
        options->productVersion = value;
    else if (name == QLatin1String("--output"))
        options->output = value;
    else if (name == QLatin1String("--language"))
        return parseHexWord(value, &options->language);
    else if (name == QLatin1String("--codepage"))
        return parseHexWord(value, &options->codePage);
    else if (name == QLatin1String("--file-type") && (value == QLatin1String("app") || value == QLatin1String("dll")))
        options->fileType = value == QLatin1String("app") ? fileTypeApp : fileTypeDll;
    else if (name == QLatin1String("--string") && value.indexOf(QLatin1Char('=')) > 0)
        options->strings.append({value.section(QLatin1Char('='), 0, 0), value.section(QLatin1Char('='), 1)});
    else
        return false;
    return true;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "versionres: %s\n", message.toUtf8().constData());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    SOptions options;
    for (int index = 1; index < argc; index += 2) {
        const QString name = QString::fromUtf8(argv[index]);
        if (index + 1 >= argc)
            return fail(QStringLiteral("%1 needs a value").arg(name));
        if (!applyOption(&options, name, QString::fromUtf8(argv[index + 1])))
            return fail(QStringLiteral("bad option %1 %2").arg(name, QString::fromUtf8(argv[index + 1])));
    }
    if (options.productVersion.isEmpty())
        options.productVersion = options.version;
    const auto file = parseVersion(options.version);
    const auto product = parseVersion(options.productVersion);
    if (!file || !product || options.output.isEmpty())
        return fail(QStringLiteral("usage: versionres --version A.B.C.D [--product-version A.B.C.D] "
                                   "[--file-type app|dll] [--language HEX] [--codepage HEX] "
                                   "[--string NAME=TEXT]... --output FILE"));

    const QByteArray block = versionBlock(options, *file, *product);
    if (block.isEmpty())
        return fail(QStringLiteral("the version resource passes 64 KiB"));
    QSaveFile output(options.output);
    if (!output.open(QIODevice::WriteOnly) || output.write(block) != block.size() || !output.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(options.output, output.errorString()));
    return 0;
}
