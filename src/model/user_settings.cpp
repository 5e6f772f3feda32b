/*
 * Keeps the user's settings and stores them as XML under "TVL/UserSettings", in a folder chosen at
 * run time. SettingsFolder prefers the program folder when a settings file already exists there
 * and the folder is writable; otherwise it uses the user's configuration folder. LoadFromFile
 * reads into a copy of the present settings and assigns it back only once the whole extract has
 * gone through. Readers leave a field alone when its key is absent and fall back to a fresh
 * default when the text cannot be used. Writing and reading both turn off the XML name check for
 * as long as they run.
 */
#include "model/user_settings.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "foundation/generic_exception.h"
#include "foundation/string_utils.h"
#include "foundation/xml_node.h"
#include "foundation/xml_text.h"
#include "framework/core/files.h"
#include "framework/core/strings.h"
#include "model/damaged_file.h"
#include "model/pattern_base.h"

namespace fs = std::filesystem;

namespace {

// LoadFromFile looks for "TVL/UserSettings"; SaveToFile makes the "TVL" root and BuildXML the
// group beneath it.
constexpr const char* RootTag = "TVL";
constexpr const char* SettingsTag = "UserSettings";
constexpr const char* ProfilesTag = "EditorProfiles";
constexpr const char* NotesTag = "DefaultNotes";
// Joined onto XDG_CONFIG_HOME, or onto HOME/.config.
constexpr const char* ConfigSubfolder = "tavelin";

// "31Twill" is no valid XML name, yet it is a tag of the settings file; with the name check
// on the program would refuse to write or read its own file.
class XMLNameCheckSuspended {
public:
    // The previous state is saved and put back by the destructor, so nested suspensions
    // (SaveToFile, then BuildXML inside it) leave the check as it was found.
    XMLNameCheckSuspended() : wasOn_(XMLNameCheck()) { SetXMLNameCheck(false); }
    ~XMLNameCheckSuspended() { SetXMLNameCheck(wasOn_); }
    XMLNameCheckSuspended(const XMLNameCheckSuspended&) = delete;
    XMLNameCheckSuspended& operator=(const XMLNameCheckSuspended&) = delete;

private:
    bool wasOn_;
};

// ---- writing ----

void AddBool(TILXMLNode* group, std::string_view key, bool value)
{
    // Read back by ReadBool through StrToBoolText.
    group->AddChildValue(key, YesNoText(value));
}

void AddInt(TILXMLNode* group, std::string_view key, int value)
{
    group->AddChildValue(key, fw::IntToStr(value));
}

// ReadColour reads this text back and also takes the unsigned form of the same value.
void AddColour(TILXMLNode* group, std::string_view key, TTWColour colour)
{
    group->AddChildValue(key, ColourToText(colour));
}

void AddRatio(TILXMLNode* group, std::string_view key, double ratio)
{
    group->AddChildValue(key, RatioText(ratio));
}

// A group element holding "Width" and "Height", the layout ReadCellRatio expects.
void AddCellRatio(TILXMLNode* group, std::string_view key, const TTWCellRatio& ratio)
{
    TILXMLNode* element = group->AddChild(key);
    AddRatio(element, "Width", ratio.Width);
    AddRatio(element, "Height", ratio.Height);
}

// Any mode other than Docked or Floating is written "Hidden"; NotesModeFromText reads "Hidden"
// back, so all three modes survive a save and load.
const char* NotesModeText(TTWNotesMode mode)
{
    switch (mode) {
    case TTWNotesMode::Docked:
        return "Docked";
    case TTWNotesMode::Floating:
        return "Floating";
    default:
        return "Hidden";
    }
}

// ---- reading ----

using OptionalText = std::optional<std::string>;

// Accepts null, so lookups can be chained through a missing group: Child(Child(node, "Layout"),
// "SnapshotPanel") is null when "Layout" is absent, and every read below it then leaves its field
// alone.
const TILXMLNode* Child(const TILXMLNode* node, std::string_view tag)
{
    return node != nullptr ? node->FindChild(tag) : nullptr;
}

// nullopt marks an absent key, which each reader takes as keep the present value; an empty element
// still gives text.
OptionalText KeyText(const TILXMLNode* group, std::string_view key)
{
    if (const TILXMLNode* element = Child(group, key)) {
        return std::string(element->Value());
    }
    return std::nullopt;
}

// Takes the first attribute whose name equals the one asked for; a null element or no match gives
// nullopt.
OptionalText AttributeText(const TILXMLNode* element, std::string_view name)
{
    if (element != nullptr) {
        for (int i = 0; i < element->AttributeCount(); ++i) {
            if (element->Attribute(i).Name == name) {
                return std::string(element->Attribute(i).Value);
            }
        }
    }
    return std::nullopt;
}

// StrToBoolText decides what text means true.
void ReadBool(const OptionalText& text, bool& field)
{
    if (text) {
        field = StrToBoolText(*text);
    }
}

// Integers and colours that are no number read as the key's default: the settings are read
// once, into a fresh object, so that is what the key would hold anyway.
void ReadInt(const OptionalText& text, int& field, int fallback)
{
    if (text) {
        field = fw::StrToIntDef(*text, fallback);
    }
}

// A number that does not fit the byte is as wrong as one that is no number.
void ReadByte(const OptionalText& text, std::uint8_t& field, std::uint8_t fallback)
{
    if (text) {
        const int value = fw::StrToIntDef(*text, fallback);
        // "255" is taken as 255; "256" and "-1" fit an int but not the byte, so both become the
        // fallback.
        field = value >= 0 && value <= 255 ? static_cast<std::uint8_t>(value) : fallback;
    }
}

// Colours are written signed; a system colour written unsigned is accepted as well.
void ReadColour(const OptionalText& text, TTWColour& field, TTWColour fallback)
{
    if (!text) {
        return;
    }
    std::int64_t value = 0;
    // The value is cut to 32 bits, so the texts "-1" and "4294967295" give the same colour;
    // anything below INT32_MIN, above UINT32_MAX or not a number gives the fallback.
    if (fw::TryStrToInt64(*text, value) && value >= INT32_MIN && value <= static_cast<std::int64_t>(UINT32_MAX)) {
        field = static_cast<TTWColour>(static_cast<std::uint32_t>(value));
    } else {
        field = fallback;
    }
}

// A ratio is taken only when above 0 (or, where zeroAllowed, at 0): a missing element or a
// text that is no number never replaces the present value.
void ReadRatio(const OptionalText& text, double& field, bool zeroAllowed = false)
{
    if (!text) {
        return;
    }
    const double value = SafeStrToFloat(*text);
    // "0" is taken only with zeroAllowed; "-1.5" is never taken.
    if (value > 0 || (zeroAllowed && value == 0)) {
        field = value;
    }
}

// A missing group gives a null element, and both ratios then keep their values.
void ReadCellRatio(const TILXMLNode* group, std::string_view key, TTWCellRatio& ratio)
{
    const TILXMLNode* element = Child(group, key);
    ReadRatio(KeyText(element, "Width"), ratio.Width);
    ReadRatio(KeyText(element, "Height"), ratio.Height);
}

// Matched without regard to case; any other text leaves the orientation as it was.
void ReadRotation(const OptionalText& text, TTWOrientation& field)
{
    if (!text) {
        return;
    }
    if (fw::SameText(*text, "Vertical")) {
        field = TTWOrientation::Vertical;
    } else if (fw::SameText(*text, "Horizontal")) {
        field = TTWOrientation::Horizontal;
    }
}

// Unlike the other readers, this always gives a mode: an absent or unknown text becomes Docked.
TTWNotesMode NotesModeFromText(const OptionalText& text)
{
    if (text && fw::SameText(*text, "Hidden")) {
        return TTWNotesMode::Hidden;
    }
    if (text && fw::SameText(*text, "Floating")) {
        return TTWNotesMode::Floating;
    }
    return TTWNotesMode::Docked;
}

} // namespace

// ---- where the settings live ----

std::string StartFolder(const std::string& programFolder)
{
    // The current directory first, then HOME, then the program folder; the first two come back
    // with a trailing delimiter, and the program folder comes back unchanged, even when empty.
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (!error && fs::is_directory(current, error)) {
        return fw::IncludeTrailingPathDelimiter(current.generic_string());
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && fw::DirectoryExists(home)) {
        return fw::IncludeTrailingPathDelimiter(home);
    }
    return programFolder;
}

bool IsFolderWritable(const fs::path& folder)
{
    std::error_code error;
    // A folder counts as writable only when it is a directory and access() grants write permission
    // to this process.
    return fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

fs::path SettingsFolder(const fs::path& programFolder, const FolderWritableCheck& isWritable)
{
    // The program folder is chosen only when it already holds a settings file and the given check
    // passes; a program folder without a settings file never becomes the settings folder.
    if (!programFolder.empty() && fw::FileExists((programFolder / SettingsFileName).string())
        && isWritable(programFolder)) {
        return programFolder;
    }
    // Only an absolute configuration folder counts; a relative one would depend on where the
    // program happened to be started.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && fs::path(config).is_absolute()) {
        return fs::path(config) / ConfigSubfolder;
    }
    const char* home = std::getenv("HOME");
    // An empty HOME counts as no HOME.
    if (home != nullptr && *home != '\0') {
        return fs::path(home) / ".config" / ConfigSubfolder;
    }
    // Nowhere better to go: saving will report that the folder cannot be written.
    return programFolder;
}

// The chosen folder first, then beside the program; an empty path means neither exists, and
// LoadFromFile then returns false.
fs::path SettingsFileToRead(const fs::path& programFolder, std::string_view fileName,
                            const FolderWritableCheck& isWritable)
{
    const fs::path preferred = SettingsFolder(programFolder, isWritable) / fileName;
    if (fw::FileExists(preferred.string())) {
        return preferred;
    }
    const fs::path beside = programFolder / fileName;
    if (!programFolder.empty() && fw::FileExists(beside.string())) {
        return beside;
    }
    return {};
}

// ---- the settings ----

TTWUserSettings::TTWUserSettings(const fs::path& programFolder)
    : programFolder_(programFolder.empty() ? std::string()
                                           : fw::IncludeTrailingPathDelimiter(programFolder.generic_string()))
{
    // Each of the three dialog folders starts where StartFolder points, and ExtractXML falls back
    // to the same place.
    const std::string start = StartFolder(programFolder_);
    Directories.LastLoad = start;
    Directories.LastSave = start;
    Directories.LastBrowse = start;
}

void TTWUserSettings::Assign(const fw::Persistent* source)
{
    // A source of another kind goes to the base class; assigning from itself changes nothing.
    auto* settings = dynamic_cast<const TTWUserSettings*>(source);
    if (settings == nullptr) {
        fw::Persistent::Assign(source);
        return;
    }
    if (settings == this) {
        return;
    }
    programFolder_ = settings->programFolder_;
    System = settings->System;
    General = settings->General;
    Layout = settings->Layout;
    WeavingImage = settings->WeavingImage;
    ImageSizeRatios = settings->ImageSizeRatios;
    DefaultRotations = settings->DefaultRotations;
    DoubleFace = settings->DoubleFace;
    BrokenTwill = settings->BrokenTwill;
    Brocade = settings->Brocade;
    TwistPatterned = settings->TwistPatterned;
    Printer = settings->Printer;
    DefaultNotes = settings->DefaultNotes;
    Directories = settings->Directories;
    profiles_.Assign(settings->profiles_);
}

bool TTWUserSettings::LoadFromFile(const fs::path& fileName)
{
    // An empty name reads from the located file; false means there was nothing to read, and
    // nothing is changed.
    const fs::path source = fileName.empty() ? SettingsFileToRead(programFolder_, SettingsFileName) : fileName;
    if (source.empty() || !fw::FileExists(source.string())) {
        return false;
    }
    // Read into a copy, so that a file that fails part way leaves these settings whole.
    TTWUserSettings read(programFolder_);
    // Starting from a copy of the present values means keys absent from the file keep them, apart
    // from the few that ExtractXML always sets.
    read.Assign(this);
    try {
        XMLNameCheckSuspended ownTags;
        TILXMLTree tree;
        tree.LoadFromFile(source);
        read.ExtractXML(tree.FindTag(std::string(RootTag) + "/" + SettingsTag, true));
    } catch (const std::exception& error) {
        // Any failure in loading or extracting lands here while this object is still untouched,
        // since only the copy has been written.
        RaiseDamagedFile("settings", "the default settings are", source, error, this, "LoadFromFile");
    }
    // Reached only after a complete extract; the copy replaces every group and the profiles at
    // once.
    Assign(&read);
    return true;
}

void TTWUserSettings::SaveToFile(const fs::path& fileName) const
{
    // Kept outside the try so that the error message can name the file.
    fs::path target = fileName;
    try {
        if (target.empty()) {
            const fs::path folder = SettingsFolder(programFolder_);
            // The user's configuration folder may not exist yet; if it cannot be made, the
            // write below says why.
            fw::ForceDirectories(folder.string());
            target = folder / SettingsFileName;
        }
        XMLNameCheckSuspended ownTags;
        TILXMLTree tree;
        // The same envelope as a pattern file, under a root of its own.
        BuildXML(CreateTWDataRoot(tree, RootTag));
        tree.SaveToFile(target);
    } catch (const std::exception& error) {
        // Every std::exception is wrapped, with the original passed along, into one message naming
        // the file.
        throw TGenericException::CreateFromSender("Unable to save the settings.\r\nFilename: " + target.string(),
                                                  &error, this, "SaveToFile");
    }
}

TILXMLNode* TTWUserSettings::BuildXML(TILXMLNode* parent) const
{
    // Suspended here too, because BuildXML can be called without SaveToFile around it.
    XMLNameCheckSuspended ownTags;
    TILXMLNode* settings = parent->AddChild(SettingsTag);

    // ExtractXML finds each group by tag, so the order written here matters to the file's layout
    // but not to reading it.
    AddBool(settings->AddChild("System"), "CheckTVLReg", System.CheckTVLReg);

    TILXMLNode* general = settings->AddChild("General");
    general->AddChildValue("ShowNotes", NotesModeText(General.ShowNotes));
    AddColour(general, "BackColour", General.BackColour);
    AddColour(general, "LongFloat3Colour", General.LongFloat3Colour);
    AddColour(general, "LongFloat4Colour", General.LongFloat4Colour);
    AddColour(general, "LongFloat5Colour", General.LongFloat5Colour);
    // The highlight's fields are attributes, read back through AttributeText, while most other
    // keys are child elements.
    TILXMLNode* highlight = general->AddChild("GridHighlight");
    highlight->AddAttribute("X", fw::IntToStr(General.GridHighlight.X));
    highlight->AddAttribute("Y", fw::IntToStr(General.GridHighlight.Y));
    highlight->AddAttribute("Colour", ColourToText(General.GridHighlight.Colour));
    highlight->AddAttribute("Width", fw::IntToStr(General.GridHighlight.Width));
    // UseDefault is an attribute of the group and the two colours are children of it.
    TILXMLNode* twine = general->AddChild("TwineColour");
    twine->AddAttribute("UseDefault", YesNoText(General.TwineUseDefault));
    AddColour(twine, "STwine", General.STwineColour);
    AddColour(twine, "ZTwine", General.ZTwineColour);
    AddBool(general, "CutSelection", General.CutSelection);

    TILXMLNode* snapshot = settings->AddChild("Layout")->AddChild("SnapshotPanel");
    snapshot->AddAttribute("Pos", fw::IntToStr(Layout.SnapshotPanel.Pos));
    snapshot->AddAttribute("Vert", fw::IntToStr(Layout.SnapshotPanel.Vert));
    snapshot->AddAttribute("Horz", fw::IntToStr(Layout.SnapshotPanel.Horz));

    TILXMLNode* ratios = settings->AddChild("ImageSizeRatios");
    TILXMLNode* image = ratios->AddChild("Image");
    AddRatio(image, "Width", ImageSizeRatios.Image.Width);
    AddRatio(image, "Centre", ImageSizeRatios.Image.Centre);
    AddRatio(image, "End", ImageSizeRatios.Image.End);
    AddCellRatio(ratios, "DoubleFace", ImageSizeRatios.DoubleFace);
    AddCellRatio(ratios, "Brocade", ImageSizeRatios.Brocade);
    // "31Twill" is the tag the name check would refuse.
    AddCellRatio(ratios, "31Twill", ImageSizeRatios.Twill31);

    TILXMLNode* rotations = settings->AddChild("DefaultRotations");
    rotations->AddChildValue("Image", OrientationText(DefaultRotations.Image));
    rotations->AddChildValue("DoubleFace", OrientationText(DefaultRotations.DoubleFace));
    rotations->AddChildValue("Brocade", OrientationText(DefaultRotations.Brocade));
    rotations->AddChildValue("31Twill", OrientationText(DefaultRotations.Twill31));

    // Written as an int; ReadByte turns anything outside 0 to 255 back into the default.
    AddInt(settings->AddChild("DoubleFace"), "DefaultThread", DoubleFace.DefaultThread);

    TILXMLNode* twill = settings->AddChild("BrokenTwill");
    // Every value other than Turn is written "Twist"; on reading, "Turn" in any case is Turn and
    // any other text is Twist.
    twill->AddChildValue("ColourInterchange",
                         BrokenTwill.ColourInterchange == TTWColourInterchange::Turn ? "Turn" : "Twist");
    // Reading takes only a capital "Z" as Z, so a hand-edited "z" becomes S.
    twill->AddChildValue("DefaultTwill", BrokenTwill.DefaultTwill == TTWTwillDirection::Z ? "Z" : "S");

    TILXMLNode* weavingImage = settings->AddChild("WeavingImage");
    AddColour(weavingImage, "GridColour", WeavingImage.GridColour);
    AddColour(weavingImage, "TagColour", WeavingImage.TagColour);
    AddInt(weavingImage, "ShowTurnDir", WeavingImage.ShowTurnDir);

    TILXMLNode* brocade = settings->AddChild("Brocade");
    AddBool(brocade, "ShowLongFloat4", Brocade.ShowLongFloat4);
    AddBool(brocade, "ShowLongFloat6", Brocade.ShowLongFloat6);
    AddBool(brocade, "ShowLongFloat8", Brocade.ShowLongFloat8);
    AddBool(brocade, "ShowLongFloat10", Brocade.ShowLongFloat10);
    AddColour(brocade, "ColLongFloat4", Brocade.ColLongFloat4);
    AddColour(brocade, "ColLongFloat6", Brocade.ColLongFloat6);
    AddColour(brocade, "ColLongFloat8", Brocade.ColLongFloat8);
    AddColour(brocade, "ColLongFloat10", Brocade.ColLongFloat10);
    AddInt(brocade, "DefaultThread", Brocade.DefaultThread);

    TILXMLNode* twist = settings->AddChild("TwistPatterned");
    twist->AddChildValue("DefaultRotation", OrientationText(TwistPatterned.DefaultRotation));
    AddRatio(twist, "Width", TwistPatterned.Ratio.Width);
    AddRatio(twist, "Height", TwistPatterned.Ratio.Height);
    AddBool(twist, "UseTwist", TwistPatterned.UseTwist);

    // The profiles write themselves under EditorProfiles, the tag ExtractXML looks for.
    profiles_.BuildXML(settings, ProfilesTag);

    TILXMLNode* printer = settings->AddChild("Printer");
    AddInt(printer, "Index", Printer.Index);
    AddInt(printer, "PaperSize", Printer.PaperSize);
    AddInt(printer, "FontSize", Printer.FontSize);

    // ReadTextLines reads these back under the same "L" tag.
    settings->WriteTextLines(NotesTag, DefaultNotes, "L");

    TILXMLNode* directories = settings->AddChild("Directories");
    // On reading, these texts go through DecodeCDataText.
    directories->AddChildText("LastLoad", Directories.LastLoad);
    directories->AddChildText("LastSave", Directories.LastSave);
    directories->AddChildText("LastBrowse", Directories.LastBrowse);
    return settings;
}

void TTWUserSettings::ExtractXML(const TILXMLNode* node)
{
    // LoadFromFile passes on whatever FindTag returns; a null group leaves every setting as it
    // was.
    if (node == nullptr) {
        return;
    }

    const OptionalText checkRegistration = KeyText(Child(node, "System"), "CheckTVLReg");
    // Unlike the other booleans, an absent key sets this to true instead of keeping the present
    // value.
    System.CheckTVLReg = checkRegistration ? StrToBoolText(*checkRegistration) : true;

    // A fresh object supplies the fallbacks for text that is present but cannot be read.
    const TTWGeneralSettings generalDefaults;
    const TILXMLNode* general = Child(node, "General");
    // Always assigned: an absent key makes the notes Docked whatever they were.
    General.ShowNotes = NotesModeFromText(KeyText(general, "ShowNotes"));
    ReadColour(KeyText(general, "BackColour"), General.BackColour, generalDefaults.BackColour);
    ReadColour(KeyText(general, "LongFloat3Colour"), General.LongFloat3Colour, generalDefaults.LongFloat3Colour);
    ReadColour(KeyText(general, "LongFloat4Colour"), General.LongFloat4Colour, generalDefaults.LongFloat4Colour);
    ReadColour(KeyText(general, "LongFloat5Colour"), General.LongFloat5Colour, generalDefaults.LongFloat5Colour);
    const TILXMLNode* highlight = Child(general, "GridHighlight");
    TTWGridHighlight& grid = General.GridHighlight;
    ReadInt(AttributeText(highlight, "X"), grid.X, generalDefaults.GridHighlight.X);
    ReadInt(AttributeText(highlight, "Y"), grid.Y, generalDefaults.GridHighlight.Y);
    ReadColour(AttributeText(highlight, "Colour"), grid.Colour, generalDefaults.GridHighlight.Colour);
    ReadInt(AttributeText(highlight, "Width"), grid.Width, generalDefaults.GridHighlight.Width);
    const TILXMLNode* twine = Child(general, "TwineColour");
    ReadBool(AttributeText(twine, "UseDefault"), General.TwineUseDefault);
    ReadColour(KeyText(twine, "STwine"), General.STwineColour, generalDefaults.STwineColour);
    ReadColour(KeyText(twine, "ZTwine"), General.ZTwineColour, generalDefaults.ZTwineColour);
    ReadBool(KeyText(general, "CutSelection"), General.CutSelection);

    const TTWSnapshotPanel snapshotDefaults;
    const TILXMLNode* snapshot = Child(Child(node, "Layout"), "SnapshotPanel");
    ReadInt(AttributeText(snapshot, "Pos"), Layout.SnapshotPanel.Pos, snapshotDefaults.Pos);
    ReadInt(AttributeText(snapshot, "Vert"), Layout.SnapshotPanel.Vert, snapshotDefaults.Vert);
    ReadInt(AttributeText(snapshot, "Horz"), Layout.SnapshotPanel.Horz, snapshotDefaults.Horz);

    const TTWWeavingImageSettings imageDefaults;
    const TILXMLNode* weavingImage = Child(node, "WeavingImage");
    ReadColour(KeyText(weavingImage, "GridColour"), WeavingImage.GridColour, imageDefaults.GridColour);
    ReadColour(KeyText(weavingImage, "TagColour"), WeavingImage.TagColour, imageDefaults.TagColour);
    ReadInt(KeyText(weavingImage, "ShowTurnDir"), WeavingImage.ShowTurnDir, imageDefaults.ShowTurnDir);

    const TILXMLNode* ratios = Child(node, "ImageSizeRatios");
    const TILXMLNode* image = Child(ratios, "Image");
    ReadRatio(KeyText(image, "Width"), ImageSizeRatios.Image.Width);
    // A real image may show cells without a centre part.
    ReadRatio(KeyText(image, "Centre"), ImageSizeRatios.Image.Centre, true);
    ReadRatio(KeyText(image, "End"), ImageSizeRatios.Image.End);
    ReadCellRatio(ratios, "DoubleFace", ImageSizeRatios.DoubleFace);
    ReadCellRatio(ratios, "Brocade", ImageSizeRatios.Brocade);
    ReadCellRatio(ratios, "31Twill", ImageSizeRatios.Twill31);

    const TILXMLNode* rotations = Child(node, "DefaultRotations");
    ReadRotation(KeyText(rotations, "Image"), DefaultRotations.Image);
    ReadRotation(KeyText(rotations, "DoubleFace"), DefaultRotations.DoubleFace);
    ReadRotation(KeyText(rotations, "Brocade"), DefaultRotations.Brocade);
    ReadRotation(KeyText(rotations, "31Twill"), DefaultRotations.Twill31);

    // The fallback comes from a fresh double-face group.
    ReadByte(KeyText(Child(node, "DoubleFace"), "DefaultThread"), DoubleFace.DefaultThread,
             TTWDoubleFaceSettings().DefaultThread);

    const TILXMLNode* twill = Child(node, "BrokenTwill");
    if (const OptionalText interchange = KeyText(twill, "ColourInterchange")) {
        // Only a present key changes the choice; any text other than "Turn" picks Twist.
        BrokenTwill.ColourInterchange =
            fw::SameText(*interchange, "Turn") ? TTWColourInterchange::Turn : TTWColourInterchange::Twist;
    }
    if (const OptionalText direction = KeyText(twill, "DefaultTwill")) {
        BrokenTwill.DefaultTwill = *direction == "Z" ? TTWTwillDirection::Z : TTWTwillDirection::S;
    }

    const TTWBrocadeSettings brocadeDefaults;
    const TILXMLNode* brocade = Child(node, "Brocade");
    ReadBool(KeyText(brocade, "ShowLongFloat4"), Brocade.ShowLongFloat4);
    ReadBool(KeyText(brocade, "ShowLongFloat6"), Brocade.ShowLongFloat6);
    ReadBool(KeyText(brocade, "ShowLongFloat8"), Brocade.ShowLongFloat8);
    ReadBool(KeyText(brocade, "ShowLongFloat10"), Brocade.ShowLongFloat10);
    ReadColour(KeyText(brocade, "ColLongFloat4"), Brocade.ColLongFloat4, brocadeDefaults.ColLongFloat4);
    ReadColour(KeyText(brocade, "ColLongFloat6"), Brocade.ColLongFloat6, brocadeDefaults.ColLongFloat6);
    ReadColour(KeyText(brocade, "ColLongFloat8"), Brocade.ColLongFloat8, brocadeDefaults.ColLongFloat8);
    ReadColour(KeyText(brocade, "ColLongFloat10"), Brocade.ColLongFloat10, brocadeDefaults.ColLongFloat10);
    ReadByte(KeyText(brocade, "DefaultThread"), Brocade.DefaultThread, brocadeDefaults.DefaultThread);

    const TILXMLNode* twist = Child(node, "TwistPatterned");
    ReadRotation(KeyText(twist, "DefaultRotation"), TwistPatterned.DefaultRotation);
    ReadRatio(KeyText(twist, "Width"), TwistPatterned.Ratio.Width);
    ReadRatio(KeyText(twist, "Height"), TwistPatterned.Ratio.Height);
    ReadBool(KeyText(twist, "UseTwist"), TwistPatterned.UseTwist);

    // Without the element the profiles copied in stay; with it, the profiles' own ExtractXML
    // decides what replaces them.
    if (const TILXMLNode* profiles = Child(node, ProfilesTag)) {
        profiles_.ExtractXML(profiles);
    }

    const TTWPrinterSettings printerDefaults;
    const TILXMLNode* printer = Child(node, "Printer");
    ReadInt(KeyText(printer, "Index"), Printer.Index, printerDefaults.Index);
    ReadByte(KeyText(printer, "PaperSize"), Printer.PaperSize, printerDefaults.PaperSize);
    const OptionalText fontSize = KeyText(printer, "FontSize");
    // An absent key gives the default; text that is not a number reads as 0. Either way the clamp
    // below then keeps the size within MinFontSize to MaxFontSize.
    Printer.FontSize = fontSize ? fw::StrToIntDef(*fontSize, 0) : printerDefaults.FontSize;
    Printer.FontSize = std::clamp(Printer.FontSize, TTWPrinterSettings::MinFontSize, TTWPrinterSettings::MaxFontSize);

    // The notes are replaced only when the element exists.
    if (const TILXMLNode* notes = Child(node, NotesTag)) {
        DefaultNotes = notes->ReadTextLines("", "L");
    }

    const TILXMLNode* directories = Child(node, "Directories");
    // Each pair points at the field it fills, so one loop handles all three folders.
    for (auto [key, folder] : {std::pair{"LastLoad", &Directories.LastLoad},
                               std::pair{"LastSave", &Directories.LastSave},
                               std::pair{"LastBrowse", &Directories.LastBrowse}}) {
        // A present key replaces the folder after decoding; an absent one keeps the folder copied
        // in, which the check below still tests.
        if (const OptionalText text = KeyText(directories, key)) {
            *folder = DecodeCDataText(*text);
        }
        // A folder deleted since the last run would leave the dialogs nowhere to start.
        if (!fw::DirectoryExists(*folder)) {
            *folder = StartFolder(programFolder_);
        }
    }
}
