/*
 * Holds a font of letters, each with a name, side spaces and a black-and-white glyph, and reads
 * and writes it as XML. Each glyph is stored as a double-face design: WriteGlyphToXML turns the
 * bitmap over into a TTWDFPattern, and ReadGlyphFromXML turns it back the same way. Sizes are
 * checked before anything changes, both per letter (CheckSize) and for the whole font
 * (CheckGlyphPixels). ExtractXML clears the letters, reads the font's height and settings, and
 * then adds one letter per Character element, keeping a running pixel total. RegisterFont makes
 * the font known to the pattern class registry.
 */
#include "model/font.h"

#include <iterator>
#include <memory>

#include "foundation/generic_exception.h"
#include "foundation/xml_node.h"
#include "foundation/xml_text.h"
#include "framework/core/strings.h"
#include "model/df_pattern.h"
#include "model/file_values.h"
#include "model/pattern_file_read.h"
#include "model/pattern_limits.h"

namespace {

// What a font file without these elements is read as. A new font starts 30 high; files
// without a height come from versions whose letters were 24 cards high.
constexpr int HeightWhenAbsent = 24;
// Default letter width read when a file has no DefCharWidth; AddChar also uses the font's value
// for every new letter.
constexpr int DefCharWidthWhenAbsent = 12;
// Kerning read when a file has none: one row between neighbouring letters.
constexpr int KerningWhenAbsent = 1;

// The position in this array is the threading code. FontThreadingText, FontThreadingFromText and
// ExtractXML all map text and code by index, so reordering the entries would change what saved
// files mean.
constexpr std::string_view ThreadingTexts[] = {"AllS", "AllZ", "AltSZ"};

// Factory that RegisterFont hands to the registry, so a font can be made from its pattern type.
std::unique_ptr<TTWPatternBase> MakeFont()
{
    return std::make_unique<TTWFont>();
}

} // namespace

// Any code outside the array gives an empty view. For example, code 3 gives "", and BuildXML then
// writes no Threading element at all.
std::string_view FontThreadingText(std::uint8_t threading)
{
    return threading < std::size(ThreadingTexts) ? ThreadingTexts[threading] : std::string_view();
}

// Compares with fw::SameText and returns the index of the first match. Text that matches no entry
// returns current unchanged, so the caller's setting survives.
std::uint8_t FontThreadingFromText(std::string_view text, std::uint8_t current)
{
    for (std::uint8_t code = 0; code < std::size(ThreadingTexts); ++code) {
        if (fw::SameText(text, ThreadingTexts[code])) {
            return code;
        }
    }
    return current;
}

// --- one letter ---

TTWFontChar::TTWFontChar() : glyph_(0, 0, true) {}

// Copies every field from another letter, and does nothing when it is handed itself. Any other
// source falls through to the base class Assign.
void TTWFontChar::Assign(const fw::Persistent* source)
{
    if (auto* other = dynamic_cast<const TTWFontChar*>(source)) {
        if (other != this) {
            Letter = other->Letter;
            Name = other->Name;
            glyph_.Assign(other->glyph_);
            SpaceBefore = other->SpaceBefore;
            SpaceAfter = other->SpaceAfter;
        }
        return;
    }
    fw::Persistent::Assign(source);
}

// Width is bounded by MaxWidth and height by MaxHeight, each from 0 upward. CheckDesignCells then
// receives height first and width second, which is the design's own orientation.
void TTWFontChar::CheckSize(int width, int height, const char* methodName) const
{
    if (width < 0 || width > MaxWidth || height < 0 || height > MaxHeight) {
        throw TGenericException::CreateFromSender("Invalid letter size " + fw::IntToStr(width) + " x "
                                                      + fw::IntToStr(height) + ".\r\nA letter is at most "
                                                      + fw::IntToStr(MaxWidth) + " rows long and "
                                                      + fw::IntToStr(MaxHeight) + " cards high.",
                                                  nullptr, this, methodName);
    }
    // The letter is written as a double-face design as wide as it is high: one that a file
    // may not hold would be saved and then refused.
    CheckDesignCells(height, width, this, methodName);
}

// Checks the new width against the current height before the glyph is resized, so a refused width
// leaves the glyph as it was.
void TTWFontChar::SetWidth(int width)
{
    CheckSize(width, Height(), "SetWidth");
    glyph_.SetWidth(width);
}

void TTWFontChar::SetHeight(int height)
{
    CheckSize(Width(), height, "SetHeight");
    glyph_.SetHeight(height);
}

// Writes the glyph as a child Pattern element of parent; BuildXML calls it once for each
// Character.
void TTWFontChar::WriteGlyphToXML(TILXMLNode* parent) const
{
    const int width = Width();
    const int height = Height();
    // A glyph given a size directly (an editor hands its design over whole) is held to the
    // size the reader accepts before anything is written.
    CheckSize(width, height, "WriteGlyphToXML");
    // A fresh double-face pattern is used only as the writer. The design is sized (height, width),
    // so the letter's cards run across and its rows run along.
    TTWDFPattern pattern;
    // A glyph is a grid, not a pattern of its own: no notes of its own in every letter.
    pattern.SetNotes("");
    pattern.SetSize(height, width);
    // Glyph pixel (x, y) is picture pixel (height - 1 - y, x), and picture row x is design
    // row width - 1 - x.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (glyph_.Pixel(x, y) == fw::Bitmap::Black) {
                // A worked example: with width 3 and height 2, glyph pixel (0, 0) becomes design
                // cell (1, 2). Only black pixels are set; all other cells are left unset.
                pattern.SetCell(height - 1 - y, width - 1 - x, true);
            }
        }
    }
    pattern.BuildXML(parent);
}

// Reverses WriteGlyphToXML. The pattern's Length is the letter's width and its Width is the
// letter's height, and the version it reports is discarded.
void TTWFontChar::ReadGlyphFromXML(const TILXMLNode* patternElement)
{
    TTWDFPattern pattern;
    double version = 0;
    pattern.ExtractXML(patternElement, version);
    const int width = pattern.Length();
    const int height = pattern.Width();
    // Checked before any bitmap is built. A size the reader refuses throws here and leaves the
    // current glyph untouched.
    CheckSize(width, height, "ReadGlyphFromXML");
    fw::Bitmap glyph(width, height, true);
    const fw::Bitmap& picture = pattern.Grid();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The inverse of the writer's mapping: picture pixel (height - 1 - y, x) goes back to
            // glyph pixel (x, y).
            if (picture.Pixel(height - 1 - y, x) == fw::Bitmap::Black) {
                glyph.SetPixel(x, y, fw::Bitmap::Black);
            }
        }
    }
    // The glyph is replaced only at the end, so a throw anywhere earlier keeps the old glyph.
    glyph_ = std::move(glyph);
}

// --- the font ---

TTWFont::TTWFont()
{
    // A new font starts with an empty name.
    SetName("");
}

// Copies the base fields first, then a font's own fields. Letters are cleared before SetHeight
// runs, so the height is checked only against MaxHeight. A height of 0 or less is ignored by
// SetHeight, which leaves this font's own height in place.
void TTWFont::Assign(const fw::Persistent* source)
{
    if (source == this) {
        return;
    }
    TTWPatternBase::Assign(source);
    if (const auto* font = dynamic_cast<const TTWFont*>(source)) {
        chars_.Clear();
        SetName(font->Name());
        kerning_ = font->kerning_;
        SetHeight(font->height_);
        defCharWidth_ = font->defCharWidth_;
        threading_ = font->threading_;
        // Each letter is copied into a new TTWFontChar, so the two fonts share no letters. The
        // pointer is released into chars_ only after the copy succeeds.
        for (int i = 0; i < font->chars_.Count(); ++i) {
            auto letter = std::make_unique<TTWFontChar>();
            letter->Assign(font->chars_.Items(i));
            chars_.Add(letter.release());
        }
    }
}

// A font has no threaded form; the target is left as it is.
void TTWFont::ConvertToThreaded(TTWPattern& /*target*/) {}

// Linear search that compares the strings exactly. With duplicate letters the first one wins, and
// nullptr means the font has no such letter.
TTWFontChar* TTWFont::FindChar(std::string_view letter) const
{
    for (int i = 0; i < chars_.Count(); ++i) {
        TTWFontChar* found = chars_.Items(i);
        if (found->Letter == letter) {
            return found;
        }
    }
    return nullptr;
}

// The height is set first, while the glyph is still 0 wide, and the width is set after it, so the
// width check sees the font's height. If either step throws, the unique_ptr frees the letter and
// the font is unchanged. Duplicate letters are not refused.
TTWFontChar* TTWFont::AddChar(std::string letter, std::string name)
{
    auto added = std::make_unique<TTWFontChar>();
    added->Letter = std::move(letter);
    added->Name = std::move(name);
    added->SetHeight(height_);
    added->SetWidth(defCharWidth_);
    TTWFontChar* result = added.get();
    chars_.Add(added.release());
    return result;
}

// Heights of 0 or less are ignored without a word. Larger heights are checked against MaxHeight,
// against each letter's design size and against the total pixel count before anything is assigned.
// For example, three letters 12 wide at height 30 total 1080 pixels.
void TTWFont::SetHeight(int height)
{
    if (height <= 0) {
        return;
    }
    if (height > TTWFontChar::MaxHeight) {
        throw TGenericException::CreateFromSender("Invalid letter height " + fw::IntToStr(height)
                                                      + ".\r\nLetters are at most "
                                                      + fw::IntToStr(TTWFontChar::MaxHeight) + " cards high.",
                                                  nullptr, this, "SetHeight");
    }
    std::int64_t pixels = 0;
    for (int i = 0; i < chars_.Count(); ++i) {
        // Every letter is checked before any of them changes.
        CheckDesignCells(height, chars_.Items(i)->Width(), this, "SetHeight");
        pixels += static_cast<std::int64_t>(chars_.Items(i)->Width()) * height;
    }
    CheckGlyphPixels(pixels, "SetHeight");
    height_ = height;
    for (int i = 0; i < chars_.Count(); ++i) {
        chars_.Items(i)->SetHeight(height);
    }
}

// A total equal to MaxGlyphPixels is still allowed; only a larger one throws.
void TTWFont::CheckGlyphPixels(std::int64_t pixels, const char* methodName) const
{
    if (pixels > MaxGlyphPixels) {
        throw TGenericException::CreateFromSender("The letters are too large.\r\nA font holds at most "
                                                      + fw::IntToStr(MaxGlyphPixels) + " glyph pixels.",
                                                  nullptr, this, methodName);
    }
}

// Reads the whole document, finds TWData/Font and extracts from it. A file without that element
// throws a message that names the file; the version read is discarded.
void TTWFont::LoadFromFile(const std::string& fileName)
{
    TILXMLTree tree;
    ReadPatternDocument(tree, fileName);
    const TILXMLNode* element = tree.FindTag("TWData/Font", false);
    if (element == nullptr) {
        throw TGenericException::CreateFromSender("No font data found.\r\nFile: " + fileName, nullptr, this,
                                                  "LoadFromFile");
    }
    double version = 0;
    ExtractXML(element, version);
}

// Writes Height, DefCharWidth, Kerning and an optional Threading, then one Character per letter in
// list order. The name is encoded for XML, while the Letter attribute is written as held.
// ExtractXML reads the same layout.
TILXMLNode* TTWFont::BuildXML(TILXMLNode* parent) const
{
    TILXMLNode* element = TTWPatternBase::BuildXML(parent);
    element->AddChildValue("Height", fw::IntToStr(height_));
    element->AddChildValue("DefCharWidth", fw::IntToStr(defCharWidth_));
    element->AddChildValue("Kerning", fw::IntToStr(kerning_));
    const std::string_view threading = FontThreadingText(threading_);
    if (!threading.empty()) {
        element->AddChildValue("Threading", std::string(threading));
    }
    TILXMLNode* data = element->AddChild("Data");
    for (int i = 0; i < chars_.Count(); ++i) {
        const TTWFontChar& letter = *chars_.Items(i);
        TILXMLNode* character = data->AddChild("Character");
        character->AddAttribute("Letter", letter.Letter);
        character->AddChildValue("Name", EncodeXMLValueText(letter.Name));
        character->AddChildValue("SpaceBefore", fw::IntToStr(letter.SpaceBefore));
        character->AddChildValue("SpaceAfter", fw::IntToStr(letter.SpaceAfter));
        letter.WriteGlyphToXML(character);
    }
    return element;
}

// Letters are cleared first, so SetHeight below only checks MaxHeight and the pixel total starts
// from nothing.
void TTWFont::ExtractXML(const TILXMLNode* element, double& version)
{
    chars_.Clear();
    TTWPatternBase::ExtractXML(element, version);
    // A height of 0 would leave the font's own, which the save would write instead.
    const int height = ReadChildCount(*element, "Height", HeightWhenAbsent, this, "ExtractXML");
    if (height == 0) {
        RaiseInvalidValue("number", "0", "Height", "The number is at least 1.", this, "ExtractXML");
    }
    SetHeight(height);
    // Read without a further range check here; it becomes the width of letters that AddChar
    // creates.
    defCharWidth_ = ReadChildCount(*element, "DefCharWidth", DefCharWidthWhenAbsent, this, "ExtractXML");
    kerning_ = ReadChildNumber(*element, "Kerning", KerningWhenAbsent, LowestNumber, HighestNumber, this,
                               "ExtractXML");
    // When there is no Threading element, threading_ keeps whatever value it already had. A text
    // outside ThreadingTexts throws, and a valid one becomes its index.
    if (const TILXMLNode* threading = element->FindChild("Threading")) {
        threading_ = static_cast<std::uint8_t>(
            ReadLetterText(threading->Value(), ThreadingTexts, "Threading", this, "ExtractXML"));
    }

    // Without a Data element the font is read with no letters.
    const TILXMLNode* data = element->FindTag("Data", true, true, false);
    if (data == nullptr) {
        return;
    }
    // The running total is checked after each glyph, so reading stops at the first letter that
    // pushes the font past MaxGlyphPixels.
    std::int64_t pixels = 0;
    for (int i = 0; i < data->ChildCount(); ++i) {
        const TILXMLNode* character = data->GetChild(i);
        // Children other than Character are skipped.
        if (character->Tag() != "Character") {
            continue;
        }
        auto letter = std::make_unique<TTWFontChar>();
        letter->Letter = character->GetAttribute("Letter");
        const TILXMLNode* name = character->FindChild("Name");
        letter->Name = name != nullptr ? DecodeXMLText(name->Value()) : std::string();
        letter->SpaceBefore =
            ReadChildNumber(*character, "SpaceBefore", 0, LowestNumber, HighestNumber, this, "ExtractXML");
        letter->SpaceAfter =
            ReadChildNumber(*character, "SpaceAfter", 0, LowestNumber, HighestNumber, this, "ExtractXML");
        // A Character without a Pattern keeps the 0 by 0 glyph the constructor gives it and adds
        // no pixels to the total.
        if (const TILXMLNode* pattern = character->FindTag("Pattern", false, true, false)) {
            letter->ReadGlyphFromXML(pattern);
            pixels += static_cast<std::int64_t>(letter->Width()) * letter->Height();
            CheckGlyphPixels(pixels, "ExtractXML");
        }
        // A letter joins the list only after it has been read whole. If reading throws, letters
        // added earlier stay in chars_.
        chars_.Add(letter.release());
    }
}

// Registers the font factory under PatternTypeFont.
void RegisterFont()
{
    RegisterPatternClass(PatternTypeFont, &MakeFont);
}
