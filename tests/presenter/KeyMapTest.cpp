// The key map: which boxes a program gives, which box a point hits, that a
// click lands in the box drawn under it, and what a click on the map of the
// sample disk's program plays.
#include "presenter/KeyMap.h"
#include "tests/presenter/PresenterFixture.h"
#include "tests/support/SampleImages.h"

namespace {

using akai::FileNode;
using akai::KeygroupFacts;
using akai::ProgramFacts;
using akai::ZoneFacts;

ZoneFacts Zone(const std::string& name, std::optional<int> sample, uint8_t low = 0,
               uint8_t high = 127)
{
    ZoneFacts zone;
    zone.sampleName = name;
    zone.sample = sample;
    zone.lowVelocity = low;
    zone.highVelocity = high;
    return zone;
}

KeygroupFacts Keygroup(int number, uint8_t low, uint8_t high, std::vector<ZoneFacts> zones)
{
    KeygroupFacts keygroup;
    keygroup.number = number;
    keygroup.lowKey = low;
    keygroup.highKey = high;
    keygroup.zones = std::move(zones);
    return keygroup;
}

// Files 0 and 1 are the pair "STR", 2 is mono, 3 a right half whose left
// half the volume does not hold.
std::vector<FileNode> VolumeFiles()
{
    std::vector<FileNode> files(4);
    const char* names[] = {"STR       -L", "STR       -R", "BASS        ", "LONE      -R"};
    for (int i = 0; i < 4; ++i) {
        files[i].index = i;
        files[i].name = names[i];
        files[i].isSample = true;
    }
    files[0].pair = files[1].pair = std::make_pair(0, 1);
    files[3].pair = std::make_pair(7, 3);
    return files;
}

struct MapCase {
    const char* name;
    std::vector<KeygroupFacts> keygroups;
    std::vector<KeyMapBox> boxes;
};

void PrintTo(const MapCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeyMapBoxesTest : public testing::TestWithParam<MapCase> {};

TEST_P(KeyMapBoxesTest, GivesABoxPerZoneAndOnePerPair)
{
    ProgramFacts program;
    program.lowKey = 24;
    program.highKey = 96;
    program.keygroups = GetParam().keygroups;
    EXPECT_EQ(MakeKeyMap(program, VolumeFiles()).boxes, GetParam().boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, KeyMapBoxesTest,
    testing::Values(
        // Zones in their order; a missing sample has a box that plays nothing.
        MapCase{
            "Zones",
            {Keygroup(1, 30, 40, {Zone("BASS", 2, 0, 63), Zone("GONE", std::nullopt, 64, 127)})},
            {{30, 40, 0, 63, 1, "BASS", 2, false},
             {30, 40, 64, 127, 1, "GONE", std::nullopt, false}}},
        // Both halves over the same velocities: one box, named as the pair,
        // that plays the left half (and so the pair).
        MapCase{"Pair",
                {Keygroup(2, 30, 40, {Zone("STR       -R", 1), Zone("STR       -L", 0)})},
                {{30, 40, 0, 127, 2, "STR", 0, true}}},
        // Over other velocities, or in two keygroups, the halves are boxes of
        // their own; so is a half whose partner the volume does not hold.
        MapCase{"HalvesApart",
                {Keygroup(1, 30, 40, {Zone("STR       -L", 0, 0, 63), Zone("STR       -R", 1)}),
                 Keygroup(2, 50, 60, {Zone("LONE      -R", 3)})},
                {{30, 40, 0, 63, 1, "STR       -L", 0, false},
                 {30, 40, 0, 127, 1, "STR       -R", 1, false},
                 {50, 60, 0, 127, 2, "LONE      -R", 3, false}}},
        // The keys are the keygroup's within the program's (24 to 96).
        MapCase{"ProgramKeys",
                {Keygroup(1, 0, 30, {Zone("BASS", 2)}), Keygroup(2, 100, 127, {Zone("BASS", 2)}),
                 Keygroup(3, 90, 127, {Zone("BASS", 2)})},
                {{24, 30, 0, 127, 1, "BASS", 2, false}, {90, 96, 0, 127, 3, "BASS", 2, false}}}),
    [](const testing::TestParamInfo<MapCase>& info) { return info.param.name; });

// Two keygroups that overlap: the later one is drawn over the earlier.
KeyMap Overlapping()
{
    KeyMap map;
    map.boxes = {{10, 20, 0, 127, 1, "LOW", 0, false}, {15, 30, 64, 100, 2, "HIGH", 1, false}};
    return map;
}

TEST(KeyMapHit, IsTheLastBoxHoldingThePoint)
{
    struct Hit {
        KeyMapPoint point;
        std::optional<size_t> box;
    };
    const Hit hits[] = {
        {{10.0, 0.0}, 0},      // a box's lowest key and velocity are in it
        {{20.99, 127.99}, 0},  // its highest key spans up to the next one
        {{21.0, 50.0}, std::nullopt},
        {{17.5, 80.0}, 1},   // where both are, the one on top
        {{17.5, 101.0}, 0},  // above the later box's velocities
        {{25.0, 63.99}, std::nullopt},
        {{9.99, 50.0}, std::nullopt},
        {{-1.0, -1.0}, std::nullopt},
        {{200.0, 200.0}, std::nullopt},
    };
    for (const Hit& hit : hits)
        EXPECT_EQ(BoxAt(Overlapping(), hit.point), hit.box)
            << hit.point.key << ", " << hit.point.velocity;
}

// Every pixel of a map, whatever its size, hits the box drawn on top of it,
// and a pixel drawn in no box hits nothing.
TEST(KeyMapHit, LandsInTheBoxDrawnUnderThePixel)
{
    KeyMap map = Overlapping();
    map.boxes.push_back({0, 0, 0, 0, 3, "CORNER", 2, false});
    map.boxes.push_back({127, 127, 127, 127, 4, "TOP", 2, false});
    const std::pair<int, int> sizes[] = {{128, 128}, {300, 77}, {37, 13}, {1024, 300}};
    for (const auto& [width, height] : sizes) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::optional<size_t> drawn;
                for (size_t b = 0; b < map.boxes.size(); ++b) {
                    const PixelRect r = BoxPixels(map.boxes[b], width, height);
                    if (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height)
                        drawn = b;
                }
                ASSERT_EQ(BoxAt(map, PointAt(x, y, width, height)), drawn)
                    << width << "x" << height << " at " << x << ", " << y;
            }
        }
    }
    // A map of 128 keys over 128 pixels gives each key one column; velocity
    // 127 is the top row.
    EXPECT_EQ(BoxPixels(map.boxes[0], 128, 128), (PixelRect{10, 0, 11, 128}));
    EXPECT_EQ(BoxPixels(map.boxes[3], 128, 128), (PixelRect{127, 0, 1, 1}));
}

// The "DRUM KIT" program of the sample disk's "INFO" volume, shown.
class ProgramShownTest : public PresenterTest {
public:
    void SetUp() override
    {
        PresenterTest::SetUp();
        Choose(kSampleDisk);
        m_presenter.OnVolumeSelected(kInfoVolume);
        ClickFile(kDrumKitProgram);
        m_preview.played.clear();
    }
};

TEST_F(ProgramShownTest, ShowsTheProgramsKeyMapInPlaceOfTheWaveform)
{
    EXPECT_EQ(m_view.waveformFrames, 0u);
    EXPECT_EQ(m_view.keyMap.boxes,
              (std::vector<KeyMapBox>{{36, 47, 0, 127, 1, "KICK", kKick, false},
                                      {48, 59, 0, 127, 2, "PAD", kPadLeft, true},
                                      {60, 72, 0, 63, 3, "LOOPED", kLooped, false},
                                      {60, 72, 64, 127, 3, "SNARE", std::nullopt, false},
                                      {73, 96, 0, 127, 4, "HIGH PITCH", kHighPitch, false}}));
    // A sample shown after it has its waveform back.
    ClickFile(kKick);
    EXPECT_TRUE(m_view.keyMap.boxes.empty());
    EXPECT_GT(m_view.waveformFrames, 0u);
}

TEST_F(ProgramShownTest, AClickPlaysTheSampleOfTheBoxUnderIt)
{
    struct Click {
        KeyMapPoint point;
        const char* played;  // the file the preview was given; null for none
        int channels;
        const char* message;
    };
    const Click clicks[] = {
        {{40.5, 100.0}, "KICK        ", 1, "Ok"},
        {{50.0, 10.0}, "PAD       -L", 2, "Ok"},  // the pair plays
        {{65.0, 30.0}, "LOOPED      ", 1, "Ok"},
        {{65.0, 100.0}, nullptr, 0, "\"SNARE\" is not in this volume"},
        {{20.0, 50.0}, nullptr, 0, nullptr},  // no box there: nothing changes
    };
    for (const Click& click : clicks) {
        m_preview.played.clear();
        m_view.message = "before";
        m_presenter.OnKeyMapClicked(click.point);
        EXPECT_EQ(m_preview.played, click.played != nullptr ? Strings{click.played} : Strings{});
        if (click.played != nullptr) {
            EXPECT_EQ(m_preview.channels, click.channels);
        }
        EXPECT_EQ(m_view.message, click.message != nullptr ? click.message : "before");
        // The program stays the file shown, and Save sample still finds it.
        EXPECT_EQ(Rows(BrowserList::Information).at(2), "Name: DRUM KIT    ");
        m_presenter.OnSaveSample(Files());
        EXPECT_EQ(m_view.calls, Strings{});
    }
}

}  // namespace
