/*
 * Turns the arguments after the program name into a CliOptions, or into a usage error.
 * ParseArguments first scans for a help flag before "--", then takes the command from the first
 * argument. It copies the arguments into writable buffers and drives getopt_long over them with
 * the kLongOptions table, passing each accepted option to TakeOption, which fills the export
 * fields. Arguments that are not options are kept in order and then shared out by command among
 * images, source, or sources and outDir. Refuse and Help build the two early results, one with ok
 * false and a message, the other with ok true.
 */
#include "tools/cli/CliArguments.h"

#include <getopt.h>

#include <cctype>

namespace cli {

namespace {

ParsedArguments Refuse(std::string error)
{
    ParsedArguments result;
    result.error = std::move(error);
    return result;
}

// The options keep their default command, Command::Help, so the caller prints the usage text.
ParsedArguments Help()
{
    ParsedArguments result;
    result.ok = true;
    return result;
}

bool IsHelp(const std::string& argument)
{
    return argument == "--help" || argument == "-h";
}

// Long options have values above any character, so that an unknown short
// option (reported as itself) is told apart from a known long one.
enum LongOption { kMono = 256, kForce, kPlain, kPartition, kVolume, kHelp, kNoPrograms };

// The flag pointers are null, so getopt_long returns each entry's val itself; the all-zero entry
// at the end is how getopt_long finds the end of the table.
const option kLongOptions[] = {
    {"mono", no_argument, nullptr, kMono},
    {"force", no_argument, nullptr, kForce},
    {"plain", no_argument, nullptr, kPlain},
    {"partition", required_argument, nullptr, kPartition},
    {"volume", required_argument, nullptr, kVolume},
    {"help", no_argument, nullptr, kHelp},
    {"no-programs", no_argument, nullptr, kNoPrograms},
    {nullptr, 0, nullptr, 0},
};

// True for an option that takes no value ("--mono").
bool TakesNoValue(int value)
{
    // The name check keeps the terminating entry out; an unknown value gives false.
    for (const option& entry : kLongOptions) {
        if (entry.val == value && entry.name != nullptr)
            return entry.has_arg == no_argument;
    }
    return false;
}

std::string LongName(int value)
{
    for (const option& entry : kLongOptions) {
        if (entry.val == value && entry.name != nullptr)
            return std::string("--") + entry.name;
    }
    // Reached only for a value that names no entry in the table.
    return "?";
}

// The option as written, without a value after "=".
std::string Written(const char* argument)
{
    // For "--colour=red" this gives "--colour"; without '=', find returns npos and substr keeps
    // the whole text.
    const std::string text = argument != nullptr ? argument : "";
    return text.substr(0, text.find('='));
}

// Applies one export option to options; an error message, or empty.
std::string TakeOption(int value, const char* argument, CliOptions& options)
{
    // Called only for the export command, and only after a missing value has been refused, so
    // argument is set for kPartition and kVolume.
    switch (value) {
    case kMono:
        options.mono = true;
        return {};
    case kForce:
        options.force = true;
        return {};
    case kPlain:
        options.plain = true;
        return {};
    case kNoPrograms:
        options.noPrograms = true;
        return {};
    case kPartition: {
        const std::string letter = argument;
        // "B" is accepted and stored as 'b'; "ab", "1" or an empty value are refused.
        if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])))
            return "--partition takes one letter, a to z, not \"" + letter + "\"";
        options.partition = static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0])));
        return {};
    }
    case kVolume:
        // "--volume=" reaches here with an empty value and is refused.
        if (*argument == '\0')
            return "--volume needs a name";
        options.volume = argument;
        return {};
    default:
        return "unknown option";
    }
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& arguments)
{
    // Help wins over every error, so "export --bogus -h" prints the usage. The scan stops at "--",
    // so a file named "-h" after it stays an argument.
    for (const std::string& argument : arguments) {
        if (argument == "--")
            break;
        if (IsHelp(argument))
            return Help();
    }
    if (arguments.empty())
        return Refuse("no command given");

    CliOptions options;
    const std::string& command = arguments[0];
    // The word "help" as the command also asks for help; any other first word must be one of the
    // three commands.
    if (command == "help")
        return Help();
    if (command == "devices")
        options.command = Command::Devices;
    else if (command == "list")
        options.command = Command::List;
    else if (command == "export")
        options.command = Command::Export;
    else
        return Refuse("unknown command \"" + command + "\"");

    // getopt_long reads argv as the C library hands it over: the command
    // stands in for the program name.
    std::vector<std::string> texts(arguments.begin(), arguments.end());
    // argv points into the strings of texts, so texts must stay alive and unresized until the
    // getopt loop ends. The null entry closes argv as C expects.
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(texts.size());

    // "-": every argument that is no option comes back in order as value 1,
    // whatever POSIXLY_CORRECT says; ":": no messages from the library, and a
    // missing value is told apart from an unknown option.
    std::vector<std::string> positional;
    // Setting optind to 0 rather than 1 makes the GNU getopt start over completely, so a second
    // call does not inherit state left by the first.
    optind = 0;
    for (;;) {
        int index = -1;
        const int value = getopt_long(argc, argv.data(), "-:h", kLongOptions, &index);
        if (value == -1)
            break;
        // Because of the leading "-" in the option string, "export a.img --mono out" yields a.img
        // and out here, in order.
        if (value == 1) {
            positional.emplace_back(optarg);
            continue;
        }
        // For a long option given a value it does not take, optopt holds its val, which is at
        // least kMono. For an unknown long option optopt is 0, so the text is taken from the
        // argument just consumed: "--colour=red" is reported as "--colour". An unknown short "-x"
        // is reported from optopt as "-x".
        if (value == '?') {
            // A long option given a value it does not take.
            if (optopt >= kMono)
                return Refuse("option " + LongName(optopt) + " takes no value");
            const std::string written = optopt != 0 ? std::string("-") + static_cast<char>(optopt)
                                                    : Written(argv[optind - 1]);
            return Refuse("unknown option \"" + written + "\"");
        }
        // An abbreviation such as "--he" still asks for help.
        if (value == kHelp || value == 'h')
            return Help();
        // With ':' the option concerned is in optopt, not in the returned value.
        const int option = value == ':' ? optopt : value;
        // Some C libraries answer a value given to an option that takes
        // none with ':' rather than '?'.
        if (value == ':' && TakesNoValue(option))
            return Refuse("option " + LongName(option) + " takes no value");
        // Options are accepted anywhere on the line but belong only to export: "list --mono
        // disk.img" is refused.
        if (options.command != Command::Export)
            return Refuse("option " + LongName(option) + " belongs to the export command");
        // A value was missing, as in "export a.img out --volume" with nothing after it.
        if (value == ':')
            return Refuse("option " + LongName(option) + " needs a value");
        const std::string error = TakeOption(option, optarg, options);
        if (!error.empty())
            return Refuse(error);
    }
    // After "--" everything left is an argument.
    for (int i = optind; i < argc; ++i)
        positional.push_back(texts[static_cast<size_t>(i)]);

    // For "export a.img b.img out", sources becomes a.img and b.img, and outDir becomes out.
    switch (options.command) {
    case Command::Devices:
        options.images = positional;
        break;
    case Command::List:
        if (positional.size() != 1)
            return Refuse(positional.empty() ? "list needs a SOURCE" : "list takes one SOURCE");
        options.source = positional[0];
        break;
    case Command::Export:
        if (positional.size() < 2)
            return Refuse("export needs a SOURCE and an OUTDIR");
        options.sources.assign(positional.begin(), positional.end() - 1);
        options.outDir = positional.back();
        break;
    case Command::Help:
        break;
    }
    // Checked after the split, so this applies to the arguments of every command.
    for (const std::string& argument : positional) {
        if (argument.empty())
            return Refuse("an empty argument names no file");
    }

    ParsedArguments result;
    result.ok = true;
    result.options = std::move(options);
    return result;
}

const char* UsageText()
{
    return "Usage:\n"
           "  quillaxon-cli devices [IMAGE...]\n"
           "  quillaxon-cli list SOURCE\n"
           "  quillaxon-cli export SOURCE OUTDIR [--mono] [--force] [--partition L] [--volume "
           "NAME]\n"
           "                [--plain] [--no-programs]\n"
           "  quillaxon-cli export SOURCE... OUTDIR [options]\n"
           "  quillaxon-cli --help\n"
           "\n"
           "Reads Akai S1000/S3000 sampler disks; never writes to them.\n"
           "\n"
           "Commands:\n"
           "  devices   the devices found: each image given (or named in WNASPI32_IMAGES),\n"
           "            then the SCSI devices, with their numbers, adapter:target:LUN,\n"
           "            vendor, product, block length and size\n"
           "  list      the partitions, volumes, programs and samples of SOURCE\n"
           "  export    every sample of SOURCE as a 16-bit WAV file in\n"
           "            OUTDIR/<partition>/<volume>/; a stereo pair (names ending in\n"
           "            \"-L\" and \"-R\") becomes one stereo file; every program as\n"
           "            an SFZ instrument (<program>.sfz) beside them. With several\n"
           "            sources, each goes into OUTDIR/<source name>/<partition>/<volume>/,\n"
           "            the source's file name without its extension\n"
           "\n"
           "SOURCE is a disk image file, a block device, or a device number from\n"
           "\"quillaxon-cli devices\" (without IMAGE arguments).\n"
           "\n"
           "Export options (anywhere on the line; \"--\" ends them):\n"
           "  --mono          write every sample alone, a pair as two mono files\n"
           "  --plain         write the sound alone, without the \"smpl\" chunk that\n"
           "                  keeps each sample's root note and loops\n"
           "  --no-programs   write no SFZ file for the programs\n"
           "  --force         replace files that exist already (otherwise they are kept\n"
           "                  and reported, unless they hold exactly what would be written)\n"
           "  --partition L   only partition L (a to z)\n"
           "  --volume NAME   only the volumes of that name (case is ignored)\n"
           "\n"
           "Volumes of a type other than 1 (S1000), 3 or 7 (S3000) are named and skipped.\n"
           "Ctrl-C stops an export after removing the file being written.\n"
           "\n"
           "Exit status: 0 when everything asked for was listed or written, 1 when\n"
           "anything failed, 2 for a usage error, 128 + the signal's number when an\n"
           "export was stopped by a signal (130 for Ctrl-C).\n";
}

}  // namespace cli
