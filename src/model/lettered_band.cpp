/*
 * Holds a lettered band, which is a text kept as one entry per UTF-8 character, an optional
 * embedded font and the font's name, and reads and writes it as XML. Weaving it runs in order:
 * LettersIn picks the font's letters for the text, BuildLetteredBandGrid lays their glyphs along a
 * bitmap, and then BuildLetteredDFPattern or BuildLetteredThreadedPattern turns that bitmap into a
 * double-face design or into woven picks. Both builders make their cards with
 * BuildLetteredBandCards, whose threading follows the font's threading scheme column by column.
 */
#include "model/lettered_band.h"

#include <algorithm>

#include "foundation/generic_exception.h"
#include "foundation/xml_node.h"
#include "foundation/xml_text.h"
#include "framework/core/encoding.h"
#include "framework/core/strings.h"
#include "model/card_list.h"
#include "model/df_pattern.h"
#include "model/file_values.h"
#include "model/threaded_pattern.h"

namespace {

// Factory that RegisterLetteredBand hands to the pattern registry.
std::unique_ptr<TTWPatternBase> MakeLetteredBand()
{
    return std::make_unique<TTWLetteredBand>();
}

// AllZ gives every card Z. AltSZ gives even columns S and odd ones Z, so columns 0, 1 and 2 get S,
// Z and S. Any other scheme, including an unknown code, gives S.
std::uint8_t CardThreading(std::uint8_t scheme, int column)
{
    switch (scheme) {
    case FontThreadingAllZ:
        return ThreadingZ;
    case FontThreadingAltSZ:
        return column % 2 == 0 ? ThreadingS : ThreadingZ;
    default:
        return ThreadingS;
    }
}

// Thrown with no sender object and with the method name fixed to BuildLetteredBandGrid.
[[noreturn]] void RaiseTooLong(std::int64_t length, int height)
{
    throw TGenericException("The lettered band is too large: " + fw::IntToStr(length) + " rows of "
                                + fw::IntToStr(height) + " cards.\r\nA band design holds at most "
                                + fw::IntToStr(MaxLetteredBandCells) + " cells and "
                                + fw::IntToStr(TTWDFPattern::MaxLength) + " rows.",
                            nullptr, "", "BuildLetteredBandGrid");
}

} // namespace

// --- the band ---

TTWLetteredBand::TTWLetteredBand() = default;

TTWLetteredBand::~TTWLetteredBand() = default;

// Skips self-assignment and copies the base fields first. The text is copied entry by entry, and
// the embedded font is copied by value into this band's own font object, so the two bands share
// nothing.
void TTWLetteredBand::Assign(const fw::Persistent* source)
{
    if (source == this) {
        return;
    }
    TTWPatternBase::Assign(source);
    if (const auto* band = dynamic_cast<const TTWLetteredBand*>(source)) {
        text_.Assign(band->text_);
        SetEncapsulated(band->GetEncapsulated());
        if (band->font_ != nullptr) {
            font_->Assign(band->font_.get());
        }
    }
}

void TTWLetteredBand::ConvertToThreaded(TTWPattern& /*target*/) {}

// Each entry holds the raw bytes of one character, measured by how far DecodeUtf8 advances pos.
// For example, "Aé" gives "A" and the two bytes of "é". Empty text leaves the list empty.
void TTWLetteredBand::SetTextFrom(std::string_view text)
{
    text_.Clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        fw::DecodeUtf8(text, pos);
        text_.Add(std::string(text.substr(start, pos - start)));
    }
}

// Turning it on keeps an existing font and its letters, and only creates an empty font when there
// is none. Turning it off drops the font.
void TTWLetteredBand::SetEncapsulated(bool on)
{
    if (on && font_ == nullptr) {
        font_ = std::make_unique<TTWFont>();
    } else if (!on) {
        font_.reset();
    }
}

// Entries that have no letter in the font are skipped, and repeated entries repeat the same
// pointer. For example, "AXA" with a font holding only A gives [A, A]. The pointers point into the
// font's own letters.
std::vector<const TTWFontChar*> TTWLetteredBand::LettersIn(const TTWFont& font) const
{
    std::vector<const TTWFontChar*> letters;
    for (const std::string& entry : text_) {
        if (const TTWFontChar* letter = font.FindChar(entry)) {
            letters.push_back(letter);
        }
    }
    return letters;
}

// Writes its own Pattern element rather than the base's. The Font element always carries the name
// and Encapsulated as Yes or No, and holds the font's XML only when the band holds a font.
TILXMLNode* TTWLetteredBand::BuildXML(TILXMLNode* parent) const
{
    TILXMLNode* element = parent->AddChild("Pattern");
    element->AddAttribute("Type", "LetteredBand");
    element->AddChildValue("Notes", EncodeXMLValueText(Notes()));
    TILXMLNode* text = element->AddChild("Text");
    for (const std::string& entry : text_) {
        text->AddChildText("Char", entry);
    }
    TILXMLNode* font = element->AddChild("Font");
    font->AddAttribute("Name", Name());
    font->AddAttribute("Encapsulated", font_ != nullptr ? "Yes" : "No");
    if (font_ != nullptr) {
        font_->BuildXML(font);
    }
    return element;
}

// The version comes from ReadTWDataVersion. Notes without child nodes are read as plain encoded
// text.
void TTWLetteredBand::ExtractXML(const TILXMLNode* element, double& version)
{
    version = ReadTWDataVersion(element);
    if (const TILXMLNode* notes = element->FindChild("Notes")) {
        // Lines, as other kinds write their notes, are read too.
        SetNotes(notes->ChildCount() == 0 ? DecodeXMLText(notes->Value()) : notes->ReadTextLines("", "L"));
    }

    text_.Clear();
    // Only Char children become text entries, each read as given, in document order.
    if (const TILXMLNode* text = element->FindTag("Text", true, true, false)) {
        for (int i = 0; i < text->ChildCount(); ++i) {
            const TILXMLNode* entry = text->GetChild(i);
            if (entry->Tag() == "Char") {
                text_.Add(entry->Text());
            }
        }
    }

    // The embedded font is read afresh: nothing of a font held before survives.
    font_.reset();
    // Without a Font element the band has no name and no embedded font.
    const TILXMLNode* font = element->FindTag("Font", false, true, false);
    if (font == nullptr) {
        SetName("");
        return;
    }
    SetName(font->GetAttribute("Name"));
    // An absent Encapsulated counts as No; any value outside the allowed words throws.
    const bool encapsulated = ReadFlagAttribute(*font, "Encapsulated", false, this, "ExtractXML");
    const TILXMLNode* embedded = font->FindTag("Font", false, true, false);
    // A font held in the file of a band that says it holds none would not be opened, and the
    // next save would drop it.
    if (!encapsulated && embedded != nullptr) {
        RaiseInvalidValue("value", font->AttributeValue("Encapsulated"), ValuePlace(*font, "Encapsulated"),
                          "The band's file holds its font.", this, "ExtractXML");
    }
    // A band marked Encapsulated whose file holds no font keeps an empty font.
    SetEncapsulated(encapsulated);
    if (font_ != nullptr && embedded != nullptr) {
        double fontVersion = 0;
        font_->ExtractXML(embedded, fontVersion);
    }
}

// --- generating the band ---

fw::Bitmap BuildLetteredBandGrid(const TTWFont& font, std::span<const TTWFontChar* const> letters)
{
    // The length is the sum of each letter's SpaceBefore, Width and SpaceAfter, plus Kerning
    // between neighbouring letters but not after the last. For example, two letters 5 wide with
    // SpaceBefore 1 and Kerning 1 give 6 + 1 + 6 = 13. The sum uses 64-bit arithmetic so the limit
    // test cannot overflow.
    const int height = font.Height();
    std::int64_t length = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const TTWFontChar& letter = *letters[i];
        length += static_cast<std::int64_t>(letter.SpaceBefore) + letter.Width() + letter.SpaceAfter;
        if (i + 1 < letters.size()) {
            length += font.Kerning();
        }
    }
    // Negative spaces may pull letters over each other, but a band is never shorter than
    // nothing.
    length = std::max<std::int64_t>(length, 0);
    if (length > TTWDFPattern::MaxLength || length * height > MaxLetteredBandCells) {
        RaiseTooLong(length, height);
    }

    // The grid's width is the font height, which is the cards, and its height is the band length,
    // which is the rows. It starts all white.
    fw::Bitmap grid(height, static_cast<int>(length), true);
    std::int64_t position = 0;
    // Each letter starts at the running position plus its SpaceBefore. Rows that fall outside the
    // band are skipped. Where letters overlap, the later letter's pixels, white ones included,
    // overwrite the earlier letter's.
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const TTWFontChar& letter = *letters[i];
        const fw::Bitmap& glyph = letter.Glyph();
        const std::int64_t first = position + letter.SpaceBefore;
        for (int x = 0; x < glyph.Width(); ++x) {
            const std::int64_t row = first + x;
            if (row < 0 || row >= length) {
                continue;
            }
            for (int y = 0; y < glyph.Height(); ++y) {
                grid.SetPixel(height - 1 - y, static_cast<int>(row), glyph.Pixel(x, y));
            }
        }
        // Advances by the letter's width and SpaceAfter, plus Kerning unless this is the last
        // letter, which mirrors the length sum above.
        position = first + letter.Width() + letter.SpaceAfter;
        if (i + 1 < letters.size()) {
            position += font.Kerning();
        }
    }
    return grid;
}

// Replaces the list with one four-hole card per column. Holes 0 and 1 take colour 0 and holes 2
// and 3 take colour 1, and each card is Reset after its threading is set.
void BuildLetteredBandCards(TTWCardList& cards, int count, std::uint8_t threading)
{
    cards.Clear();
    for (int column = 0; column < count; ++column) {
        auto card = std::make_unique<TTWCard4>();
        card->SetHoleColour(0, 0);
        card->SetHoleColour(1, 0);
        card->SetHoleColour(2, 1);
        card->SetHoleColour(3, 1);
        card->SetThreading(CardThreading(threading, column));
        card->Reset();
        cards.Add(card.release());
    }
}

// The design is sized as cards by rows with two colours. For example, with a length of 10, picture
// row 0 becomes design row 9.
void BuildLetteredDFPattern(const fw::Bitmap& grid, std::uint8_t threading, TTWDFPattern& target)
{
    const int width = grid.Width();
    const int length = grid.Height();
    target.SetSize(width, length);
    target.SetColourCount(2);
    BuildLetteredBandCards(target.Cards(), width, threading);
    // The design and the pattern's grid are addressed alike: picture row r is design row
    // length - 1 - r.
    for (int row = 0; row < length; ++row) {
        for (int x = 0; x < width; ++x) {
            target.SetCell(x, length - 1 - row, grid.Pixel(x, row) == fw::Bitmap::Black);
        }
    }
}

// The size check throws before the target is touched.
void BuildLetteredThreadedPattern(const fw::Bitmap& grid, std::uint8_t threading, TTWPattern& target)
{
    // Two picks per row, as the double-face pattern converts: refused before it is built.
    TTWPattern::CheckConversionSize(grid.Width(), 2 * static_cast<std::int64_t>(grid.Height()), nullptr);
    // Straight from the design, not through a double-face pattern: a band is woven and
    // shown at its own limit, while a double-face pattern holds only what its file may.
    BuildLetteredBandCards(target.Cards(), grid.Width(), threading);
    // Packs and picks are emptied, so nothing of the target's earlier weave is left in them; the
    // palette is left alone.
    target.Packs().Clear();
    target.Picks().Clear();
    AppendDoubleFacePicks(grid, 2, target.Picks());
}

// Registers the band factory under PatternTypeLetteredBand.
void RegisterLetteredBand()
{
    RegisterPatternClass(PatternTypeLetteredBand, &MakeLetteredBand);
}
