// The sampler's note-name table, which the window and the command line both
// name notes from.
#include <gtest/gtest.h>

#include <string>

#include "disk/NoteNames.h"

namespace {

// Each note owns kNoteNameWidth characters of the one NoteNames string, padded with spaces, so a
// cell is cut out by offset.
std::string Cell(int note)
{
    return std::string(NoteNames + note * kNoteNameWidth, kNoteNameWidth);
}

TEST(NoteNamesTest, NamesTheCellsAsTheSamplerDoes)
{
    EXPECT_EQ(Cell(0), "C-2 ");
    EXPECT_EQ(Cell(1), "C#-2");
    EXPECT_EQ(Cell(12), "C-1 ");
    EXPECT_EQ(Cell(24), "C-0 ");
    EXPECT_EQ(Cell(25), "C#0 ");
    EXPECT_EQ(Cell(60), "C3  ");
    EXPECT_EQ(Cell(127), "G8  ");
    // The cells run on with no terminator between them, so the whole table is one 512-character
    // string.
    EXPECT_EQ(std::string(NoteNames).size(), 512u);
}

TEST(NoteNamesTest, EveryCellIsItsNoteAndOctavePadded)
{
    static const char* const kNotes[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                           "F#", "G",  "G#", "A",  "A#", "B"};
    for (int note = 0; note < kNoteCount; ++note) {
        // The octave is note / 12 - 2: note 0 gives C-2 and note 60 gives C3. Note 24 falls in
        // octave 0 and is written "C-0" instead.
        std::string expected = kNotes[note % 12] + std::to_string(note / 12 - 2);
        if (note == 24)
            expected = "C-0";
        expected.resize(kNoteNameWidth, ' ');
        EXPECT_EQ(Cell(note), expected) << "note " << note;
    }
}

}  // namespace
