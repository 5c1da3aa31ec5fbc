#include "presenter/ProgramInformation.h"

#include "disk/ProgramText.h"

namespace {

// The lists show ASCII alone, and a note name may hold a "-" itself.
constexpr char kTo[] = " to ";
constexpr char kZoneIndent[] = "  ";

}  // namespace

std::vector<std::string> ProgramFactRows(const akai::ProgramFacts& program)
{
    std::vector<std::string> rows{akai::ProgramText(program, kTo)};
    for (const akai::KeygroupFacts& keygroup : program.keygroups) {
        rows.push_back(akai::KeygroupText(keygroup, kTo));
        for (const akai::ZoneFacts& zone : keygroup.zones)
            rows.push_back(kZoneIndent + akai::ZoneText(zone, kTo));
    }
    return rows;
}

std::vector<std::string> ProgramFailureRows(const std::string& failure)
{
    return {"Program " + failure};
}
