#include "tools/cli/CliArguments.h"

#include <cctype>

namespace cli {

namespace {

ParsedArguments Refuse(std::string error)
{
    ParsedArguments result;
    result.error = std::move(error);
    return result;
}

bool IsHelp(const std::string& argument)
{
    return argument == "--help" || argument == "-h";
}

// Splits "--name=value" into its two halves; "--name" alone gives no value.
bool SplitOption(const std::string& argument, std::string& name, std::optional<std::string>& value)
{
    if (argument.size() < 3 || argument.compare(0, 2, "--") != 0)
        return false;
    const auto equals = argument.find('=');
    name = argument.substr(0, equals);
    if (equals != std::string::npos)
        value = argument.substr(equals + 1);
    return true;
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (argument == "--")
            break;
        if (IsHelp(argument)) {
            ParsedArguments result;
            result.ok = true;
            return result;
        }
    }
    if (arguments.empty())
        return Refuse("no command given");

    CliOptions options;
    const std::string& command = arguments[0];
    if (command == "help") {
        ParsedArguments result;
        result.ok = true;
        return result;
    }
    if (command == "devices")
        options.command = Command::Devices;
    else if (command == "list")
        options.command = Command::List;
    else if (command == "export")
        options.command = Command::Export;
    else
        return Refuse("unknown command \"" + command + "\"");

    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name;
        std::optional<std::string> value;
        if (!SplitOption(argument, name, value))
            return Refuse("unknown option \"" + argument + "\"");
        if (options.command != Command::Export)
            return Refuse("option " + name + " belongs to the export command");

        if (name == "--mono" || name == "--force" || name == "--plain") {
            if (value)
                return Refuse("option " + name + " takes no value");
            bool& flag = name == "--mono"    ? options.mono
                         : name == "--force" ? options.force
                                             : options.plain;
            flag = true;
            continue;
        }
        if (name != "--partition" && name != "--volume")
            return Refuse("unknown option \"" + name + "\"");
        if (!value) {
            if (i + 1 >= arguments.size())
                return Refuse("option " + name + " needs a value");
            value = arguments[++i];
        }
        if (name == "--partition") {
            const std::string& letter = *value;
            if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])))
                return Refuse("--partition takes one letter, a to z, not \"" + letter + "\"");
            options.partition =
                static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0])));
        } else {
            if (value->empty())
                return Refuse("--volume needs a name");
            options.volume = *value;
        }
    }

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
        if (positional.size() != 2)
            return Refuse(positional.size() < 2 ? "export needs a SOURCE and an OUTDIR"
                                                : "export takes one SOURCE and one OUTDIR");
        options.source = positional[0];
        options.outDir = positional[1];
        break;
    case Command::Help:
        break;
    }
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
           "                [--plain]\n"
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
           "            \"-L\" and \"-R\") becomes one stereo file\n"
           "\n"
           "SOURCE is a disk image file, a block device, or a device number from\n"
           "\"quillaxon-cli devices\" (without IMAGE arguments).\n"
           "\n"
           "Export options:\n"
           "  --mono          write every sample alone, a pair as two mono files\n"
           "  --plain         write the sound alone, without the \"smpl\" chunk that\n"
           "                  keeps each sample's root note and loops\n"
           "  --force         replace files that exist already (otherwise they are kept\n"
           "                  and reported, unless they hold exactly what would be written)\n"
           "  --partition L   only partition L (a to z)\n"
           "  --volume NAME   only the volumes of that name (case is ignored)\n"
           "\n"
           "Exit status: 0 when everything asked for was listed or written, 1 when\n"
           "anything failed, 2 for a usage error.\n";
}

}  // namespace cli
