#pragma once

// Whether what a pattern or font file held comes back in the save of what was read from it:
// the model's writers and readers must agree on every value, and a writer that leaves out
// something the reader took must show. The pattern-file fuzzer asks this of every input it
// reads, and the model's tests of the seed files and of random designs ask it too, so that
// a plain test run catches a writer that drops an element.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/string_utils.h"
#include "foundation/xml_node.h"
#include "framework/core/string_list.h"
#include "framework/core/strings.h"
#include "model/palette.h"
#include "model/pattern_base.h"

namespace taken_values {

// The file's pattern element (A) and the saved one (B) are walked side by side: the children
// of an element are matched by tag and by place among the children of that tag, attributes by
// name. A value of A is compared with its counterpart in B, and what the readers take (see
// TakenPlaces) must have one: an element or attribute of those that holds a value in A and is
// missing from B was dropped by the writer. Anything else in A the readers pass over, or take
// under a name older files have and the writer writes under its new one. B may hold more than
// A where the reader filled in a default.
// Values are compared as the readers read them: numbers as numbers, codes and letters
// without regard to case and blanks, lists entry by entry. Left out, as derived from other
// values or renamed by the reader: the kind's name, card and pick numbers, the brocade's
// picture of its design and its wefts' names, the colour count (a mode: any other number is
// 2), notes (lines or one text, both read), and whatever a letter's glyph pattern holds
// besides its size and rows.

struct TakenMismatch {
    std::string Path;
    std::string InFile;
    std::string Saved;
};

// The entries of a value as the readers split lists: at commas and blanks.
inline std::vector<std::string> Entries(std::string_view text)
{
    fw::StringList list;
    list.SetCommaText(text);
    return {list.begin(), list.end()};
}

inline bool SameEntry(const std::string& a, const std::string& b)
{
    int x = 0;
    int y = 0;
    if (fw::TryStrToInt(a, x) && fw::TryStrToInt(b, y)) {
        return x == y;
    }
    return fw::SameText(fw::Trim(a), fw::Trim(b));
}

// Whether the saved value says what the file's did: the same entries, or for a threading
// the file's entries first (the reader adds cards up to the width).
inline bool SameValue(std::string_view tag, const std::string& inFile, const std::string& saved)
{
    if (SameEntry(inFile, saved)) {
        return true;
    }
    const std::vector<std::string> a = Entries(inFile);
    const std::vector<std::string> b = Entries(saved);
    if (a.size() > b.size() || (tag != "Threading" && a.size() != b.size())) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameEntry(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

inline bool IsSetCell(char c)
{
    return c == 'X' || c == 'F';
}

inline bool IsGridRows(std::string_view tag)
{
    return tag == "Data" || tag == "LongFloats" || tag == "Reversals";
}

// What the readers take: for an element of a pattern of a kind, the children and attributes
// they read, each of which the writer writes back. The entries of a list (an element the
// writer counts) are taken by place, whatever their tags.
struct TakenPlace {
    int Kind;
    std::string_view Element;
    std::vector<std::string_view> Children;
    std::vector<std::string_view> Attributes;
};

inline const std::vector<TakenPlace>& TakenPlaces()
{
    static const std::vector<TakenPlace> places = [] {
        std::vector<TakenPlace> all;
        const auto cards = [&](int kind) {
            all.push_back({kind, "Selvedges", {"Left", "Right"}, {}});
            all.push_back({kind, "Left", {"Cards"}, {}});
            all.push_back({kind, "Right", {"Cards"}, {}});
            all.push_back({kind, "Card", {"Holes", "Threading"}, {"Holes"}});
            all.push_back({kind, "Palette", {}, {"Name", "Size"}});
        };
        for (const int kind : {PatternTypeThreaded, PatternTypeDoubleFace, PatternTypeBrokenTwill,
                               PatternTypeTwistPatterned, PatternTypeBrocade, PatternTypeFont}) {
            cards(kind);
        }
        all.push_back({PatternTypeThreaded, "Pattern", {"Name", "Selvedges", "Cards", "Packs", "Picks", "Palette"}, {}});
        all.push_back({PatternTypeThreaded, "Pack", {"Comment", "Size", "Cards"}, {"Name"}});
        all.push_back({PatternTypeThreaded, "Pick", {"Actions"}, {}});
        all.push_back({PatternTypeThreaded, "Action", {}, {"Type", "Target", "TargetID", "Dir", "Dist"}});
        const std::vector<std::string_view> grid = {"Name", "Selvedges", "Width", "Length", "Cards", "Palette", "Data"};
        all.push_back({PatternTypeDoubleFace, "Pattern", grid, {}});
        std::vector<std::string_view> twill = grid;
        twill.insert(twill.end(), {"BackgroundTwill", "LongFloats"});
        all.push_back({PatternTypeBrokenTwill, "Pattern", twill, {}});
        std::vector<std::string_view> twist = grid;
        twist.push_back("Threading");
        all.push_back({PatternTypeTwistPatterned, "Pattern", twist, {}});
        all.push_back({PatternTypeBrocade, "Pattern",
                       {"Name", "Width", "BrocadePicks", "Wefts", "Cards", "Palette", "GroundWeave"},
                       {"GroundWeave"}});
        all.push_back({PatternTypeBrocade, "Pick", {"TieDowns", "Wefts"}, {}});
        all.push_back({PatternTypeBrocade, "Thread", {"Description", "Colour"}, {}});
        all.push_back({PatternTypeBrocade, "GroundWeave", {"Pattern"}, {}});
        all.push_back({PatternTypeLetteredBand, "Pattern", {"Text", "Font"}, {}});
        all.push_back({PatternTypeLetteredBand, "Font", {"Font"}, {"Name", "Encapsulated"}});
        all.push_back({PatternTypeFont, "Font",
                       {"Name", "Selvedges", "Height", "DefCharWidth", "Kerning", "Threading", "Data"}, {}});
        all.push_back({PatternTypeFont, "Data", {"Character"}, {}});
        all.push_back({PatternTypeFont, "Character", {"Name", "SpaceBefore", "SpaceAfter", "Pattern"}, {"Letter"}});
        return all;
    }();
    return places;
}

// The kind of pattern an element of a file belongs to: that of the nearest pattern or font
// around it (a lettered band's element that holds its font belongs to the band).
inline int KindAt(const TILXMLNode& element)
{
    for (const TILXMLNode* node = &element; node != nullptr; node = node->Parent()) {
        if (node->Tag() == "Pattern") {
            return PatternTypeFromName(node->AttributeValue("Type"));
        }
        if (node->Tag() == "Font" && (node->Parent() == nullptr || node->Parent()->Tag() != "Pattern")) {
            return PatternTypeFont;
        }
    }
    return PatternTypeNone;
}

// The place of an element read in the role of a tag: its own, or for an entry of a list,
// which the reader takes by place whatever its tag, the tag the writer gives that entry.
inline const TakenPlace* TakenAt(const TILXMLNode& element, std::string_view role)
{
    const int kind = KindAt(element);
    for (const TakenPlace& place : TakenPlaces()) {
        if (place.Kind == kind && place.Element == role) {
            return &place;
        }
    }
    return nullptr;
}

// A letter's glyph is a design of which only the size and the rows are read.
inline bool IsGlyph(const TILXMLNode& element)
{
    return element.Tag() == "Pattern" && element.Parent() != nullptr && element.Parent()->Tag() == "Character";
}

inline bool InGlyph(const TILXMLNode& element)
{
    for (const TILXMLNode* node = element.Parent(); node != nullptr; node = node->Parent()) {
        if (IsGlyph(*node)) {
            return true;
        }
    }
    return false;
}

inline bool TakesChild(const TILXMLNode& element, std::string_view tag, std::string_view role)
{
    if (IsGlyph(element)) {
        return tag == "Width" || tag == "Length" || tag == "Data";
    }
    if (InGlyph(element)) {
        return false;
    }
    const TakenPlace* place = TakenAt(element, role);
    return place != nullptr && std::find(place->Children.begin(), place->Children.end(), tag) != place->Children.end();
}

inline bool TakesChild(const TILXMLNode& element, std::string_view tag)
{
    return TakesChild(element, tag, element.Tag());
}

inline bool TakesAttribute(const TILXMLNode& element, std::string_view name, std::string_view role)
{
    if (IsGlyph(element) || InGlyph(element)) {
        return false;
    }
    const TakenPlace* place = TakenAt(element, role);
    if (place == nullptr || std::find(place->Attributes.begin(), place->Attributes.end(), name) == place->Attributes.end()) {
        return false;
    }
    // A twist has no distance.
    return name != "Dist" || !fw::SameText(fw::Trim(element.AttributeValue("Type")), "Twist");
}

inline bool TakesAttribute(const TILXMLNode& element, std::string_view name)
{
    return TakesAttribute(element, name, element.Tag());
}

// Elements whose own text the readers never read: those the writer writes only to hold
// others (lists, which it counts, besides), and an action, which it writes as attributes alone.
inline bool IsTextlessTag(std::string_view tag)
{
    static constexpr std::array<std::string_view, 15> Textless = {
        "Pattern", "Font",  "Text", "Data",      "LongFloats", "Reversals",   "Selvedges", "Left",
        "Right",   "Card",  "Pick", "Character", "Thread",     "GroundWeave", "Action"};
    return std::find(Textless.begin(), Textless.end(), tag) != Textless.end();
}

inline bool HasCount(const TILXMLNode& element)
{
    const std::span<const TILXMLAttribute> attributes = element.Attributes();
    return std::any_of(attributes.begin(), attributes.end(),
                       [](const TILXMLAttribute& attribute) { return attribute.Name == "Count"; });
}

inline bool IsTextless(const TILXMLNode& element)
{
    return HasCount(element) || IsTextlessTag(element.Tag());
}

// Whether the element holds something the readers take: a text they read, a taken
// attribute with a value, or a child that holds something and is taken (any entry of a list
// or grid).
inline bool HoldsTakenValue(const TILXMLNode& element)
{
    for (const TILXMLAttribute& attribute : element.Attributes()) {
        if (TakesAttribute(element, attribute.Name) && !fw::Trim(attribute.Value).empty()) {
            return true;
        }
    }
    if (element.ChildCount() == 0) {
        return !IsTextless(element) && !fw::Trim(element.Text()).empty();
    }
    const bool entries = HasCount(element) || IsGridRows(element.Tag()) || element.Tag() == "Palette" || element.Tag() == "Holes";
    for (int i = 0; i < element.ChildCount(); ++i) {
        const TILXMLNode& child = *element.GetChild(i);
        if ((entries || TakesChild(element, child.Tag())) && HoldsTakenValue(child)) {
            return true;
        }
    }
    return false;
}

constexpr const char* LeftOut = "(left out of the save)";

class TakenValues {
public:
    explicit TakenValues(double version) : version_(version) {}

    std::optional<TakenMismatch> Compare(const TILXMLNode& a, const TILXMLNode& b)
    {
        CompareElement(a, b, std::string(a.Tag()));
        return mismatch_;
    }

private:
    void Differ(const std::string& path, std::string inFile, std::string saved)
    {
        if (!mismatch_) {
            mismatch_ = TakenMismatch{path, std::move(inFile), std::move(saved)};
        }
    }

    void CompareAttributes(const TILXMLNode& a, const TILXMLNode& b, const std::string& path)
    {
        const std::span<const TILXMLAttribute> attributes = a.Attributes();
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const TILXMLAttribute& attribute = attributes[i];
            const std::string_view name = attribute.Name;
            // Of an attribute given twice the reader takes the first.
            const bool again = std::any_of(attributes.begin(), attributes.begin() + static_cast<std::ptrdiff_t>(i),
                                           [&](const TILXMLAttribute& earlier) { return earlier.Name == name; });
            // The kind of a pattern is read first, by the loader.
            const bool kind = name == "Type" && (a.Tag() == "Pattern" || a.Tag() == "Font");
            if (again || kind || name == "Number" || name == "Index") {
                continue;
            }
            bool written = false;
            for (const TILXMLAttribute& saved : b.Attributes()) {
                written = written || saved.Name == name;
            }
            if (!written) {
                if (TakesAttribute(a, name, b.Tag()) && !fw::Trim(attribute.Value).empty()) {
                    Differ(path + " " + std::string(name), std::string(attribute.Value), LeftOut);
                }
                continue;
            }
            const std::string inFile(attribute.Value);
            const std::string saved(b.AttributeValue(name));
            // A list may gain entries that a reader adds (cards up to a design's width), never
            // lose any.
            int given = 0;
            int kept = 0;
            const bool same = name == "GroundWeave" || name == "Encapsulated"
                                  ? StrToBoolText(inFile) == StrToBoolText(saved)
                              : name == "Count" && fw::TryStrToInt(inFile, given) && fw::TryStrToInt(saved, kept)
                                  ? kept >= given
                              // A letter is taken as it stands, blanks and all.
                              : name == "Letter" ? inFile == saved
                                                 : SameValue(name, inFile, saved);
            if (!same) {
                Differ(path + " " + std::string(name), inFile, saved);
            }
        }
    }

    // A design's rows: the row of each number, the last of that number in the file (the
    // reader sets the cells row by row, a later row over an earlier one), as set or clear cells.
    // The reader takes a row's number from its tag after the first letter; a row that is not
    // saved holds no set cell.
    static int RowNumber(std::string_view tag) { return fw::StrToIntDef(tag.substr(std::min<std::size_t>(tag.size(), 1)), 0); }

    void CompareRows(const TILXMLNode& a, const TILXMLNode& b, const std::string& path)
    {
        for (int i = 0; i < a.ChildCount(); ++i) {
            const TILXMLNode& row = *a.GetChild(i);
            const int number = RowNumber(row.Tag());
            bool later = false;
            for (int j = i + 1; j < a.ChildCount(); ++j) {
                later = later || RowNumber(a.GetChild(j)->Tag()) == number;
            }
            if (later || number <= 0) {
                continue;
            }
            const TILXMLNode* saved = nullptr;
            for (int j = 0; j < b.ChildCount() && saved == nullptr; ++j) {
                if (RowNumber(b.GetChild(j)->Tag()) == number) {
                    saved = b.GetChild(j);
                }
            }
            const std::string_view inFile = row.Value();
            const std::string_view out = saved != nullptr ? saved->Value() : std::string_view();
            for (std::size_t x = 0; x < inFile.size(); ++x) {
                const bool set = IsSetCell(inFile[x]);
                if (x >= out.size() ? set : set != (out[x] == 'X')) {
                    Differ(path + "/" + std::string(row.Tag()), std::string(inFile),
                           saved != nullptr ? std::string(out) : std::string(LeftOut));
                    return;
                }
            }
        }
    }

    void CompareElement(const TILXMLNode& a, const TILXMLNode& b, const std::string& path)
    {
        CompareAttributes(a, b, path);
        if (a.ChildCount() == 0 && b.ChildCount() == 0 && !IsTextless(b)) {
            const std::string inFile = a.Text();
            const std::string saved = b.Text();
            // An empty value is one the reader fills in.
            if (!inFile.empty() && !SameValue(a.Tag(), inFile, saved)) {
                Differ(path, inFile, saved);
            }
            return;
        }
        // A list (an element the writer counts) is read by place, whatever its entries' tags.
        if (HasCount(b)) {
            if (a.ChildCount() > b.ChildCount()) {
                Differ(path, std::to_string(a.ChildCount()) + " entries", std::to_string(b.ChildCount()) + " entries");
                return;
            }
            for (int i = 0; i < a.ChildCount(); ++i) {
                CompareElement(*a.GetChild(i), *b.GetChild(i), path + "/" + std::string(b.GetChild(i)->Tag()));
            }
            return;
        }
        const bool glyph = a.Tag() == "Pattern" && a.Parent() != nullptr && a.Parent()->Tag() == "Character";
        // The long floats of a file before rows were counted from the bottom are mirrored.
        const bool mirrored = version_ < 1.16;
        const bool reversals = a.FindChild("Reversals") != nullptr;
        std::vector<std::string_view> tags;
        for (int i = 0; i < a.ChildCount(); ++i) {
            const std::string_view tag = a.GetChild(i)->Tag();
            if (std::find(tags.begin(), tags.end(), tag) == tags.end()) {
                tags.push_back(tag);
            }
        }
        for (const std::string_view tag : tags) {
            if (tag == "Notes" || tag == "VisualPattern" || tag == "ColourCount"
                || (glyph && tag != "Width" && tag != "Length" && tag != "Data")
                || (tag == "LongFloats" && (reversals || mirrored)) || (tag == "Reversals" && mirrored)
                || (tag == "Name" && a.Tag() == "Thread")) {
                continue;
            }
            std::vector<const TILXMLNode*> inFile;
            std::vector<const TILXMLNode*> saved;
            for (int i = 0; i < a.ChildCount(); ++i) {
                if (a.GetChild(i)->Tag() == tag) {
                    inFile.push_back(a.GetChild(i));
                }
            }
            for (int i = 0; i < b.ChildCount(); ++i) {
                if (b.GetChild(i)->Tag() == tag) {
                    saved.push_back(b.GetChild(i));
                }
            }
            const std::string childPath = path + "/" + std::string(tag);
            if (saved.empty()) {
                // The reader takes the first of the file's.
                if (TakesChild(a, tag, b.Tag()) && HoldsTakenValue(*inFile.front())) {
                    Differ(childPath, inFile.front()->Text().empty() ? "an element" : inFile.front()->Text(), LeftOut);
                }
                continue;
            }
            if (inFile.size() > saved.size() && saved.size() > 1) {
                Differ(childPath, std::to_string(inFile.size()) + " elements",
                       std::to_string(saved.size()) + " elements");
                return;
            }
            // An element the writer writes once is read once: the first of the file's.
            const std::size_t compared = std::min(inFile.size(), saved.size());
            for (std::size_t i = 0; i < compared; ++i) {
                // A font's data holds its letters, a design's its rows.
                if (IsGridRows(tag) && !(tag == "Data" && KindAt(a) == PatternTypeFont)) {
                    CompareRows(*inFile[i], *saved[i], childPath);
                } else if (tag == "Palette") {
                    ComparePalette(*inFile[i], *saved[i], childPath);
                } else {
                    CompareElement(*inFile[i], *saved[i], childPath);
                }
            }
        }
    }

    // A palette's colours are placed by their index, in whatever order the file lists them.
    void ComparePalette(const TILXMLNode& a, const TILXMLNode& b, const std::string& path)
    {
        CompareAttributes(a, b, path);
        for (int i = 0; i < a.ChildCount(); ++i) {
            const TILXMLNode& colour = *a.GetChild(i);
            if (!fw::SameText(colour.Tag(), "Colour")) {
                continue;
            }
            const std::string_view index = colour.AttributeValue("Index");
            bool later = false;
            for (int j = i + 1; j < a.ChildCount(); ++j) {
                const TILXMLNode& other = *a.GetChild(j);
                later = later
                        || (fw::SameText(other.Tag(), "Colour")
                            && SameEntry(std::string(other.AttributeValue("Index")), std::string(index)));
            }
            if (later) {
                continue;
            }
            const TILXMLNode* saved = nullptr;
            for (int j = 0; j < b.ChildCount(); ++j) {
                if (SameEntry(std::string(b.GetChild(j)->AttributeValue("Index")), std::string(index))) {
                    saved = b.GetChild(j);
                }
            }
            if (saved == nullptr || TextToColour(colour.Value()) != TextToColour(saved->Value())) {
                Differ(path + "/Colour " + std::string(index), std::string(colour.Value()),
                       saved != nullptr ? std::string(saved->Value()) : std::string("none"));
                return;
            }
        }
    }

    double version_;
    std::optional<TakenMismatch> mismatch_;
};

// The element a pattern or font was read from, as CreatePatternFromXML finds it.
inline const TILXMLNode* PatternElement(const TILXMLTree& document)
{
    if (const TILXMLNode* font = document.FindTag("TWData/Font", false)) {
        return font;
    }
    return document.FindTag("TWData/Pattern", false);
}

// The first value the file held that the save changes or leaves out, if any.
inline std::optional<TakenMismatch> FindTakenValueChange(const TILXMLTree& file, const TILXMLTree& saved)
{
    const TILXMLNode* a = PatternElement(file);
    const TILXMLNode* b = PatternElement(saved);
    if (a == nullptr || b == nullptr) {
        return std::nullopt;
    }
    return TakenValues(ReadTWDataVersion(a)).Compare(*a, *b);
}

} // namespace taken_values
