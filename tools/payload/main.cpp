// payload: builds an installer by appending a payload archive to a stub
// program, lists an archive's members and extracts them.
#include "qeltpayload.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const defaultMagic = "pAyLodE";

const char* const mainUsage =
    "Usage: payload COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  create   append an archive of files to a stub program\n"
    "  list     show the members of an archive\n"
    "  extract  unpack every member of an archive into a directory\n"
    "\n"
    "Run 'payload COMMAND --help' for the options of a command.\n";

// The limits are the library's, so that the text says what the writer stores.
std::string createUsage()
{
    return std::string(
        "Usage: payload create --stub STUB -o OUTPUT [OPTIONS]\n"
        "\n"
        "Writes OUTPUT: a copy of STUB with an archive appended. Nothing is left\n"
        "at OUTPUT when the archive cannot be written.\n"
        "\n"
        "  --stub FILE                  the program the archive is appended to\n"
        "  -o, --output FILE            the installer to write\n"
        "  --magic TEXT                 archive magic, at most 7 characters (default pAyLodE)\n"
        "  --search-path DIRS           ';'-separated directories where the stub and the\n"
        "                               sources are looked up (default .)\n"
        "  --group NAME[:DIR[:PARENT]]  a group whose members unpack into DIR below the\n"
        "                               directory of group PARENT (or of the destination)\n"
        "  --group-value GROUP=TEXT     text attached to a group\n"
        "  --file [GROUP:]KEY=SOURCE    a member KEY with the bytes of SOURCE, in GROUP\n"
        "                               (default group \"default\"); it unpacks under the\n"
        "                               last component of SOURCE\n"
        "  --files-from FILE            one [GROUP:]KEY=SOURCE per line of FILE, as --file\n"
        "  --tree GROUP=DIR             every file below DIR, in GROUP; each directory\n"
        "                               below DIR becomes a group GROUP/dN inside its\n"
        "                               parent's, each file a member GROUP/fN\n"
        "  --custom-data FILE           the bytes of FILE as the archive's custom data\n"
        "  --custom-text TEXT           TEXT (ASCII) as the archive's custom data\n"
        "  --custom-size N              reserve at least N bytes of custom data\n"
        "\n"
        "Keys, parent names, group directories and file names are ASCII (the reader\n"
        "reads them back as ASCII); names hold at most ")
           + std::to_string(payload_name_most()) + " bytes, paths " + std::to_string(payload_path_most())
           + ". What an\n"
        "extract would refuse is refused here: a directory that climbs out with\n"
        "\"..\" or is absolute, an unknown parent group, two members that would\n"
        "unpack to the same file.\n";
}

const char* const listUsage =
    "Usage: payload list [--magic TEXT] ARCHIVE\n"
    "\n"
    "Prints one line per member: group, key, size in bytes and the path it\n"
    "unpacks to below the destination, separated by tabs. Control characters\n"
    "and backslashes in them are shown as \\xNN.\n";

const char* const extractUsage =
    "Usage: payload extract [--magic TEXT] ARCHIVE DESTDIR\n"
    "\n"
    "Unpacks every member of ARCHIVE into DESTDIR.\n";

int fail(const std::string& message)
{
    std::fprintf(stderr, "payload: %s\n", message.c_str());
    return 1;
}

int usageError(const std::string& message, const std::string& usage)
{
    std::fprintf(stderr, "payload: %s\n\n%s", message.c_str(), usage.c_str());
    return 2;
}

// Names that go into the archive's fields: UTF-8, as the format stores them.
TStr argument(const std::string& text)
{
    TStr value;
    value.setUtf8(text.c_str());
    return value;
}

// Paths from the command line and the file system are the host's file
// names: bytes, passed on as they are, whether UTF-8 or not.
TStr hostPath(const std::string& bytes)
{
    TStr value;
    char* buffer = value.buffer(int(bytes.size()) + 1);
    if (buffer) {
        std::memcpy(buffer, bytes.c_str(), bytes.size() + 1);
    }
    return value;
}

bool isHelp(const std::string& text)
{
    return text == "--help" || text == "-h";
}

// Takes the value of an option "--name VALUE" or "--name=VALUE".
bool optionValue(const std::vector<std::string>& args, size_t& i, const char* name, std::string& value)
{
    const std::string& arg = args[i];
    const size_t length = std::strlen(name);
    if (arg.compare(0, length, name) != 0)
        return false;
    if (arg.size() == length) {
        if (i + 1 >= args.size())
            return false;
        value = args[++i];
        return true;
    }
    if (arg[length] != '=')
        return false;
    value = arg.substr(length + 1);
    return true;
}

std::string systemReason(int error)
{
    return std::strerror(error);
}

bool readWholeFile(const std::string& path, std::vector<char>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

struct GroupOption {
    std::string name, directory, parent;
};

struct FileOption {
    std::string group, key, source;
};

struct TreeOption {
    std::string group, directory;
};

struct CreateOptions {
    std::string stub, output, magic = defaultMagic, searchPath, customFile, customText;
    bool hasSearchPath = false, hasCustomText = false;
    long customSize = 0;
    std::vector<GroupOption> groups;
    std::vector<std::pair<std::string, std::string>> groupValues;
    std::vector<FileOption> files;
    std::vector<std::string> fileLists;
    std::vector<TreeOption> trees;
};

bool splitAt(const std::string& text, char separator, std::string& head, std::string& tail)
{
    const size_t at = text.find(separator);
    if (at == std::string::npos)
        return false;
    head = text.substr(0, at);
    tail = text.substr(at + 1);
    return true;
}

GroupOption parseGroup(const std::string& text)
{
    GroupOption group;
    std::string rest;
    if (!splitAt(text, ':', group.name, rest)) {
        group.name = text;
        return group;
    }
    if (!splitAt(rest, ':', group.directory, group.parent))
        group.directory = rest;
    return group;
}

bool parseFile(const std::string& text, FileOption& file)
{
    std::string member;
    if (!splitAt(text, '=', member, file.source) || member.empty() || file.source.empty())
        return false;
    if (!splitAt(member, ':', file.group, file.key))
        file.key = member;
    return !file.key.empty();
}

int parseCreate(const std::vector<std::string>& args, CreateOptions& options)
{
    for (size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (isHelp(args[i])) {
            std::fputs(createUsage().c_str(), stdout);
            return 0;
        } else if (optionValue(args, i, "--stub", options.stub)) {
        } else if (optionValue(args, i, "--output", options.output) || optionValue(args, i, "-o", options.output)) {
        } else if (optionValue(args, i, "--magic", options.magic)) {
        } else if (optionValue(args, i, "--search-path", options.searchPath)) {
            options.hasSearchPath = true;
        } else if (optionValue(args, i, "--group-value", value)) {
            std::string group, text;
            if (!splitAt(value, '=', group, text) || group.empty())
                return usageError("--group-value needs GROUP=TEXT: " + value, createUsage());
            options.groupValues.emplace_back(group, text);
        } else if (optionValue(args, i, "--group", value)) {
            options.groups.push_back(parseGroup(value));
            if (options.groups.back().name.empty())
                return usageError("--group needs a name: " + value, createUsage());
        } else if (optionValue(args, i, "--files-from", value)) {
            options.fileLists.push_back(value);
        } else if (optionValue(args, i, "--file", value)) {
            FileOption file;
            if (!parseFile(value, file))
                return usageError("--file needs [GROUP:]KEY=SOURCE: " + value, createUsage());
            options.files.push_back(file);
        } else if (optionValue(args, i, "--tree", value)) {
            TreeOption tree;
            if (!splitAt(value, '=', tree.group, tree.directory) || tree.group.empty() || tree.directory.empty())
                return usageError("--tree needs GROUP=DIR: " + value, createUsage());
            options.trees.push_back(tree);
        } else if (optionValue(args, i, "--custom-data", options.customFile)) {
        } else if (optionValue(args, i, "--custom-text", options.customText)) {
            options.hasCustomText = true;
        } else if (optionValue(args, i, "--custom-size", value)) {
            char* end = nullptr;
            errno = 0;
            options.customSize = std::strtol(value.c_str(), &end, 10);
            if (errno || end == value.c_str() || *end || options.customSize < 0 || options.customSize > (1 << 30))
                return usageError("--custom-size needs a byte count: " + value, createUsage());
        } else {
            return usageError("unknown or incomplete option: " + args[i], createUsage());
        }
    }
    if (options.stub.empty() || options.output.empty())
        return usageError("create needs --stub and --output", createUsage());
    if (!options.customFile.empty() && options.hasCustomText)
        return usageError("give either --custom-data or --custom-text", createUsage());
    return -1;
}

// ---- member lists -----------------------------------------------------------

bool readFileList(const std::string& list, std::vector<FileOption>& files, std::string& error)
{
    FILE* file = std::fopen(list.c_str(), "rb");
    if (!file) {
        error = "cannot read member list " + list + ": " + systemReason(errno);
        return false;
    }
    std::string line;
    int number = 0;
    bool ok = true;
    for (int c = 0; ok;) {
        c = std::fgetc(file);
        if (c != '\n' && c != EOF) {
            line += char(c);
            continue;
        }
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        FileOption option;
        if (!line.empty() && !parseFile(line, option)) {
            error = list + ":" + std::to_string(number) + ": needs [GROUP:]KEY=SOURCE: " + line;
            ok = false;
        } else if (!line.empty()) {
            files.push_back(option);
        }
        line.clear();
        if (c == EOF)
            break;
    }
    if (ok && std::ferror(file)) {
        error = "cannot read member list " + list;
        ok = false;
    }
    std::fclose(file);
    return ok;
}

// Every file below the tree's directory, in a stable order; each directory
// on the way becomes a group inside its parent's.
bool addTree(const TreeOption& tree, std::vector<GroupOption>& groups, std::vector<FileOption>& files,
             std::string& error)
{
    const QString root = QFile::decodeName(QByteArray::fromStdString(tree.directory));
    if (!QDir(root).exists()) {
        error = "cannot read tree " + tree.directory + ": not a directory";
        return false;
    }
    std::vector<QByteArray> found;
    const QDir base(QDir(root).absolutePath());
    QDirIterator it(base.path(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.push_back(QFile::encodeName(base.relativeFilePath(it.next())));
    std::sort(found.begin(), found.end());
    std::map<QByteArray, std::string> groupOf = {{QByteArray(), tree.group}};
    int directories = 0, members = 0;
    for (const QByteArray& relative : found) {
        const int slash = relative.lastIndexOf('/');
        const QByteArray directory = slash < 0 ? QByteArray() : relative.left(slash);
        // Each level of the directory, parents first.
        for (int at = 0; at >= 0 && at <= directory.size();) {
            const int end = directory.indexOf('/', at);
            const QByteArray level = directory.left(end < 0 ? directory.size() : end);
            if (!level.isEmpty() && !groupOf.count(level)) {
                const int cut = level.lastIndexOf('/');
                const std::string name = tree.group + "/d" + std::to_string(++directories);
                groups.push_back({name, level.mid(cut + 1).toStdString(), groupOf[cut < 0 ? QByteArray() : level.left(cut)]});
                groupOf[level] = name;
            }
            at = end < 0 ? -1 : end + 1;
        }
        files.push_back({groupOf[directory], tree.group + "/f" + std::to_string(++members),
                         tree.directory + "/" + relative.toStdString()});
    }
    return true;
}

// ---- what the reader would refuse -------------------------------------------

bool isAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string lastComponent(const std::string& path)
{
    const size_t at = path.find_last_of("/\\");
    return at == std::string::npos ? path : path.substr(at + 1);
}

// A path below the destination as the library answers it ("\"-separated),
// as the messages show it.
std::string slashed(const TStr& path)
{
    std::string text = path.toQString().toStdString();
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::string notAscii(const std::string& what)
{
    return what + " is not ASCII: the archive would read it back with \"?\" for each byte above 127";
}

bool checkName(const std::string& what, const std::string& name, std::string& error)
{
    const size_t most = size_t(payload_name_most());
    if (!isAscii(name))
        error = notAscii(what + " " + name);
    else if (name.size() > most)
        error = what + " " + name + " is longer than " + std::to_string(most) + " bytes";
    return error.empty();
}

// What each group's own fields must be, before the groups are placed.
bool checkGroupFields(const std::vector<GroupOption>& groups, std::string& error)
{
    const size_t nameMost = size_t(payload_name_most());
    const size_t pathMost = size_t(payload_path_most());
    for (const GroupOption& group : groups) {
        // Group names are read back as UTF-8; only as a parent is a name read as ASCII.
        if (group.name.size() > nameMost) {
            error = "group name " + group.name + " is longer than " + std::to_string(nameMost) + " bytes";
            return false;
        }
        if (!group.parent.empty() && !checkName("parent group", group.parent, error))
            return false;
        if (!isAscii(group.directory)) {
            error = notAscii("directory " + group.directory + " of group " + group.name);
            return false;
        }
        if (group.directory.size() > pathMost) {
            error = "directory of group " + group.name + " is longer than " + std::to_string(pathMost) + " bytes";
            return false;
        }
        TStr directory = argument(group.directory);
        if (!payload_directory_is_safe(directory.str())) {
            error = "directory " + group.directory + " of group " + group.name
                + " is not safe: it is absolute or climbs out with \"..\"";
            return false;
        }
    }
    return true;
}

bool addGroups(TPayload& payload, const std::vector<GroupOption>& groups, std::string& error)
{
    for (const GroupOption& group : groups) {
        if (!payload.addGroup(argument(group.name), argument(group.directory), argument(group.parent), 0, 0)) {
            error = payload.lastError() == PAYLOAD_DUPLICATE ? "duplicate group " + group.name
                                                             : "cannot add group " + group.name;
            return false;
        }
    }
    return true;
}

// Each group placed as an extract places it: the library walks the chain.
bool checkPlaces(const TPayload& payload, const std::vector<GroupOption>& groups, std::string& error)
{
    for (const GroupOption& group : groups) {
        const TPayload::GroupLayout layout = payload.groupLayout(argument(group.name));
        const std::string culprit = layout.culprit.toQString().toStdString();
        switch (layout.kind) {
        case PAYLOAD_LAYOUT_PLACED:
            continue;
        case PAYLOAD_LAYOUT_CYCLE:
            error = "groups form a cycle: " + group.name;
            break;
        case PAYLOAD_LAYOUT_MISSING_PARENT:
            error = "group " + culprit + " names an unknown parent group " + layout.parent.toQString().toStdString();
            break;
        case PAYLOAD_LAYOUT_UNSAFE:
            error = "directory of group " + culprit + " is not safe: it is absolute or climbs out with \"..\"";
            break;
        case PAYLOAD_LAYOUT_TOO_DEEP:
            error = "group " + group.name + " lies too deep: its directory below the destination would be longer"
                " than an extract takes";
            break;
        default:
            error = "out of memory";
            break;
        }
        return false;
    }
    return true;
}

// Checks each member before it is added, then where it would unpack.
bool addFiles(TPayload& payload, const std::vector<FileOption>& files, std::string& error)
{
    const size_t pathMost = size_t(payload_path_most());
    std::set<std::string> keys;
    std::map<std::string, std::string> targets;
    for (const FileOption& file : files) {
        if (!checkName("member key", file.key, error))
            return false;
        if (!keys.insert(file.key).second) {
            error = "duplicate member key " + file.key;
            return false;
        }
        if (file.source.size() > pathMost) {
            error = "source of member " + file.key + " is longer than " + std::to_string(pathMost) + " bytes";
            return false;
        }
        if (QString::fromUtf8(file.source.c_str()).toStdString() != file.source) {
            error = "source of member " + file.key + " is not UTF-8: " + file.source;
            return false;
        }
        const std::string name = lastComponent(file.source);
        if (!isAscii(name)) {
            error = notAscii("file name " + name + " of member " + file.key);
            return false;
        }
        TStr fileName = argument(name);
        if (!payload_file_name_is_safe(fileName.str())) {
            error = "file name of member " + file.key + " is not a file name: \"" + name + "\"";
            return false;
        }
        const TStr key = argument(file.key);
        if (!payload.addFile(key, hostPath(file.source), argument(file.group), 0)) {
            error = payload.lastError() == PAYLOAD_DUPLICATE ? "duplicate member key " + file.key
                                                             : "cannot add member " + file.key;
            return false;
        }
        const std::string target = slashed(payload.memberTarget(key));
        const auto [earlier, added] = targets.emplace(target, file.key);
        if (!added) {
            error = "members " + earlier->second + " and " + file.key + " would both unpack to " + target;
            return false;
        }
    }
    return true;
}

// ---- create -----------------------------------------------------------------

bool setCustomData(TPayload& payload, const CreateOptions& options, std::string& error)
{
    if (options.hasCustomText) {
        payload.setCustomData(argument(options.customText), int(options.customSize));
        return true;
    }
    std::vector<char> bytes;
    if (!options.customFile.empty() && !readWholeFile(options.customFile, bytes)) {
        error = "cannot read custom data file " + options.customFile + ": " + systemReason(errno);
        return false;
    }
    const size_t size = std::max(bytes.size(), size_t(options.customSize));
    if (size == 0)
        return true;
    if (size > size_t(1 << 30)) {
        error = "custom data is too large";
        return false;
    }
    char* block = static_cast<char*>(ustr_block_new(int(size)));
    if (!block) {
        error = "out of memory";
        return false;
    }
    if (!bytes.empty())
        std::memcpy(block, bytes.data(), bytes.size());
    payload.setCustomData(block, int(size));
    return true;
}

// Groups named by members and trees but not declared: root groups without
// a directory, as the writer would make them.
void addImplicitGroups(CreateOptions& options)
{
    std::set<std::string> known;
    for (const GroupOption& group : options.groups)
        known.insert(group.name);
    for (const FileOption& file : options.files) {
        const std::string name = file.group.empty() ? "default" : file.group;
        if (known.insert(name).second)
            options.groups.push_back({name, "", ""});
    }
}

bool gatherMembers(CreateOptions& options, std::string& error)
{
    for (const std::string& list : options.fileLists) {
        if (!readFileList(list, options.files, error))
            return false;
    }
    std::set<std::string> declared;
    for (const GroupOption& group : options.groups)
        declared.insert(group.name);
    for (const TreeOption& tree : options.trees) {
        if (!declared.count(tree.group)) {
            options.groups.push_back({tree.group, "", ""});
            declared.insert(tree.group);
        }
        if (!addTree(tree, options.groups, options.files, error))
            return false;
    }
    addImplicitGroups(options);
    return true;
}

int runCreate(const std::vector<std::string>& args)
{
    CreateOptions options;
    const int parsed = parseCreate(args, options);
    if (parsed >= 0)
        return parsed;
    std::string error;
    TPayload payload(argument(options.magic));
    if (!gatherMembers(options, error) || !checkGroupFields(options.groups, error)
        || !addGroups(payload, options.groups, error) || !checkPlaces(payload, options.groups, error)
        || !addFiles(payload, options.files, error))
        return fail(error);
    std::set<std::string> groups;
    for (const GroupOption& group : options.groups)
        groups.insert(group.name);
    for (const auto& [group, text] : options.groupValues) {
        if (!groups.count(group))
            return fail("--group-value names an unknown group: " + group);
    }

    if (options.hasSearchPath)
        payload.setSearchPath(hostPath(options.searchPath));
    payload.setStub(hostPath(options.stub));
    for (const auto& [group, text] : options.groupValues)
        payload.setGroupValue(argument(group), argument(text));
    if (!setCustomData(payload, options, error))
        return fail(error);
    if (!payload.write(hostPath(options.output)))
        return fail("cannot write " + options.output + " (code " + std::to_string(payload.lastError()) + ")");
    return 0;
}

// ---- list and extract -------------------------------------------------------

// Parses "[--magic TEXT] ARG..." into the magic and the plain arguments.
int parseReading(const std::vector<std::string>& args, const char* usage, size_t wanted, std::string& magic,
                 std::vector<std::string>& plain)
{
    for (size_t i = 0; i < args.size(); ++i) {
        if (isHelp(args[i])) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (optionValue(args, i, "--magic", magic))
            continue;
        if (args[i].size() > 1 && args[i][0] == '-')
            return usageError("unknown or incomplete option: " + args[i], usage);
        plain.push_back(args[i]);
    }
    if (plain.size() != wanted)
        return usageError("wrong number of arguments", usage);
    return -1;
}

// Opens the archive, saying in words why it cannot be read.
bool openArchive(TPayload& payload, const std::string& archive, std::string& error)
{
    FILE* probe = std::fopen(archive.c_str(), "rb");
    if (!probe) {
        error = "cannot read archive " + archive + ": " + systemReason(errno);
        return false;
    }
    std::fclose(probe);
    if (payload.open(hostPath(archive)))
        return true;
    error = "cannot read archive " + archive + ": "
        + (payload.lastError() == PAYLOAD_NO_TRAILER ? std::string("not a payload archive")
                                                     : "damaged archive (code " + std::to_string(payload.lastError()) + ")");
    return false;
}

// A name as a line of the listing can hold it: control characters and the
// backslash as \xNN, and the archive's "\" separators as "/".
std::string shown(const TStr& text, bool isPath)
{
    const std::string bytes = text.toQString().toStdString();
    std::string out;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (isPath && c == '\\') {
            out += '/';
        } else if (byte < 0x20 || byte == 0x7F || c == '\\') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

int runList(const std::vector<std::string>& args)
{
    std::string magic = defaultMagic;
    std::vector<std::string> plain;
    const int parsed = parseReading(args, listUsage, 1, magic, plain);
    if (parsed >= 0)
        return parsed;
    TPayload payload(argument(magic));
    std::string error;
    if (!openArchive(payload, plain[0], error))
        return fail(error);
    for (const TStr& key : payload.memberKeys()) {
        std::printf("%s\t%s\t%d\t%s\n", shown(payload.memberGroup(key), false).c_str(), shown(key, false).c_str(),
                    payload.size(key, 1), shown(payload.memberTarget(key), true).c_str());
    }
    return std::fflush(stdout) == 0 ? 0 : fail("cannot write the listing");
}

int runExtract(const std::vector<std::string>& args)
{
    std::string magic = defaultMagic;
    std::vector<std::string> plain;
    const int parsed = parseReading(args, extractUsage, 2, magic, plain);
    if (parsed >= 0)
        return parsed;
    if (plain[1].empty())
        return usageError("DESTDIR may not be empty", extractUsage);
    TPayload payload(argument(magic));
    std::string error;
    if (!openArchive(payload, plain[0], error))
        return fail(error);
    if (!payload.unpack(TStr(""), hostPath(plain[1])))
        return fail("cannot extract " + plain[0] + " into " + plain[1] + " (code " + std::to_string(payload.lastError())
                    + ")");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usageError("no command given", mainUsage);
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (isHelp(command)) {
        std::fputs(mainUsage, stdout);
        return 0;
    }
    if (command == "create")
        return runCreate(args);
    if (command == "list")
        return runList(args);
    if (command == "extract")
        return runExtract(args);
    return usageError("unknown command: " + command, mainUsage);
}
