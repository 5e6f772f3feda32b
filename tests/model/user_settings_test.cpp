/*
 * Checks the user settings: the values a new object starts with, the trip through the settings
 * file, the exact bytes written, how missing, odd and damaged input is read, and where the
 * settings file and the dialogs' start folder are looked for. Most tests change fields on one
 * TTWUserSettings, write it with SaveToFile and load a second object with LoadFromFile. Others
 * feed an XML fragment through ReadSettings, which calls ExtractXML on an object that already
 * holds values. Each test that touches the disk works in its own ScratchFolder, removed when the
 * test ends. Environment variables, the working folder and the XML name check belong to the whole
 * process, so the tests that change them hold the change in a ScopedEnvironment or a block, or set
 * the old value back themselves.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "foundation/generic_exception.h"
#include "foundation/xml_node.h"
#include "framework/core/file_io.h"
#include "model/user_settings.h"
#include "support/scoped_environment.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own for one test, removed with everything in it afterwards.
class ScratchFolder {
public:
    // The process id and the test's name keep two test runs, and two tests of one run, out of each
    // other's folders. Anything left at that path from an earlier process with the same id is
    // removed first, so each test starts from an empty folder.
    ScratchFolder()
    {
        // Other builds may run the same tests at the same time.
        const std::string name = "tavelin_settings_" + std::to_string(::getpid()) + "_"
                                 + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // Uses the error_code overload of remove_all, so a failure to clean up is dropped instead of
    // being thrown out of a destructor.
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // Not copyable, because a copy's destructor would remove the folder while the original is
    // still in use.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& Path() const { return path_; }
    // The folder as the settings hold folders: with a trailing '/'.
    std::string Text() const { return path_.generic_string() + "/"; }

private:
    // An absolute folder under the system's temporary directory.
    fs::path path_;
};

// A folder that not even an administrator may create files in.
const fs::path UnwritableFolder = "/proc/self";

// Replaces any file of that name with exactly these bytes; binary mode keeps line ends as given.
void WriteText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Settings read from the text of a "UserSettings" element.
void ReadSettings(TTWUserSettings& settings, const std::string& settingsText)
{
    TILXMLTree tree;
    // The fragment is wrapped in the same two outer elements the settings file has, so the path
    // passed to FindTag finds it.
    tree.ParseText("<TVL><UserSettings>" + settingsText + "</UserSettings></TVL>");
    // ExtractXML reads into the settings as they stand. Fields whose keys the fragment leaves out
    // therefore keep whatever the caller set before, which MissingKeysKeepTheirValues relies on.
    settings.ExtractXML(tree.FindTag("TVL/UserSettings", true));
}

// Compares field by field with EXPECT, so every differing value is reported and not only the
// first. The ratios use EXPECT_DOUBLE_EQ, which allows a few units in the last place;
// RatiosAtTheEndsOfTheNumbersComeBackFromTheFile checks those exactly instead. Profiles are
// matched by position, kind and name only.
void ExpectSameSettings(const TTWUserSettings& a, const TTWUserSettings& b)
{
    EXPECT_EQ(a.System.CheckTVLReg, b.System.CheckTVLReg);
    EXPECT_EQ(a.General.ShowNotes, b.General.ShowNotes);
    EXPECT_EQ(a.General.BackColour, b.General.BackColour);
    EXPECT_EQ(a.General.LongFloat3Colour, b.General.LongFloat3Colour);
    EXPECT_EQ(a.General.LongFloat4Colour, b.General.LongFloat4Colour);
    EXPECT_EQ(a.General.LongFloat5Colour, b.General.LongFloat5Colour);
    EXPECT_EQ(a.General.GridHighlight.X, b.General.GridHighlight.X);
    EXPECT_EQ(a.General.GridHighlight.Y, b.General.GridHighlight.Y);
    EXPECT_EQ(a.General.GridHighlight.Colour, b.General.GridHighlight.Colour);
    EXPECT_EQ(a.General.GridHighlight.Width, b.General.GridHighlight.Width);
    EXPECT_EQ(a.General.TwineUseDefault, b.General.TwineUseDefault);
    EXPECT_EQ(a.General.STwineColour, b.General.STwineColour);
    EXPECT_EQ(a.General.ZTwineColour, b.General.ZTwineColour);
    EXPECT_EQ(a.General.CutSelection, b.General.CutSelection);
    EXPECT_EQ(a.Layout.SnapshotPanel.Pos, b.Layout.SnapshotPanel.Pos);
    EXPECT_EQ(a.Layout.SnapshotPanel.Vert, b.Layout.SnapshotPanel.Vert);
    EXPECT_EQ(a.Layout.SnapshotPanel.Horz, b.Layout.SnapshotPanel.Horz);
    EXPECT_EQ(a.WeavingImage.GridColour, b.WeavingImage.GridColour);
    EXPECT_EQ(a.WeavingImage.TagColour, b.WeavingImage.TagColour);
    EXPECT_EQ(a.WeavingImage.ShowTurnDir, b.WeavingImage.ShowTurnDir);
    EXPECT_DOUBLE_EQ(a.ImageSizeRatios.Image.Width, b.ImageSizeRatios.Image.Width);
    EXPECT_DOUBLE_EQ(a.ImageSizeRatios.Image.Centre, b.ImageSizeRatios.Image.Centre);
    EXPECT_DOUBLE_EQ(a.ImageSizeRatios.Image.End, b.ImageSizeRatios.Image.End);
    EXPECT_DOUBLE_EQ(a.ImageSizeRatios.DoubleFace.Width, b.ImageSizeRatios.DoubleFace.Width);
    EXPECT_DOUBLE_EQ(a.ImageSizeRatios.DoubleFace.Height, b.ImageSizeRatios.DoubleFace.Height);
    EXPECT_DOUBLE_EQ(a.ImageSizeRatios.Brocade.Width, b.ImageSizeRatios.Brocade.Width);
    EXPECT_DOUBLE_EQ(a.ImageSizeRatios.Brocade.Height, b.ImageSizeRatios.Brocade.Height);
    EXPECT_DOUBLE_EQ(a.ImageSizeRatios.Twill31.Width, b.ImageSizeRatios.Twill31.Width);
    EXPECT_DOUBLE_EQ(a.ImageSizeRatios.Twill31.Height, b.ImageSizeRatios.Twill31.Height);
    EXPECT_EQ(a.DefaultRotations.Image, b.DefaultRotations.Image);
    EXPECT_EQ(a.DefaultRotations.DoubleFace, b.DefaultRotations.DoubleFace);
    EXPECT_EQ(a.DefaultRotations.Brocade, b.DefaultRotations.Brocade);
    EXPECT_EQ(a.DefaultRotations.Twill31, b.DefaultRotations.Twill31);
    EXPECT_EQ(a.DoubleFace.DefaultThread, b.DoubleFace.DefaultThread);
    EXPECT_EQ(a.BrokenTwill.ColourInterchange, b.BrokenTwill.ColourInterchange);
    EXPECT_EQ(a.BrokenTwill.DefaultTwill, b.BrokenTwill.DefaultTwill);
    EXPECT_EQ(a.Brocade.ShowLongFloat4, b.Brocade.ShowLongFloat4);
    EXPECT_EQ(a.Brocade.ShowLongFloat6, b.Brocade.ShowLongFloat6);
    EXPECT_EQ(a.Brocade.ShowLongFloat8, b.Brocade.ShowLongFloat8);
    EXPECT_EQ(a.Brocade.ShowLongFloat10, b.Brocade.ShowLongFloat10);
    EXPECT_EQ(a.Brocade.ColLongFloat4, b.Brocade.ColLongFloat4);
    EXPECT_EQ(a.Brocade.ColLongFloat6, b.Brocade.ColLongFloat6);
    EXPECT_EQ(a.Brocade.ColLongFloat8, b.Brocade.ColLongFloat8);
    EXPECT_EQ(a.Brocade.ColLongFloat10, b.Brocade.ColLongFloat10);
    EXPECT_EQ(a.Brocade.DefaultThread, b.Brocade.DefaultThread);
    EXPECT_EQ(a.TwistPatterned.DefaultRotation, b.TwistPatterned.DefaultRotation);
    EXPECT_DOUBLE_EQ(a.TwistPatterned.Ratio.Width, b.TwistPatterned.Ratio.Width);
    EXPECT_DOUBLE_EQ(a.TwistPatterned.Ratio.Height, b.TwistPatterned.Ratio.Height);
    EXPECT_EQ(a.TwistPatterned.UseTwist, b.TwistPatterned.UseTwist);
    EXPECT_EQ(a.Printer.Index, b.Printer.Index);
    EXPECT_EQ(a.Printer.PaperSize, b.Printer.PaperSize);
    EXPECT_EQ(a.Printer.FontSize, b.Printer.FontSize);
    EXPECT_EQ(a.DefaultNotes, b.DefaultNotes);
    EXPECT_EQ(a.Directories.LastLoad, b.Directories.LastLoad);
    EXPECT_EQ(a.Directories.LastSave, b.Directories.LastSave);
    EXPECT_EQ(a.Directories.LastBrowse, b.Directories.LastBrowse);
    // ASSERT stops the comparison here, so the loop below never indexes past the end of the
    // shorter list.
    ASSERT_EQ(a.EditorProfiles().Count(), b.EditorProfiles().Count());
    for (int i = 0; i < a.EditorProfiles().Count(); ++i) {
        // Kind is compared as well as Name, so a Block profile read back as a WeavingImage profile
        // is caught.
        EXPECT_EQ(a.EditorProfiles().GetProfile(i)->Kind(), b.EditorProfiles().GetProfile(i)->Kind());
        EXPECT_EQ(a.EditorProfiles().GetProfile(i)->Name, b.EditorProfiles().GetProfile(i)->Name);
    }
}

// Every value away from its default; the folders are sub-folders of the scratch folder.
void ChangeEverything(TTWUserSettings& settings, const ScratchFolder& scratch)
{
    // Each value differs from the default that NewSettingsHoldTheDefaults checks, so a field the
    // file drops, or mixes up with another, shows as a mismatch after the round trip.
    settings.System.CheckTVLReg = false;
    settings.General.ShowNotes = TTWNotesMode::Floating;
    // The top bit is set: written as a signed 32-bit integer this is -2147483628, as
    // WritesTheFileByteForByte shows for the same value.
    settings.General.BackColour = 0x80000014;
    settings.General.LongFloat3Colour = 0x010203;
    settings.General.LongFloat4Colour = 0x040506;
    settings.General.LongFloat5Colour = 0x070809;
    // Every member gets a different value, so two members swapped on the way through the file
    // would show.
    settings.General.GridHighlight = {5, 6, 0x80000010, 3};
    settings.General.TwineUseDefault = false;
    settings.General.STwineColour = 0x0A0B0C;
    settings.General.ZTwineColour = 0x0D0E0F;
    settings.General.CutSelection = false;
    settings.Layout.SnapshotPanel = {2, 3, 4};
    settings.WeavingImage.GridColour = 0x111111;
    settings.WeavingImage.TagColour = 0x222222;
    settings.WeavingImage.ShowTurnDir = 2;
    // Fractions such as 0.25 and 2.75 show whether the ratios are rounded to whole numbers on
    // their way through the file.
    settings.ImageSizeRatios.Image = {1.5, 0.25, 2.75};
    settings.ImageSizeRatios.DoubleFace = {3, 5};
    settings.ImageSizeRatios.Brocade = {4, 0.5};
    settings.ImageSizeRatios.Twill31 = {1, 7};
    settings.DefaultRotations.Image = TTWOrientation::Horizontal;
    settings.DefaultRotations.DoubleFace = TTWOrientation::Horizontal;
    settings.DefaultRotations.Brocade = TTWOrientation::Horizontal;
    settings.DefaultRotations.Twill31 = TTWOrientation::Horizontal;
    settings.DoubleFace.DefaultThread = 1;
    settings.BrokenTwill.ColourInterchange = TTWColourInterchange::Twist;
    settings.BrokenTwill.DefaultTwill = TTWTwillDirection::Z;
    settings.Brocade.ShowLongFloat4 = true;
    settings.Brocade.ShowLongFloat6 = true;
    settings.Brocade.ShowLongFloat8 = true;
    settings.Brocade.ShowLongFloat10 = true;
    settings.Brocade.ColLongFloat4 = 0x333333;
    settings.Brocade.ColLongFloat6 = 0x444444;
    settings.Brocade.ColLongFloat8 = 0x555555;
    settings.Brocade.ColLongFloat10 = 0x666666;
    settings.Brocade.DefaultThread = 0;
    settings.TwistPatterned.DefaultRotation = TTWOrientation::Horizontal;
    settings.TwistPatterned.Ratio = {2.5, 3.5};
    settings.TwistPatterned.UseTwist = true;
    settings.Printer.Index = 3;
    settings.Printer.PaperSize = 9;
    settings.Printer.FontSize = 12;
    // The notes hold CRLF line breaks, an empty line, characters XML must escape, brackets,
    // escaped UTF-8 bytes and characters from several scripts, including a four-byte one.
    settings.DefaultNotes = "Woven by me\r\n\r\nAt 50% & [twice] \xC3\xA9t\xC3\xA9 Ωμέγα 测试 😀";
    // Folder and profile names may hold what Windows-1252 lacks too.
    for (const char* sub : {"load 测试 Ω", "save", "browse"}) {
        // The folders are made on disk because reading drops stored folders that do not exist, as
        // FoldersThatAreGoneFallBackToTheStartFolder shows.
        fs::create_directories(scratch.Path() / sub);
    }
    settings.Directories.LastLoad = scratch.Text() + "load 测试 Ω/";
    settings.Directories.LastSave = scratch.Text() + "save/";
    settings.Directories.LastBrowse = scratch.Text() + "browse/";
    // Profiles are made with new and handed to the list, and the test never deletes them. The
    // names are set after Add, and the round trip expects them back, which works only if the list
    // keeps this very object.
    auto* image = new TTWDesignProfileWeavingImage;
    settings.EditorProfiles().Add(image);
    image->Name = "Close up 😀";
    auto* block = new TTWDesignProfileBlock;
    settings.EditorProfiles().Add(block);
    block->Name = "Grid";
}

} // namespace

TEST(UserSettings, NewSettingsHoldTheDefaults)
{
    const TTWUserSettings settings("/opt/tavelin");
    EXPECT_EQ(settings.ProgramFolder(), "/opt/tavelin/");
    EXPECT_TRUE(settings.System.CheckTVLReg);
    EXPECT_EQ(settings.General.ShowNotes, TTWNotesMode::Docked);
    // The default's top bit is set, so it is compared as an unsigned literal.
    EXPECT_EQ(settings.General.BackColour, 0x8000000Fu);
    EXPECT_EQ(settings.General.LongFloat3Colour, 0x0000FFu);
    EXPECT_EQ(settings.General.LongFloat4Colour, 0x00FFFFu);
    EXPECT_EQ(settings.General.LongFloat5Colour, 0xFF00FFu);
    EXPECT_EQ(settings.General.GridHighlight.X, 4);
    EXPECT_EQ(settings.General.GridHighlight.Y, 4);
    EXPECT_EQ(settings.General.GridHighlight.Colour, 0x0000FFu);
    EXPECT_EQ(settings.General.GridHighlight.Width, 1);
    EXPECT_TRUE(settings.General.TwineUseDefault);
    EXPECT_EQ(settings.General.STwineColour, 0x0000FFu);
    EXPECT_EQ(settings.General.ZTwineColour, 0xFF0000u);
    EXPECT_TRUE(settings.General.CutSelection);
    EXPECT_EQ(settings.Layout.SnapshotPanel.Pos, 0);
    EXPECT_EQ(settings.Layout.SnapshotPanel.Vert, 1);
    EXPECT_EQ(settings.Layout.SnapshotPanel.Horz, 2);
    EXPECT_EQ(settings.WeavingImage.GridColour, 0x808080u);
    EXPECT_EQ(settings.WeavingImage.TagColour, 0u);
    EXPECT_EQ(settings.WeavingImage.ShowTurnDir, 0);
    // Centre's default is 0, a value OddValuesReadByTheRules shows the reader keeps, unlike a
    // width of 0.
    EXPECT_EQ(settings.ImageSizeRatios.Image.Width, 3);
    EXPECT_EQ(settings.ImageSizeRatios.Image.Centre, 0);
    EXPECT_EQ(settings.ImageSizeRatios.Image.End, 5);
    EXPECT_EQ(settings.ImageSizeRatios.DoubleFace.Width, 2);
    EXPECT_EQ(settings.ImageSizeRatios.DoubleFace.Height, 4);
    EXPECT_EQ(settings.ImageSizeRatios.Brocade.Width, 2);
    EXPECT_EQ(settings.ImageSizeRatios.Brocade.Height, 2);
    EXPECT_EQ(settings.ImageSizeRatios.Twill31.Width, 2);
    EXPECT_EQ(settings.ImageSizeRatios.Twill31.Height, 6);
    EXPECT_EQ(settings.DefaultRotations.Image, TTWOrientation::Vertical);
    EXPECT_EQ(settings.DefaultRotations.DoubleFace, TTWOrientation::Vertical);
    EXPECT_EQ(settings.DefaultRotations.Brocade, TTWOrientation::Vertical);
    EXPECT_EQ(settings.DefaultRotations.Twill31, TTWOrientation::Vertical);
    EXPECT_EQ(settings.DoubleFace.DefaultThread, 2);
    EXPECT_EQ(settings.BrokenTwill.ColourInterchange, TTWColourInterchange::Turn);
    EXPECT_EQ(settings.BrokenTwill.DefaultTwill, TTWTwillDirection::S);
    EXPECT_FALSE(settings.Brocade.ShowLongFloat4);
    EXPECT_FALSE(settings.Brocade.ShowLongFloat6);
    EXPECT_FALSE(settings.Brocade.ShowLongFloat8);
    EXPECT_FALSE(settings.Brocade.ShowLongFloat10);
    EXPECT_EQ(settings.Brocade.ColLongFloat4, 0x00FFFFu);
    EXPECT_EQ(settings.Brocade.ColLongFloat6, 0x40BAE0u);
    EXPECT_EQ(settings.Brocade.ColLongFloat8, 0x0080FFu);
    EXPECT_EQ(settings.Brocade.ColLongFloat10, 0x0000FFu);
    EXPECT_EQ(settings.Brocade.DefaultThread, 2);
    EXPECT_EQ(settings.TwistPatterned.DefaultRotation, TTWOrientation::Vertical);
    EXPECT_EQ(settings.TwistPatterned.Ratio.Width, 2);
    EXPECT_EQ(settings.TwistPatterned.Ratio.Height, 3);
    EXPECT_FALSE(settings.TwistPatterned.UseTwist);
    EXPECT_EQ(settings.EditorProfiles().Count(), 0);
    // -1 is also what an Index that is no number reads as.
    EXPECT_EQ(settings.Printer.Index, -1);
    EXPECT_EQ(settings.Printer.PaperSize, 0);
    EXPECT_EQ(settings.Printer.FontSize, 10);
    EXPECT_EQ(settings.DefaultNotes, "");
    // The dialogs start where the program was started, not in the program's own folder.
    const std::string started = fs::current_path().generic_string() + "/";
    // This depends on the process's working folder;
    // DialogsStartWhereTheProgramWasStartedElseAtHome sets it back for this reason.
    EXPECT_EQ(settings.Directories.LastLoad, started);
    EXPECT_EQ(settings.Directories.LastSave, started);
    EXPECT_EQ(settings.Directories.LastBrowse, started);
}

TEST(UserSettings, EveryValueSurvivesTheFile)
{
    const ScratchFolder scratch;
    TTWUserSettings written(scratch.Path());
    ChangeEverything(written, scratch);
    const fs::path file = scratch.Path() / "mine.xml";
    // Given a path, SaveToFile writes there and not in the folder SettingsFolder would pick.
    written.SaveToFile(file);

    TTWUserSettings read(scratch.Path());
    // ASSERT, because comparing after a failed load would only repeat the failure for every field.
    ASSERT_TRUE(read.LoadFromFile(file));
    ExpectSameSettings(read, written);
    // Compared with the literals as well, so the characters outside Windows-1252 are checked by
    // value at the fields most likely to lose them.
    EXPECT_EQ(read.DefaultNotes, "Woven by me\r\n\r\nAt 50% & [twice] \xC3\xA9t\xC3\xA9 Ωμέγα 测试 😀");
    EXPECT_EQ(read.Directories.LastLoad, scratch.Text() + "load 测试 Ω/");
    EXPECT_EQ(read.EditorProfiles().GetProfile(0)->Name, "Close up 😀");
    // Nothing became "?" on its way into the single-byte file.
    EXPECT_EQ(fw::ReadFileBytes(file).find('?'), std::string::npos);

    // A copy holds the same values and profiles of its own.
    TTWUserSettings copy("/elsewhere");
    // The copy was built with another program folder; the check below expects Assign to take the
    // program folder over as well.
    copy.Assign(&read);
    ExpectSameSettings(copy, read);
    EXPECT_EQ(copy.ProgramFolder(), read.ProgramFolder());
    // Different pointers mean the two lists share no profile objects.
    EXPECT_NE(copy.EditorProfiles().GetProfile(0), read.EditorProfiles().GetProfile(0));
}

// Ratios are written with fifteen significant digits, which round the largest numbers past
// the largest there is: those must still be written so that the file gives them back, in the
// settings and in the profiles they hold alike.
TEST(UserSettings, RatiosAtTheEndsOfTheNumbersComeBackFromTheFile)
{
    const ScratchFolder scratch;
    // This is DBL_MAX, 1.7976931348623157e308. At fifteen significant digits it prints as
    // 1.79769313486232e308, which is above the largest double and would not read back.
    const double largest = std::numeric_limits<double>::max();
    // The next double below the largest, 1.7976931348623155e308. At fifteen digits it also prints
    // as 1.79769313486232e308, so only more digits tell it apart from the largest.
    const double belowLargest = std::nextafter(largest, 0.0);
    // The smallest positive subnormal, about 4.94e-324, checks the other end, where few
    // significant bits are left.
    const double smallest = std::numeric_limits<double>::denorm_min();
    TTWUserSettings written(scratch.Path());
    written.ImageSizeRatios.Image = {largest, belowLargest, smallest};
    written.ImageSizeRatios.DoubleFace = {belowLargest, largest};
    written.TwistPatterned.Ratio = {smallest, largest};
    auto* image = new TTWDesignProfileWeavingImage;
    written.EditorProfiles().Add(image);
    // The same three kinds of value go into the profiles, because the profiles write their own
    // numbers.
    image->WarpWidthBase = largest;
    image->BlockCentreBase = belowLargest;
    image->BlockEndBase = smallest;
    auto* block = new TTWDesignProfileBlock;
    written.EditorProfiles().Add(block);
    block->BaseWidth = belowLargest;
    block->BaseHeight = largest;
    const fs::path file = scratch.Path() / "ends.xml";
    written.SaveToFile(file);

    TTWUserSettings read(scratch.Path());
    ASSERT_TRUE(read.LoadFromFile(file));
    // EXPECT_EQ and not EXPECT_DOUBLE_EQ: the values must come back bit for bit.
    EXPECT_EQ(read.ImageSizeRatios.Image.Width, largest);
    EXPECT_EQ(read.ImageSizeRatios.Image.Centre, belowLargest);
    EXPECT_EQ(read.ImageSizeRatios.Image.End, smallest);
    EXPECT_EQ(read.ImageSizeRatios.DoubleFace.Width, belowLargest);
    EXPECT_EQ(read.ImageSizeRatios.DoubleFace.Height, largest);
    EXPECT_EQ(read.TwistPatterned.Ratio.Width, smallest);
    EXPECT_EQ(read.TwistPatterned.Ratio.Height, largest);
    ASSERT_EQ(read.EditorProfiles().Count(), 2);
    // dynamic_cast checks that each profile comes back as the kind it was written as before its
    // fields are read. A wrong kind yields null, and the ASSERTs below stop the test there.
    const auto* imageRead = dynamic_cast<const TTWDesignProfileWeavingImage*>(read.EditorProfiles().GetProfile(0));
    const auto* blockRead = dynamic_cast<const TTWDesignProfileBlock*>(read.EditorProfiles().GetProfile(1));
    ASSERT_NE(imageRead, nullptr);
    ASSERT_NE(blockRead, nullptr);
    EXPECT_EQ(imageRead->WarpWidthBase, largest);
    EXPECT_EQ(imageRead->BlockCentreBase, belowLargest);
    EXPECT_EQ(imageRead->BlockEndBase, smallest);
    EXPECT_EQ(blockRead->BaseWidth, belowLargest);
    EXPECT_EQ(blockRead->BaseHeight, largest);

    // Saved again, the file is the same.
    const fs::path again = scratch.Path() / "again.xml";
    read.SaveToFile(again);
    // Equal bytes show that writing gives one text for one set of values, and that reading changed
    // none of them, not even in the last digit.
    EXPECT_EQ(fw::ReadFileBytes(again), fw::ReadFileBytes(file));
}

TEST(UserSettings, WritesTheFileByteForByte)
{
    const ScratchFolder scratch;
    TTWUserSettings settings(scratch.Path());
    // The top bit is set, so the file is expected to hold the signed 32-bit value -2147483628.
    settings.General.BackColour = 0x80000014;
    settings.General.ShowNotes = TTWNotesMode::Hidden;
    settings.Printer.FontSize = 8;
    settings.DefaultNotes = "One\r\nTwo & <three>";
    // This folder need not exist: saving writes folders as they are held, and only reading checks
    // them.
    settings.Directories.LastLoad = "/home/weaver/bands/";
    settings.Directories.LastSave = "";
    // The folder holds the CDATA end marker "]]>", which the writer must split across two CDATA
    // sections.
    settings.Directories.LastBrowse = "/home/weaver/old]]>new/";
    // A Block profile with every other field at its default shows the full set of profile elements
    // and their default values.
    auto* profile = new TTWDesignProfileBlock;
    settings.EditorProfiles().Add(profile);
    profile->Name = "Small";
    const fs::path file = scratch.Path() / "settings.xml";
    settings.SaveToFile(file);

    // The expected layout has CRLF line ends and two spaces of indent per level, booleans as Yes
    // and No, and colours as signed 32-bit decimals. Text values are in CDATA, with &, < and >
    // still written as numeric character references. An empty string becomes a self-closing
    // element, and the notes are split at each CRLF into numbered elements, L1 and L2 here. The
    // browse folder is split as "/home/weaver/old]]" in one section and ">new/" in the next.
    const std::string expected = "<TVL>\r\n"
                                 "  <Source>Tavelin</Source>\r\n"
                                 "  <Version>1.17</Version>\r\n"
                                 "  <Release/>\r\n"
                                 "  <UserSettings>\r\n"
                                 "    <System>\r\n"
                                 "      <CheckTVLReg>Yes</CheckTVLReg>\r\n"
                                 "    </System>\r\n"
                                 "    <General>\r\n"
                                 "      <ShowNotes>Hidden</ShowNotes>\r\n"
                                 "      <BackColour>-2147483628</BackColour>\r\n"
                                 "      <LongFloat3Colour>255</LongFloat3Colour>\r\n"
                                 "      <LongFloat4Colour>65535</LongFloat4Colour>\r\n"
                                 "      <LongFloat5Colour>16711935</LongFloat5Colour>\r\n"
                                 "      <GridHighlight X=\"4\" Y=\"4\" Colour=\"255\" Width=\"1\"/>\r\n"
                                 "      <TwineColour UseDefault=\"Yes\">\r\n"
                                 "        <STwine>255</STwine>\r\n"
                                 "        <ZTwine>16711680</ZTwine>\r\n"
                                 "      </TwineColour>\r\n"
                                 "      <CutSelection>Yes</CutSelection>\r\n"
                                 "    </General>\r\n"
                                 "    <Layout>\r\n"
                                 "      <SnapshotPanel Pos=\"0\" Vert=\"1\" Horz=\"2\"/>\r\n"
                                 "    </Layout>\r\n"
                                 "    <ImageSizeRatios>\r\n"
                                 "      <Image>\r\n"
                                 "        <Width>3</Width>\r\n"
                                 "        <Centre>0</Centre>\r\n"
                                 "        <End>5</End>\r\n"
                                 "      </Image>\r\n"
                                 "      <DoubleFace>\r\n"
                                 "        <Width>2</Width>\r\n"
                                 "        <Height>4</Height>\r\n"
                                 "      </DoubleFace>\r\n"
                                 "      <Brocade>\r\n"
                                 "        <Width>2</Width>\r\n"
                                 "        <Height>2</Height>\r\n"
                                 "      </Brocade>\r\n"
                                 "      <31Twill>\r\n"
                                 "        <Width>2</Width>\r\n"
                                 "        <Height>6</Height>\r\n"
                                 "      </31Twill>\r\n"
                                 "    </ImageSizeRatios>\r\n"
                                 "    <DefaultRotations>\r\n"
                                 "      <Image>Vertical</Image>\r\n"
                                 "      <DoubleFace>Vertical</DoubleFace>\r\n"
                                 "      <Brocade>Vertical</Brocade>\r\n"
                                 "      <31Twill>Vertical</31Twill>\r\n"
                                 "    </DefaultRotations>\r\n"
                                 "    <DoubleFace>\r\n"
                                 "      <DefaultThread>2</DefaultThread>\r\n"
                                 "    </DoubleFace>\r\n"
                                 "    <BrokenTwill>\r\n"
                                 "      <ColourInterchange>Turn</ColourInterchange>\r\n"
                                 "      <DefaultTwill>S</DefaultTwill>\r\n"
                                 "    </BrokenTwill>\r\n"
                                 "    <WeavingImage>\r\n"
                                 "      <GridColour>8421504</GridColour>\r\n"
                                 "      <TagColour>0</TagColour>\r\n"
                                 "      <ShowTurnDir>0</ShowTurnDir>\r\n"
                                 "    </WeavingImage>\r\n"
                                 "    <Brocade>\r\n"
                                 "      <ShowLongFloat4>No</ShowLongFloat4>\r\n"
                                 "      <ShowLongFloat6>No</ShowLongFloat6>\r\n"
                                 "      <ShowLongFloat8>No</ShowLongFloat8>\r\n"
                                 "      <ShowLongFloat10>No</ShowLongFloat10>\r\n"
                                 "      <ColLongFloat4>65535</ColLongFloat4>\r\n"
                                 "      <ColLongFloat6>4242144</ColLongFloat6>\r\n"
                                 "      <ColLongFloat8>33023</ColLongFloat8>\r\n"
                                 "      <ColLongFloat10>255</ColLongFloat10>\r\n"
                                 "      <DefaultThread>2</DefaultThread>\r\n"
                                 "    </Brocade>\r\n"
                                 "    <TwistPatterned>\r\n"
                                 "      <DefaultRotation>Vertical</DefaultRotation>\r\n"
                                 "      <Width>2</Width>\r\n"
                                 "      <Height>3</Height>\r\n"
                                 "      <UseTwist>No</UseTwist>\r\n"
                                 "    </TwistPatterned>\r\n"
                                 "    <EditorProfiles>\r\n"
                                 "      <EditorProfile Name=\"Small\">\r\n"
                                 "        <Type>Block</Type>\r\n"
                                 "        <Zoom>1</Zoom>\r\n"
                                 "        <ShowGrid>No</ShowGrid>\r\n"
                                 "        <Orientation>Vertical</Orientation>\r\n"
                                 "        <GridColour>0</GridColour>\r\n"
                                 "        <BaseWidth>1</BaseWidth>\r\n"
                                 "        <BaseHeight>1</BaseHeight>\r\n"
                                 "        <SimpleDraw>No</SimpleDraw>\r\n"
                                 "        <ShowBasicPattern>No</ShowBasicPattern>\r\n"
                                 "        <ShowTwist>No</ShowTwist>\r\n"
                                 "        <ShowPickTags>No</ShowPickTags>\r\n"
                                 "      </EditorProfile>\r\n"
                                 "    </EditorProfiles>\r\n"
                                 "    <Printer>\r\n"
                                 "      <Index>-1</Index>\r\n"
                                 "      <PaperSize>0</PaperSize>\r\n"
                                 "      <FontSize>8</FontSize>\r\n"
                                 "    </Printer>\r\n"
                                 "    <DefaultNotes>\r\n"
                                 "      <L1><![CDATA[One]]></L1>\r\n"
                                 "      <L2><![CDATA[Two &#38; &#60;three&#62;]]></L2>\r\n"
                                 "    </DefaultNotes>\r\n"
                                 "    <Directories>\r\n"
                                 "      <LastLoad><![CDATA[/home/weaver/bands/]]></LastLoad>\r\n"
                                 "      <LastSave/>\r\n"
                                 "      <LastBrowse><![CDATA[/home/weaver/old]]]]><![CDATA[>new/]]></LastBrowse>\r\n"
                                 "    </Directories>\r\n"
                                 "  </UserSettings>\r\n"
                                 "</TVL>\r\n";
    // Compared as raw bytes, so a change in line ends, spacing or element order fails here even
    // where a reader would accept the file.
    EXPECT_EQ(fw::ReadFileBytes(file), expected);
}

TEST(UserSettings, MissingKeysKeepTheirValues)
{
    // Starts from values unlike the defaults, so a key the fragment omits shows whether reading
    // left its field alone or reset it.
    TTWUserSettings settings("/opt/tavelin");
    settings.System.CheckTVLReg = false;
    settings.General.ShowNotes = TTWNotesMode::Floating;
    settings.General.BackColour = 0x123456;
    settings.General.TwineUseDefault = false;
    settings.Printer.FontSize = 12;
    settings.ImageSizeRatios.Image.Centre = 0.5;
    settings.DefaultNotes = "kept";
    // A profile held before reading. The fragment has no EditorProfiles element, and the profile
    // is expected to survive.
    settings.EditorProfiles().Add(new TTWDesignProfileBlock);
    // Within TwineColour only STwine is given. UseDefault, an attribute of that same element, is
    // absent and stays false.
    ReadSettings(settings, "<General><CutSelection>No</CutSelection><TwineColour><STwine>1</STwine></TwineColour>"
                           "</General><ImageSizeRatios><Image><Width>4</Width></Image></ImageSizeRatios>");

    EXPECT_FALSE(settings.General.CutSelection);
    EXPECT_EQ(settings.General.STwineColour, 1u);
    EXPECT_EQ(settings.ImageSizeRatios.Image.Width, 4);
    // Untouched by a missing key...
    EXPECT_EQ(settings.General.BackColour, 0x123456u);
    EXPECT_FALSE(settings.General.TwineUseDefault);
    EXPECT_EQ(settings.ImageSizeRatios.Image.Centre, 0.5);
    EXPECT_EQ(settings.DefaultNotes, "kept");
    EXPECT_EQ(settings.EditorProfiles().Count(), 1);
    EXPECT_EQ(settings.General.GridHighlight.X, 4);
    // ...except the three keys that have a value of their own for "missing".
    EXPECT_TRUE(settings.System.CheckTVLReg);
    EXPECT_EQ(settings.General.ShowNotes, TTWNotesMode::Docked);
    EXPECT_EQ(settings.Printer.FontSize, 10);

    // No file leaves everything.
    const ScratchFolder scratch;
    // An absent file makes LoadFromFile return false rather than throw, unlike a damaged one, and
    // the values set before stay.
    TTWUserSettings fresh(scratch.Path());
    fresh.General.CutSelection = false;
    EXPECT_FALSE(fresh.LoadFromFile(scratch.Path() / "absent.xml"));
    EXPECT_FALSE(fresh.General.CutSelection);
}

TEST(UserSettings, ADamagedFileIsNamedAndKeptAsideBeforeAnythingOverwritesIt)
{
    const ScratchFolder scratch;
    TTWUserSettings settings(scratch.Path());
    settings.General.CutSelection = false;
    // The kept name is written out as settings.xml.damaged rather than built from
    // SettingsFileName, so the test matches only while that name is settings.xml.
    const fs::path file = scratch.Path() / SettingsFileName;
    const fs::path kept = scratch.Path() / "settings.xml.damaged";
    // CutSelection is opened and never closed, so the text is not well-formed XML. It would set
    // CutSelection to Yes if any of it were taken.
    const std::string broken = "<TVL><UserSettings><General><CutSelection>Yes</General>";
    // Well-formed, but with no UserSettings element.
    const std::string other = "<TVL><Palettes/></TVL>";
    // A file cut short, one without the settings element, and once more with the first
    // damaged copy still there, which is kept too.
    for (const auto& [text, keptAs] : {std::pair{broken, kept}, std::pair{other, fs::path(kept.string() + "2")}}) {
        // On the second pass the first damaged copy is still in place, so the new copy takes the
        // name with 2 appended instead of replacing it.
        WriteText(file, text);
        try {
            // A damaged file throws rather than returning false.
            settings.LoadFromFile(file);
            // Reached only if LoadFromFile returned. ADD_FAILURE records the failure and lets the
            // checks after the try block still run.
            ADD_FAILURE() << "a damaged file was read: " << text;
        } catch (const TGenericException& error) {
            // The first info carries the message for the user: the file name, a CRLF, then the
            // name the damaged copy was kept under.
            EXPECT_EQ(error.GetInfo(0)->Message, "The settings file \"" + file.string()
                                                     + "\" could not be read; the default settings are used "
                                                       "instead.\r\nThe damaged file has been kept as \""
                                                     + keptAs.string() + "\".");
            EXPECT_EQ(error.GetInfo(0)->MethodName, "LoadFromFile");
            // The reason follows.
            EXPECT_GE(error.InfoCount(), 2);
        }
        // The damaged file is gone from its own name and its bytes sit under the kept name, so the
        // next save finds no file at the settings name.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(fw::ReadFileBytes(keptAs), text);
        EXPECT_FALSE(settings.General.CutSelection) << "nothing of a damaged file is taken";
    }
    // Saving the defaults now leaves both damaged copies as they were.
    settings.SaveToFile(file);
    EXPECT_EQ(fw::ReadFileBytes(kept), broken);
    EXPECT_EQ(fw::ReadFileBytes(kept.string() + "2"), other);
}

TEST(UserSettings, OddValuesReadByTheRules)
{
    const ScratchFolder scratch;
    TTWUserSettings settings(scratch.Path());
    // Set away from the default, so the results show which bad values fall back to the default and
    // which keep what was held.
    settings.General.GridHighlight.X = 9;
    // Horizontal before reading, so VERTICAL coming back as Vertical shows the value was read and
    // not left alone.
    settings.DefaultRotations.Brocade = TTWOrientation::Horizontal;
    ReadSettings(settings,
                 "<System><CheckTVLReg>maybe</CheckTVLReg></System>"
                 "<General><ShowNotes>floating</ShowNotes><BackColour>2147483663</BackColour>"
                 "<LongFloat3Colour>-16777216</LongFloat3Colour><LongFloat4Colour>4294967296</LongFloat4Colour>"
                 "<LongFloat5Colour>red</LongFloat5Colour>"
                 "<GridHighlight X=\"many\" Y=\"-2\" Colour=\"\" Width=\"3\"/>"
                 "<TwineColour UseDefault=\"f\"/><CutSelection>-1</CutSelection></General>"
                 "<Layout><SnapshotPanel Pos=\"x\" Vert=\"3\"/></Layout>"
                 "<WeavingImage><ShowTurnDir>lines</ShowTurnDir><TagColour>$FF</TagColour></WeavingImage>"
                 "<ImageSizeRatios><Image><Width>0</Width><Centre>0</Centre><End>-1</End></Image>"
                 "<DoubleFace><Width>0</Width><Height>wide</Height></DoubleFace>"
                 "<Brocade><Width>0.5</Width></Brocade></ImageSizeRatios>"
                 "<DefaultRotations><Image>horizontal</Image><DoubleFace>Diagonal</DoubleFace>"
                 "<Brocade>VERTICAL</Brocade></DefaultRotations>"
                 "<DoubleFace><DefaultThread>300</DefaultThread></DoubleFace>"
                 "<BrokenTwill><ColourInterchange>turn</ColourInterchange><DefaultTwill>z</DefaultTwill></BrokenTwill>"
                 "<Brocade><ShowLongFloat4>TRUE</ShowLongFloat4><ShowLongFloat6>1</ShowLongFloat6>"
                 "<ShowLongFloat8>y</ShowLongFloat8><ShowLongFloat10>On</ShowLongFloat10>"
                 "<DefaultThread>1</DefaultThread></Brocade>"
                 "<TwistPatterned><DefaultRotation>Horizontal</DefaultRotation><UseTwist>t</UseTwist></TwistPatterned>"
                 "<Printer><Index>none</Index><PaperSize>-1</PaperSize><FontSize>30</FontSize></Printer>");

    // "maybe" reads as false, not as the default true.
    EXPECT_FALSE(settings.System.CheckTVLReg);
    // Names are matched without regard to case here: "floating" gives Floating.
    EXPECT_EQ(settings.General.ShowNotes, TTWNotesMode::Floating);
    // 2147483663 is 0x8000000F, the same bits as the default, so this line passes whether the
    // value was taken or refused.
    EXPECT_EQ(settings.General.BackColour, 0x8000000Fu);
    // -16777216 is the two's complement of 0x01000000, so a negative number is taken as its 32-bit
    // pattern, 0xFF000000.
    EXPECT_EQ(settings.General.LongFloat3Colour, 0xFF000000u);
    EXPECT_EQ(settings.General.LongFloat4Colour, 0x00FFFFu); // beyond 32 bits: the default
    EXPECT_EQ(settings.General.LongFloat5Colour, 0xFF00FFu);
    EXPECT_EQ(settings.General.GridHighlight.X, 4); // no number: the default, not the value before
    EXPECT_EQ(settings.General.GridHighlight.Y, -2);
    // An empty attribute counts as no number and gives the default.
    EXPECT_EQ(settings.General.GridHighlight.Colour, 0x0000FFu);
    EXPECT_EQ(settings.General.GridHighlight.Width, 3);
    // "f" reads as false. Below, "TRUE", "1", "y" and "t" read as true.
    EXPECT_FALSE(settings.General.TwineUseDefault);
    // "-1" reads as true, while "On" for ShowLongFloat10 reads as false.
    EXPECT_TRUE(settings.General.CutSelection);
    // "x" for Pos is no number and gives 0, which is also its default. Horz is absent and keeps 2.
    EXPECT_EQ(settings.Layout.SnapshotPanel.Pos, 0);
    EXPECT_EQ(settings.Layout.SnapshotPanel.Vert, 3);
    EXPECT_EQ(settings.Layout.SnapshotPanel.Horz, 2);
    // "lines" is no number, and ShowTurnDir becomes 0.
    EXPECT_EQ(settings.WeavingImage.ShowTurnDir, 0);
    // A leading $ marks a hexadecimal number: "$FF" reads as 255.
    EXPECT_EQ(settings.WeavingImage.TagColour, 0xFFu);
    // A width of 0 and an end of -1 are refused and give the defaults 3 and 5, while a centre of 0
    // is kept.
    EXPECT_EQ(settings.ImageSizeRatios.Image.Width, 3);
    EXPECT_EQ(settings.ImageSizeRatios.Image.Centre, 0);
    EXPECT_EQ(settings.ImageSizeRatios.Image.End, 5);
    // Zero and "wide" give the DoubleFace defaults 2 and 4, while a fraction such as 0.5 for
    // Brocade is kept.
    EXPECT_EQ(settings.ImageSizeRatios.DoubleFace.Width, 2);
    EXPECT_EQ(settings.ImageSizeRatios.DoubleFace.Height, 4);
    EXPECT_EQ(settings.ImageSizeRatios.Brocade.Width, 0.5);
    EXPECT_EQ(settings.DefaultRotations.Image, TTWOrientation::Horizontal);
    // "Diagonal" is no orientation name and gives Vertical.
    EXPECT_EQ(settings.DefaultRotations.DoubleFace, TTWOrientation::Vertical);
    EXPECT_EQ(settings.DefaultRotations.Brocade, TTWOrientation::Vertical);
    // 300 is refused and gives the default 2.
    EXPECT_EQ(settings.DoubleFace.DefaultThread, 2);
    EXPECT_EQ(settings.BrokenTwill.ColourInterchange, TTWColourInterchange::Turn);
    // "z" gives S, the default, while "Z" in the next fragment gives Z, so this name is matched
    // with its case.
    EXPECT_EQ(settings.BrokenTwill.DefaultTwill, TTWTwillDirection::S);
    EXPECT_TRUE(settings.Brocade.ShowLongFloat4);
    EXPECT_TRUE(settings.Brocade.ShowLongFloat6);
    EXPECT_TRUE(settings.Brocade.ShowLongFloat8);
    EXPECT_FALSE(settings.Brocade.ShowLongFloat10);
    EXPECT_EQ(settings.Brocade.DefaultThread, 1);
    EXPECT_EQ(settings.TwistPatterned.DefaultRotation, TTWOrientation::Horizontal);
    EXPECT_TRUE(settings.TwistPatterned.UseTwist);
    // "none" and -1 give -1 and 0, the defaults for Index and PaperSize.
    EXPECT_EQ(settings.Printer.Index, -1);
    EXPECT_EQ(settings.Printer.PaperSize, 0);
    // 30 reads as 14. In the next fragment, 2 reads as 6.
    EXPECT_EQ(settings.Printer.FontSize, 14);

    ReadSettings(settings, "<General><ShowNotes>Visible</ShowNotes></General>"
                           "<BrokenTwill><ColourInterchange>Swap</ColourInterchange><DefaultTwill>Z</DefaultTwill>"
                           "</BrokenTwill><Printer><FontSize>2</FontSize><PaperSize>255</PaperSize></Printer>"
                           "<Brocade><DefaultThread>256</DefaultThread></Brocade>"
                           "<ImageSizeRatios><Image><Centre>-0.5</Centre></Image></ImageSizeRatios>");
    // "Visible" is no ShowNotes name and gives Docked, the default.
    EXPECT_EQ(settings.General.ShowNotes, TTWNotesMode::Docked);
    // The largest byte is kept; one more is the default, not the value held before (1).
    EXPECT_EQ(settings.Printer.PaperSize, 255);
    EXPECT_EQ(settings.Brocade.DefaultThread, 2);
    // The interchange was Turn before this read; "Swap" makes it Twist.
    EXPECT_EQ(settings.BrokenTwill.ColourInterchange, TTWColourInterchange::Twist);
    EXPECT_EQ(settings.BrokenTwill.DefaultTwill, TTWTwillDirection::Z);
    EXPECT_EQ(settings.Printer.FontSize, 6);
    // -0.5 for Centre reads as 0.
    EXPECT_EQ(settings.ImageSizeRatios.Image.Centre, 0);
    // A third read, starting from FontSize 6. "HIDDEN" matches Hidden regardless of case. "big" is
    // no number and leaves the size at 6, instead of the 10 that a missing key gives.
    ReadSettings(settings, "<General><ShowNotes>HIDDEN</ShowNotes></General>"
                           "<Printer><FontSize>big</FontSize></Printer>");
    EXPECT_EQ(settings.General.ShowNotes, TTWNotesMode::Hidden);
    EXPECT_EQ(settings.Printer.FontSize, 6);
}

TEST(UserSettings, FoldersThatAreGoneFallBackToTheStartFolder)
{
    const ScratchFolder scratch;
    // Only "kept" is made; "deleted" never exists.
    fs::create_directories(scratch.Path() / "kept");
    TTWUserSettings settings("/opt/tavelin");
    // LastSave is not in the fragment and this folder does not exist. The test expects it to fall
    // back too, so held folders are checked after reading, not only the ones read.
    settings.Directories.LastSave = "/somewhere/else/";
    ReadSettings(settings, "<Directories><LastLoad><![CDATA[" + scratch.Text() + "deleted/]]></LastLoad>"
                           "<LastBrowse><![CDATA[" + scratch.Text() + "kept/]]></LastBrowse></Directories>");
    // StartFolder gets the program folder with the trailing '/' that ProgramFolder adds.
    EXPECT_EQ(settings.Directories.LastLoad, StartFolder("/opt/tavelin/"));
    EXPECT_EQ(settings.Directories.LastSave, StartFolder("/opt/tavelin/"));
    EXPECT_EQ(settings.Directories.LastBrowse, scratch.Text() + "kept/");
}

TEST(UserSettings, OwnTagsPassTheNameCheck)
{
    // "31Twill" is no valid XML name; the settings file must still be written and read while
    // the check is on, and the check must stay as it was.
    const ScratchFolder scratch;
    // The check belongs to the whole process, so its old value is saved here and set back at the
    // end.
    const bool before = XMLNameCheck();
    SetXMLNameCheck(true);
    TTWUserSettings settings(scratch.Path());
    settings.ImageSizeRatios.Twill31.Height = 8;
    settings.SaveToFile(scratch.Path() / "check.xml");
    TTWUserSettings read(scratch.Path());
    EXPECT_TRUE(read.LoadFromFile(scratch.Path() / "check.xml"));
    EXPECT_EQ(read.ImageSizeRatios.Twill31.Height, 8);
    // Whatever writing and reading do about their own tags, they must leave the check on
    // afterwards.
    EXPECT_TRUE(XMLNameCheck());
    SetXMLNameCheck(before);
}

TEST(UserSettings, AFailedSaveIsReported)
{
    const ScratchFolder scratch;
    const TTWUserSettings settings(scratch.Path());
    // The "missing" folder is never created, so the file cannot be opened.
    const fs::path target = scratch.Path() / "missing" / "settings.xml";
    try {
        settings.SaveToFile(target);
        FAIL() << "saving into a missing folder succeeded";
    } catch (const TGenericException& error) {
        // rfind with position 0 matches only at the start, so this checks that the message begins
        // with this text; more may follow after the blank line.
        EXPECT_EQ(error.Message().rfind("Unable to save the settings.\r\nFilename: " + target.string() + "\r\n\r\n", 0),
                  0u)
            << error.Message();
        // ASSERT guards the GetInfo(0) calls below. At least one more info is expected besides the
        // method's own.
        ASSERT_GE(error.InfoCount(), 2);
        EXPECT_EQ(error.GetInfo(0)->SenderName, "TTWUserSettings");
        EXPECT_EQ(error.GetInfo(0)->MethodName, "SaveToFile");
    }
    // No file is left at the target.
    EXPECT_FALSE(fs::exists(target));
}

TEST(SettingsFolder, TheUsersConfigurationUnlessTheProgramFolderIsAPortableCopy)
{
    const ScratchFolder scratch;
    {
        // With XDG_CONFIG_HOME set to an absolute path, the user's folder is that path with the
        // program's sub-folder added.
        const ScopedEnvironment config("XDG_CONFIG_HOME", "/home/weaver/conf");
        // A writable program folder (a build folder, say) is no place for the user's files...
        EXPECT_EQ(SettingsFolder(scratch.Path()), fs::path("/home/weaver/conf/tavelin"));
        // The unwritable folder and the absent one give the same answer as the writable one:
        // without a settings file in it, the program folder is not chosen.
        EXPECT_EQ(SettingsFolder(UnwritableFolder), fs::path("/home/weaver/conf/tavelin"));
        EXPECT_EQ(SettingsFolder(scratch.Path() / "absent"), fs::path("/home/weaver/conf/tavelin"));
        // ...unless it already holds the settings: a portable copy keeps them with it.
        WriteText(scratch.Path() / SettingsFileName, "<TVL/>");
        EXPECT_EQ(SettingsFolder(scratch.Path()), scratch.Path());
        // The check can be replaced: a folder it refuses is passed over.
        EXPECT_EQ(SettingsFolder(scratch.Path(), [](const fs::path&) { return false; }),
                  fs::path("/home/weaver/conf/tavelin"));
        // Only the settings file makes a portable copy; a palettes file alone does not.
        fs::remove(scratch.Path() / SettingsFileName);
        // Only PalettesFileName is present now, since the settings file was removed just above.
        WriteText(scratch.Path() / PalettesFileName, "<TVL/>");
        EXPECT_EQ(SettingsFolder(scratch.Path()), fs::path("/home/weaver/conf/tavelin"));
    }
    // HOME is set for the rest of the test, after the block that held XDG_CONFIG_HOME has ended.
    const ScopedEnvironment home("HOME", "/home/weaver");
    // A null value, printed as "(unset)", an empty one and a relative one are all passed over, as
    // the XDG base directory rules require, and HOME/.config is used instead.
    for (const char* config : {static_cast<const char*>(nullptr), "", "relative/conf"}) {
        const ScopedEnvironment unset("XDG_CONFIG_HOME", config);
        EXPECT_EQ(SettingsFolder(UnwritableFolder), fs::path("/home/weaver/.config/tavelin"))
            << (config != nullptr ? config : "(unset)");
    }
    // The check on its own: a folder that refuses new files, and one that does not exist, both
    // count as not writable.
    EXPECT_TRUE(IsFolderWritable(scratch.Path()));
    EXPECT_FALSE(IsFolderWritable(UnwritableFolder));
    EXPECT_FALSE(IsFolderWritable(scratch.Path() / "absent"));
}

TEST(SettingsFolder, SettingsGoWhereTheyMayAndAreFoundAgain)
{
    const ScratchFolder scratch;
    const fs::path program = scratch.Path() / "program";
    const fs::path config = scratch.Path() / "config";
    fs::create_directories(program);
    const ScopedEnvironment environment("XDG_CONFIG_HOME", config.c_str());
    // The program folder counts as unwritable whatever its permissions; every other folder goes
    // through IsFolderWritable.
    const auto refuseProgram = [&](const fs::path& folder) { return folder != program && IsFolderWritable(folder); };

    // Nothing anywhere: nothing to read.
    EXPECT_EQ(SettingsFileToRead(program, SettingsFileName, refuseProgram), fs::path());
    // A file shipped beside a program that may not write there is still read...
    WriteText(program / SettingsFileName, "<TVL/>");
    // The program folder's file is read only because no user file exists yet.
    EXPECT_EQ(SettingsFileToRead(program, SettingsFileName, refuseProgram), program / SettingsFileName);
    // ...until the user's own file exists.
    fs::create_directories(config / "tavelin");
    WriteText(config / "tavelin" / SettingsFileName, "<TVL/>");
    EXPECT_EQ(SettingsFileToRead(program, SettingsFileName, refuseProgram), config / "tavelin" / SettingsFileName);
    // With the default check, the writable program folder holds a settings file. It therefore
    // counts as a portable copy, and its file is read instead of the user's.
    EXPECT_EQ(SettingsFileToRead(program, SettingsFileName), program / SettingsFileName);

    // Saving without a name from a folder that cannot be written makes the configuration
    // folder and writes there; loading without a name finds it.
    const fs::path userFolder = scratch.Path() / "user";
    // XDG_CONFIG_HOME now names a folder not yet made, so SaveToFile must create it and the
    // program's sub-folder under it.
    const ScopedEnvironment userConfig("XDG_CONFIG_HOME", userFolder.c_str());
    TTWUserSettings settings(UnwritableFolder);
    settings.Printer.FontSize = 13;
    // With no name given, SaveToFile picks the folder the same way SettingsFolder does for a
    // program folder it cannot write to.
    settings.SaveToFile();
    EXPECT_TRUE(fs::exists(userFolder / "tavelin" / SettingsFileName));
    TTWUserSettings read(UnwritableFolder);
    // Finds the file just written, in the configuration folder, and not in the program folder.
    EXPECT_TRUE(read.LoadFromFile());
    EXPECT_EQ(read.Printer.FontSize, 13);
}

TEST(SettingsFolder, DialogsStartWhereTheProgramWasStartedElseAtHome)
{
    const ScratchFolder scratch;
    const fs::path started = scratch.Path() / "started";
    fs::create_directories(started);
    // The working folder belongs to the whole process, so it is saved here and set back at the
    // end.
    const fs::path before = fs::current_path();
    fs::current_path(started);
    // HOME points at the scratch folder, so the fallback below lands on a known path.
    const ScopedEnvironment home("HOME", scratch.Path().c_str());
    EXPECT_EQ(StartFolder("/opt/tavelin/"), started.generic_string() + "/");
    // The folder the program was started from has gone since.
    fs::remove(started);
    // With the working folder removed, the home folder is used, with a trailing '/'.
    EXPECT_EQ(StartFolder("/opt/tavelin/"), scratch.Text());
    {
        // A HOME that does not exist is passed over too, which leaves the program folder that was
        // given.
        const ScopedEnvironment noHome("HOME", (scratch.Path() / "nohome").c_str());
        EXPECT_EQ(StartFolder("/opt/tavelin/"), "/opt/tavelin/");
    }
    // Set back so that later tests see the folder the run started in, including
    // NewSettingsHoldTheDefaults, which compares against the working folder.
    fs::current_path(before);
}
