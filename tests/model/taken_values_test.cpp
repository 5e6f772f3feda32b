// What a file held comes back in the save of what was read from it, checked as the pattern-file
// fuzzer checks every input: the seed files of the fuzzer open and save back every value they
// held, and a save that leaves out any one element or attribute the readers take is caught.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/xml_node.h"
#include "framework/core/encoding.h"
#include "framework/core/exceptions.h"
#include "framework/core/file_io.h"
#include "model/pattern_base.h"
#include "support/model_file_test.h"
#include "support/random_designs.h"
#include "support/taken_values.h"
#include "support/test_data.h"

namespace {

using taken_values::FindTakenValueChange;
using taken_values::TakenMismatch;

std::filesystem::path SeedFolder()
{
    return TestDataFolder().parent_path() / "fuzz" / "corpus" / "patterns";
}

// The text as a file holds it and the program reads it back.
std::string Stored(const std::string& utf8)
{
    return fw::Windows1252ToUtf8(fw::Utf8ToWindows1252Referenced(utf8));
}

std::string Save(const TTWPatternBase& pattern)
{
    TILXMLTree tree;
    pattern.BuildXML(CreateTWDataRoot(tree));
    return Stored(tree.BuildXML());
}

// A seed file the model reads, with the save of what it read.
struct ReadSeed {
    std::filesystem::path File;
    std::unique_ptr<TILXMLTree> Document;
    std::string Saved;
};

class TakenValuesTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        // As the program reads files once its main window exists.
        SetXMLNameCheck(false);
    }

    // Every pattern or font file among the seeds that the model reads (the broken ones it
    // refuses are left out), read as the fuzzer reads its input.
    static std::vector<ReadSeed> ReadSeeds(bool generatedOnly)
    {
        std::vector<ReadSeed> seeds;
        for (const auto& entry : std::filesystem::directory_iterator(SeedFolder())) {
            const std::string name = entry.path().filename().string();
            const std::string extension = entry.path().extension().string();
            if ((extension != ".tvl" && extension != ".tvf") || (generatedOnly && name.rfind("gen-", 0) != 0)) {
                continue;
            }
            auto document = std::make_unique<TILXMLTree>();
            std::unique_ptr<TTWPatternBase> pattern;
            try {
                document->ParseFileBytes(fw::ReadFileBytes(entry.path()));
                pattern = CreatePatternFromXML(*document);
            } catch (const fw::Exception&) {
                continue;
            }
            if (pattern != nullptr) {
                seeds.push_back({entry.path(), std::move(document), Save(*pattern)});
            }
        }
        return seeds;
    }

    static std::optional<TakenMismatch> Compare(const TILXMLTree& file, const std::string& saved)
    {
        TILXMLTree tree;
        tree.ParseText(saved);
        return FindTakenValueChange(file, tree);
    }
};

TEST_F(TakenValuesTest, EverySeedFileTheModelReadsSavesBackWhatItHeld)
{
    const std::vector<ReadSeed> seeds = ReadSeeds(false);
    // Every kind's seeds, the regression files besides: a check over a few files proves little.
    EXPECT_GE(seeds.size(), 20U);
    for (const ReadSeed& seed : seeds) {
        const std::optional<TakenMismatch> mismatch = Compare(*seed.Document, seed.Saved);
        EXPECT_FALSE(mismatch.has_value()) << seed.File << ": <" << mismatch->Path << "> was \"" << mismatch->InFile
                                           << "\", saved \"" << mismatch->Saved << "\"";
    }
}

// Every element of the save that the readers take by its tag and that holds a value, and
// every such attribute: each in turn is left out of the save (renamed to a tag no reader
// takes, or the attribute dropped), as a writer that forgot it would, and the check must
// name it. The save of each generated seed is taken as the file: its every value is the
// writers'.
TEST_F(TakenValuesTest, ASaveThatLeavesOutAnyElementOrAttributeTheReadersTakeIsCaught)
{
    int elementsLeftOut = 0;
    int attributesLeftOut = 0;
    bool embeddedFont = false;
    bool selvedges = false;
    bool twistCards = false;
    for (const ReadSeed& seed : ReadSeeds(true)) {
        TILXMLTree file;
        file.ParseText(seed.Saved);
        ASSERT_FALSE(FindTakenValueChange(file, file).has_value()) << seed.File;
        // The elements by their place: the index of each child on the way down from the root.
        std::vector<std::vector<int>> places;
        const std::function<void(const TILXMLNode&, std::vector<int>&)> collect = [&](const TILXMLNode& node,
                                                                                      std::vector<int>& place) {
            for (int i = 0; i < node.ChildCount(); ++i) {
                place.push_back(i);
                places.push_back(place);
                collect(*node.GetChild(i), place);
                place.pop_back();
            }
        };
        const TILXMLNode* pattern = taken_values::PatternElement(file);
        ASSERT_NE(pattern, nullptr);
        std::vector<int> start;
        collect(*pattern, start);
        const auto at = [](const TILXMLNode& top, const std::vector<int>& place) {
            const TILXMLNode* node = &top;
            for (const int i : place) {
                node = node->GetChild(i);
            }
            return node;
        };
        for (const std::vector<int>& place : places) {
            const TILXMLNode& element = *at(*pattern, place);
            const TILXMLNode& parent = *element.Parent();
            const bool row = taken_values::IsGridRows(parent.Tag()) && element.Value().find('X') != std::string::npos;
            const bool taken = taken_values::TakesChild(parent, element.Tag()) && taken_values::HoldsTakenValue(element);
            const std::string what = seed.File.filename().string() + ": " + element.GetPath();
            if (row || taken) {
                TILXMLTree changed;
                changed.ParseText(seed.Saved);
                const_cast<TILXMLNode*>(at(*taken_values::PatternElement(changed), place))->SetTag("LeftOut");
                const std::optional<TakenMismatch> mismatch = FindTakenValueChange(file, changed);
                EXPECT_TRUE(mismatch.has_value()) << what << " left out of the save is not caught";
                ++elementsLeftOut;
                embeddedFont = embeddedFont || (element.Tag() == "Font" && parent.Tag() == "Font");
                selvedges = selvedges || element.Tag() == "Selvedges";
                // The twist-patterned reader takes its cards' hole colours beside the threading.
                twistCards = twistCards || (taken_values::KindAt(element) == PatternTypeTwistPatterned
                                            && element.GetPath().find("Pattern/Cards") != std::string::npos);
            }
            for (const TILXMLAttribute& attribute : element.Attributes()) {
                if (!taken_values::TakesAttribute(element, attribute.Name) || fw::Trim(attribute.Value).empty()) {
                    continue;
                }
                TILXMLTree changed;
                changed.ParseText(seed.Saved);
                auto* target = const_cast<TILXMLNode*>(at(*taken_values::PatternElement(changed), place));
                std::vector<std::pair<std::string, std::string>> kept;
                for (const TILXMLAttribute& other : target->Attributes()) {
                    if (other.Name != attribute.Name) {
                        kept.emplace_back(other.Name, other.Value);
                    }
                }
                target->ClearAttributes();
                for (const auto& [name, value] : kept) {
                    target->AddAttribute(name, value);
                }
                EXPECT_TRUE(FindTakenValueChange(file, changed).has_value())
                    << what << " " << attribute.Name << " left out of the save is not caught";
                ++attributesLeftOut;
            }
        }
    }
    // Both faults the fuzzer once let through are among them, a twist-patterned design's
    // cards too, and a good many more.
    EXPECT_TRUE(embeddedFont);
    EXPECT_TRUE(selvedges);
    EXPECT_TRUE(twistCards);
    EXPECT_GT(elementsLeftOut, 200);
    EXPECT_GT(attributesLeftOut, 50);
}

// Random designs of every kind, as the editors' round trips make them: the model reads back
// what it wrote, saves it to the same text, and keeps every value.
TEST_F(TakenValuesTest, RandomDesignsOfEveryKindReadBackWhole)
{
    for (int kind = PatternTypeFont; kind <= PatternTypeTwistPatterned; ++kind) {
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            const std::string saved = Save(*random_designs::RandomDesign(kind, seed, 1 + static_cast<int>(seed % 12)));
            TILXMLTree file;
            file.ParseText(saved);
            std::unique_ptr<TTWPatternBase> read;
            try {
                read = CreatePatternFromXML(file);
            } catch (const fw::Exception& error) {
                ADD_FAILURE() << "kind " << kind << " seed " << seed << ": " << error.Message() << "\n" << saved;
                continue;
            }
            ASSERT_NE(read, nullptr);
            const std::string again = Save(*read);
            EXPECT_EQ(again, saved) << "kind " << kind << " seed " << seed;
            const std::optional<TakenMismatch> mismatch = Compare(file, again);
            EXPECT_FALSE(mismatch.has_value()) << "kind " << kind << " seed " << seed << ": <" << mismatch->Path << ">";
        }
    }
}

} // namespace
