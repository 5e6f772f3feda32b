// Free texts that a file holds as an element's value (the notes of a brocade and of a lettered
// band, the names of a font's letters) come back with the blanks at their ends: the reader
// trims the blanks around a value, so the writer must keep those of the text from it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/brocade_pattern.h"
#include "model/font.h"
#include "model/lettered_band.h"
#include "model/pattern_base.h"
#include "support/model_file_test.h"

namespace {

class TextValueEndsTest : public ModelFileTest {
protected:
    template <class Kind>
    std::unique_ptr<Kind> SavedAndRead(Kind& pattern)
    {
        pattern.SaveToFile(File("text.tvl"));
        std::unique_ptr<TTWPatternBase> read = LoadAndCreatePattern(File("text.tvl"));
        auto* kind = dynamic_cast<Kind*>(read.get());
        EXPECT_NE(kind, nullptr);
        read.release();
        return std::unique_ptr<Kind>(kind);
    }
};

const char* const Texts[] = {"  indented", "trailing  ", " both\r\nlines ", " ", "\tand a tab "};

TEST_F(TextValueEndsTest, BrocadeNotesKeepTheirBlanks)
{
    for (const char* text : Texts) {
        TTWBrocadePattern brocade;
        brocade.SetNotes(text);
        EXPECT_EQ(SavedAndRead(brocade)->Notes(), text);
    }
}

TEST_F(TextValueEndsTest, LetteredBandNotesKeepTheirBlanks)
{
    for (const char* text : Texts) {
        TTWLetteredBand band;
        band.SetNotes(text);
        EXPECT_EQ(SavedAndRead(band)->Notes(), text);
    }
}

TEST_F(TextValueEndsTest, LetterNamesKeepTheirBlanks)
{
    TTWFont font;
    for (const char* text : Texts) {
        font.AddChar(std::string(1, static_cast<char>('A' + font.GetCharCount())), text);
    }
    font.SaveToFile(File("font.tvf"));
    TTWFont read;
    read.LoadFromFile(File("font.tvf"));
    ASSERT_EQ(read.GetCharCount(), font.GetCharCount());
    for (int i = 0; i < font.GetCharCount(); ++i) {
        EXPECT_EQ(read.GetChar(i)->Name, font.GetChar(i)->Name);
    }
}

} // namespace
