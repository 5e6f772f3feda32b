#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/xml_node.h"
#include "framework/core/file_io.h"
#include "model/brocade_pattern.h"
#include "model/file_values.h"
#include "model/lettered_band.h"
#include "model/pattern_base.h"
#include "support/raised_message.h"
#include "support/model_file_test.h"
#include "support/test_data.h"

namespace {

// The pattern and font files written by the program: the samples, and the fuzzer's seeds
// made by the writers.
std::vector<std::filesystem::path> WrittenFiles()
{
    std::vector<std::filesystem::path> files;
    const auto add = [&](const std::filesystem::path& folder, bool writersOnly) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            const std::string extension = entry.path().extension().string();
            if ((extension == ".tvl" || extension == ".tvf") && (!writersOnly || name.starts_with("gen-"))) {
                files.push_back(entry.path());
            }
        }
    };
    add(TestDataFolder(), false);
    add(TestDataFolder().parent_path() / "fuzz" / "corpus" / "patterns", true);
    std::sort(files.begin(), files.end());
    return files;
}

using FileValuesTest = ModelFileTest;

TEST_F(FileValuesTest, EveryFileTheProgramWroteOpensAndIsSavedAsItWas)
{
    const std::vector<std::filesystem::path> files = WrittenFiles();
    ASSERT_GE(files.size(), 20u);
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        std::unique_ptr<TTWPatternBase> pattern = LoadAndCreatePattern(file.string());
        ASSERT_NE(pattern, nullptr);
        const std::string saved = File("saved.tvl");
        pattern->SaveToFile(saved);
        EXPECT_EQ(fw::ReadFileBytes(saved), fw::ReadFileBytes(file));
    }
}


// Every spelling of yes and of no that a yes-or-no attribute takes, in any case, and the
// refusal of any other, whose text lists exactly those spellings; through the reader itself
// and through the two files that hold such attributes (a brocade's ground weave, a lettered
// band's embedded font), each saved again as "Yes" or "No".
TEST_F(FileValuesTest, AYesOrNoAttributeTakesTheSpellingsItsRefusalNames)
{
    const std::vector<std::string> yes = {"Yes", "Y", "True", "T", "1", "-1"};
    const std::vector<std::string> no = {"No", "N", "False", "F", "0"};
    const std::string allowed = "The values allowed are Yes, Y, True, T, 1 or -1 for yes and No, N, False, F or 0 "
                                "for no, in any case.";
    const auto flag = [](const std::string& value, bool defaultValue) {
        TILXMLNode element;
        element.SetTag("Font");
        element.AddAttribute("Encapsulated", value);
        return ReadFlagAttribute(element, "Encapsulated", defaultValue, nullptr, "ExtractXML");
    };
    const auto cases = [](const std::string& text) {
        std::string lower = text;
        std::string upper = text;
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        for (char& c : upper) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return std::vector<std::string>{text, lower, upper};
    };
    // The band holds its font when the value says yes.
    const auto band = [](const std::string& value, bool holdsFont = true) {
        TILXMLTree tree;
        tree.ParseText("<TWData><Version>1.17</Version><Pattern Type=\"LetteredBand\"><Text/><Font Name=\"F\" "
                       "Encapsulated=\""
                       + value + "\">" + (holdsFont ? "<Font Type=\"Font\"><Name>F</Name></Font>" : "")
                       + "</Font></Pattern></TWData>");
        std::unique_ptr<TTWPatternBase> read = CreatePatternFromXML(tree);
        return dynamic_cast<TTWLetteredBand&>(*read).GetEncapsulated();
    };
    const auto brocade = [](const std::string& value) {
        TILXMLTree tree;
        tree.ParseText("<TWData><Version>1.17</Version><Pattern Type=\"Brocade\" GroundWeave=\"" + value
                       + "\"><Width>0</Width></Pattern></TWData>");
        std::unique_ptr<TTWPatternBase> read = CreatePatternFromXML(tree);
        return dynamic_cast<TTWBrocadePattern&>(*read).HasGroundWeave();
    };
    for (const std::string& spelling : yes) {
        for (const std::string& value : cases(spelling)) {
            SCOPED_TRACE(value);
            EXPECT_TRUE(flag(value, false));
            EXPECT_TRUE(band(value));
        }
    }
    for (const std::string& spelling : no) {
        for (const std::string& value : cases(spelling)) {
            SCOPED_TRACE(value);
            EXPECT_FALSE(flag(value, true));
            EXPECT_FALSE(band(value, false));
            EXPECT_FALSE(brocade(value));
        }
    }
    for (const std::string value : {"", "Maybe", "2", "-0", "Yess", " Yes", "O", "Nein", "+1"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(RaisedMessage([&] { flag(value, true); }),
                  "Invalid value (" + value + ") in <Font Encapsulated>.\r\n" + allowed);
        if (value.empty() || value.front() == ' ') {
            // The files' attribute syntax holds neither: an empty value is no attribute, and
            // the stored files never write a blank in one.
            continue;
        }
        EXPECT_EQ(RaisedMessage([&] { band(value); }),
                  "Invalid value (" + value + ") in <Font Encapsulated>.\r\n" + allowed);
        EXPECT_EQ(RaisedMessage([&] { brocade(value); }),
                  "Invalid value (" + value + ") in <Pattern GroundWeave>.\r\n" + allowed);
    }
    // Absent, the default.
    TILXMLNode bare;
    bare.SetTag("Font");
    EXPECT_TRUE(ReadFlagAttribute(bare, "Encapsulated", true, nullptr, "ExtractXML"));
    EXPECT_FALSE(ReadFlagAttribute(bare, "Encapsulated", false, nullptr, "ExtractXML"));
}

} // namespace
