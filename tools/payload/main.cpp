// payload: builds an installer by appending a payload archive to a stub
// program, lists an archive's members and extracts them.
#include "memmanage.h"
#include "qeltpayload.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

const char* const createUsage =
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
    "  --custom-data FILE           the bytes of FILE as the archive's custom data\n"
    "  --custom-text TEXT           TEXT (ASCII) as the archive's custom data\n"
    "  --custom-size N              reserve at least N bytes of custom data\n";

const char* const listUsage =
    "Usage: payload list [--magic TEXT] ARCHIVE\n"
    "\n"
    "Prints one line per member: group, key, size in bytes and the path it\n"
    "unpacks to below the destination, separated by tabs.\n";

const char* const extractUsage =
    "Usage: payload extract [--magic TEXT] ARCHIVE DESTDIR\n"
    "\n"
    "Unpacks every member of ARCHIVE into DESTDIR.\n";

int fail(const std::string& message)
{
    std::fprintf(stderr, "payload: %s\n", message.c_str());
    return 1;
}

int usageError(const std::string& message, const char* usage)
{
    std::fprintf(stderr, "payload: %s\n\n%s", message.c_str(), usage);
    return 2;
}

// Command-line texts are the locale's bytes, UTF-8 on this system.
TStr argument(const std::string& text)
{
    TStr value;
    value.setUtf8(text.c_str());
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

std::string codeText(const TPayload& payload)
{
    return " (code " + std::to_string(payload.lastError()) + ")";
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

struct CreateOptions {
    std::string stub, output, magic = defaultMagic, searchPath, customFile, customText;
    bool hasSearchPath = false, hasCustomText = false;
    long customSize = 0;
    std::vector<GroupOption> groups;
    std::vector<std::pair<std::string, std::string>> groupValues;
    std::vector<FileOption> files;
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
            std::fputs(createUsage, stdout);
            return 0;
        } else if (optionValue(args, i, "--stub", options.stub)) {
        } else if (optionValue(args, i, "--output", options.output) || optionValue(args, i, "-o", options.output)) {
        } else if (optionValue(args, i, "--magic", options.magic)) {
        } else if (optionValue(args, i, "--search-path", options.searchPath)) {
            options.hasSearchPath = true;
        } else if (optionValue(args, i, "--group-value", value)) {
            std::string group, text;
            if (!splitAt(value, '=', group, text) || group.empty())
                return usageError("--group-value needs GROUP=TEXT: " + value, createUsage);
            options.groupValues.emplace_back(group, text);
        } else if (optionValue(args, i, "--group", value)) {
            options.groups.push_back(parseGroup(value));
            if (options.groups.back().name.empty())
                return usageError("--group needs a name: " + value, createUsage);
        } else if (optionValue(args, i, "--file", value)) {
            FileOption file;
            if (!parseFile(value, file))
                return usageError("--file needs [GROUP:]KEY=SOURCE: " + value, createUsage);
            options.files.push_back(file);
        } else if (optionValue(args, i, "--custom-data", options.customFile)) {
        } else if (optionValue(args, i, "--custom-text", options.customText)) {
            options.hasCustomText = true;
        } else if (optionValue(args, i, "--custom-size", value)) {
            char* end = nullptr;
            errno = 0;
            options.customSize = std::strtol(value.c_str(), &end, 10);
            if (errno || end == value.c_str() || *end || options.customSize < 0 || options.customSize > (1 << 30))
                return usageError("--custom-size needs a byte count: " + value, createUsage);
        } else {
            return usageError("unknown or incomplete option: " + args[i], createUsage);
        }
    }
    if (options.stub.empty() || options.output.empty())
        return usageError("create needs --stub and --output", createUsage);
    if (!options.customFile.empty() && options.hasCustomText)
        return usageError("give either --custom-data or --custom-text", createUsage);
    return -1;
}

bool setCustomData(TPayload& payload, const CreateOptions& options, std::string& error)
{
    if (options.hasCustomText) {
        payload.setCustomData(argument(options.customText), int(options.customSize));
        return true;
    }
    std::vector<char> bytes;
    if (!options.customFile.empty() && !readWholeFile(options.customFile, bytes)) {
        error = "cannot read custom data file " + options.customFile;
        return false;
    }
    const size_t size = std::max(bytes.size(), size_t(options.customSize));
    if (size == 0)
        return true;
    if (size > size_t(1 << 30)) {
        error = "custom data is too large";
        return false;
    }
    char* block = static_cast<char*>(mem_allocate(int(size)));
    if (!block) {
        error = "out of memory";
        return false;
    }
    if (!bytes.empty())
        std::memcpy(block, bytes.data(), bytes.size());
    payload.setCustomData(block, int(size));
    return true;
}

int runCreate(const std::vector<std::string>& args)
{
    CreateOptions options;
    const int parsed = parseCreate(args, options);
    if (parsed >= 0)
        return parsed;

    TPayload payload(argument(options.magic));
    if (options.hasSearchPath)
        payload.setSearchPath(argument(options.searchPath));
    payload.setStub(argument(options.stub));
    for (const GroupOption& group : options.groups) {
        if (!payload.addGroup(argument(group.name), argument(group.directory), argument(group.parent), 0, 0))
            return fail("cannot add group " + group.name + codeText(payload));
    }
    for (const FileOption& file : options.files) {
        if (!payload.addFile(argument(file.key), argument(file.source), argument(file.group), 0))
            return fail("cannot add member " + file.key + codeText(payload));
    }
    for (const auto& [group, text] : options.groupValues)
        payload.setGroupValue(argument(group), argument(text));
    std::string error;
    if (!setCustomData(payload, options, error))
        return fail(error);
    if (!payload.write(argument(options.output)))
        return fail("cannot write " + options.output + codeText(payload));
    return 0;
}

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

std::string hostPath(const TStr& path)
{
    std::string text = path.toQString().toStdString();
    for (char& c : text) {
        if (c == '\\')
            c = '/';
    }
    return text;
}

int runList(const std::vector<std::string>& args)
{
    std::string magic = defaultMagic;
    std::vector<std::string> plain;
    const int parsed = parseReading(args, listUsage, 1, magic, plain);
    if (parsed >= 0)
        return parsed;
    TPayload payload(argument(magic));
    if (!payload.open(argument(plain[0])))
        return fail("cannot read archive " + plain[0] + codeText(payload));
    for (const TStr& key : payload.memberKeys()) {
        std::printf("%s\t%s\t%d\t%s\n", payload.memberGroup(key).toQString().toStdString().c_str(),
                    key.toQString().toStdString().c_str(), payload.size(key, 1),
                    hostPath(payload.memberTarget(key)).c_str());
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
    if (!payload.open(argument(plain[0])))
        return fail("cannot read archive " + plain[0] + codeText(payload));
    if (!payload.unpack(TStr(""), argument(plain[1])))
        return fail("cannot extract " + plain[0] + " into " + plain[1] + codeText(payload));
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
