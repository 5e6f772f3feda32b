/*
 * Holds a card-woven pattern made of cards, packs, ordered picks and a palette, and reads and
 * writes them as XML. Weave resets the cards and selvedges and then drives a TTWLoom through every
 * pick of every repeat. It can resume from a changed row, which UpdateWeaving and Rebuild's return
 * value support. A limit on converted card turns is shared file-wide, and
 * ConvertedTurnsLimitForTests sets it for the lifetime of one object. Saving to a .TXT file writes
 * a turning sequence instead of XML.
 */
#include "model/threaded_pattern.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "foundation/generic_exception.h"
#include "foundation/xml_node.h"
#include "framework/core/files.h"
#include "framework/core/strings.h"
#include "model/model_hooks.h"
#include "model/model_state.h"
#include "model/loom.h"
#include "model/weaving.h"

namespace {

// Factory that RegisterThreadedPattern hands to the pattern registry.
std::unique_ptr<TTWPatternBase> MakeThreadedPattern()
{
    return std::make_unique<TTWPattern>();
}

// The limit that CheckConversionSize reads. It starts at MaxConvertedTurns and is changed only
// through ConvertedTurnsLimitForTests.
std::int64_t convertedTurnsLimit = TTWPattern::MaxConvertedTurns;

} // namespace

std::int64_t TTWPattern::ConvertedTurnsLimit()
{
    return convertedTurnsLimit;
}

// Saves the current limit and sets a new one; the destructor puts the saved value back, so nested
// scopes unwind in reverse order.
ConvertedTurnsLimitForTests::ConvertedTurnsLimitForTests(std::int64_t turns) : previous_(convertedTurnsLimit)
{
    convertedTurnsLimit = turns;
}

ConvertedTurnsLimitForTests::~ConvertedTurnsLimitForTests()
{
    convertedTurnsLimit = previous_;
}

// Negative counts are taken as 0, and the product is taken in 64 bits. For example, 100 cards in
// 500 picks is 50000 turns, and a total equal to the limit passes. The message always names
// ConvertToThreaded, and sender may be null.
void TTWPattern::CheckConversionSize(int cards, std::int64_t picks, const fw::Object* sender)
{
    const std::int64_t limit = ConvertedTurnsLimit();
    if (static_cast<std::int64_t>(std::max(cards, 0)) * std::max<std::int64_t>(picks, 0) > limit) {
        throw TGenericException::CreateFromSender("The design is too large to weave: " + fw::IntToStr(cards)
                                                      + " cards in " + fw::IntToStr(picks)
                                                      + " picks.\r\nA woven design holds at most "
                                                      + fw::IntToStr(limit) + " card turns.",
                                                  nullptr, sender, "ConvertToThreaded");
    }
}

// Starts from a copy of the default palette, and binds the card list to this pattern's own
// palette.
TTWPattern::TTWPattern()
{
    palette_.CopyFrom(PaletteList().DefaultPalette());
    cards_.SetPalette(&palette_);
}

TTWPattern::~TTWPattern() = default;

// The base fields are copied even on self-assignment. After the copy, packs are pointed at this
// pattern's own card list, not the source's.
void TTWPattern::Assign(const fw::Persistent* source)
{
    TTWPatternBase::Assign(source);
    if (const auto* pattern = dynamic_cast<const TTWPattern*>(source)) {
        if (pattern == this) {
            return;
        }
        cards_.Assign(pattern->cards_);
        packs_.Assign(pattern->packs_);
        packs_.SetCardList(&cards_);
        picks_.Assign(&pattern->picks_);
        palette_.CopyFrom(&pattern->palette_);
    }
}

// Empties picks, packs and cards; the palette is kept.
void TTWPattern::Clear()
{
    picks_.Clear();
    packs_.Clear();
    cards_.Clear();
}

// Copies cards, packs and picks into the target and repoints the target's packs at its own cards.
// The target's palette is not copied.
void TTWPattern::ConvertToThreaded(TTWPattern& target)
{
    if (&target == this) {
        return;
    }
    target.cards_.Assign(cards_);
    target.packs_.Assign(packs_);
    target.packs_.SetCardList(&target.cards_);
    target.picks_.Assign(&picks_);
}

TILXMLNode* TTWPattern::BuildXML(TILXMLNode* parent) const
{
    TILXMLNode* element = TTWPatternBase::BuildXML(parent);
    cards_.WriteToXML(element, "Cards");
    packs_.WriteToXML(element, "Packs");
    picks_.WriteToXML(element, "Picks");
    palette_.WriteToXML(element, "Palette");
    return element;
}

// Cards are read before packs because packs are read against them. A missing Palette element keeps
// the palette already held.
void TTWPattern::ExtractXML(const TILXMLNode* element, double& version)
{
    TTWPatternBase::ExtractXML(element, version);
    cards_.ReadFromXML(element->FindChild("Cards"));
    packs_.ReadFromXML(element->FindChild("Packs"), &cards_);
    picks_.ReadFromXML(element->FindChild("Picks"));
    if (const TILXMLNode* palette = element->FindChild("Palette")) {
        palette_.ReadFromXML(palette);
    }
}

// A file name with the .TXT extension, as fw::SameFileExt judges it, gets the turning sequence;
// every other name is saved through the base class.
void TTWPattern::SaveToFile(const std::string& fileName)
{
    if (fw::SameFileExt(fileName, ".TXT")) {
        SaveTurningSequence(fileName);
    } else {
        TTWPatternBase::SaveToFile(fileName);
    }
}

// Stays busy while it runs, and weaves one pass forward with the pattern's own palette before the
// sequence is written.
void TTWPattern::SaveTurningSequence(const std::string& fileName)
{
    model_hooks::BusyScope busy;
    TTWWeaving weaving;
    BuildWeaving(weaving, &palette_, false, 0);
    weaving.SaveTurningSequence(fileName, &cards_, &palette_);
}

// Weaves from the first row.
void TTWPattern::BuildWeaving(TTWWeaving& weaving, const TTWPalette* palette, bool reverse, int repeats)
{
    Weave(weaving, palette, reverse, repeats, 0);
}

// firstPick counts from 1 and is turned into a row counted from 0, with values below 1 taken as 1.
// For example, 5 becomes row 4, and 0 becomes row 0.
void TTWPattern::UpdateWeaving(TTWWeaving& weaving, const TTWPalette* palette, bool reverse, int firstPick)
{
    Weave(weaving, palette, reverse, 0, std::max(firstPick, 1) - 1);
}

// build fills the picks while the old ones wait in before, and a throw puts them back. The result
// is capped at the pick count, with at least 1 for an empty list.
int TTWPattern::Rebuild(const std::function<void(TTWPattern&)>& build)
{
    TTWPickList before;
    before.SwapItems(picks_);
    try {
        build(*this);
    } catch (...) {
        // A build that fails leaves the picks the pattern had.
        picks_.SwapItems(before);
        throw;
    }
    // With nothing changed the last pick is woven again, which costs one row.
    return std::min(FirstDifferentPick(before, picks_), std::max(picks_.Count(), 1));
}

// Negative repeats give 0 passes and so no rows. For example, 3 repeats of 20 picks is 80 rows,
// and row 45 uses pick 45 % 20 = 5. With no picks there are no rows, so the modulo never runs.
void TTWPattern::Weave(TTWWeaving& weaving, const TTWPalette* palette, bool reverse, int repeats, int firstChangedRow)
{
    TTWCardList& left = SelvedgeLeft();
    TTWCardList& right = SelvedgeRight();
    const int cardCount = cards_.Count();
    const int pickCount = picks_.Count();
    const std::int64_t passes = repeats >= 0 ? static_cast<std::int64_t>(repeats) + 1 : 0;
    const std::int64_t rows = passes * pickCount;

    // Cards and both selvedges start from reset, so every weave, including a partial one, begins
    // from the same positions.
    cards_.ResetAll();
    left.ResetAll();
    right.ResetAll();

    // A null palette falls back to the pattern's own.
    TTWLoom loom(weaving, palette != nullptr ? *palette : palette_, reverse, left, cards_, right);
    // The row count is capped at int's maximum. Start returns the row from which the loop goes on.
    const int firstRow =
        loom.Start(firstChangedRow, static_cast<int>(std::min<std::int64_t>(rows, std::numeric_limits<int>::max())));
    // The cards each pack turns, found once: a member that names no card turns nothing, and
    // a large pack of such members would otherwise be walked through at every one of its
    // turns.
    std::unordered_map<const TTWPack*, std::vector<int>> packCards;
    // Cached by the pack's address. Members count from 1; those outside 1..cardCount are dropped,
    // and the rest are stored counting from 0.
    const auto cardsOfPack = [&packCards, cardCount](const TTWPack& pack) -> const std::vector<int>& {
        const auto [entry, added] = packCards.try_emplace(&pack);
        if (added) {
            for (int member : pack.Members()) {
                if (member >= 1 && member <= cardCount) {
                    entry->second.push_back(member - 1);
                }
            }
        }
        return entry->second;
    };
    // Row r of the band is pick r of the list in every pass; the loom goes on from firstRow.
    for (std::int64_t row = firstRow; row < rows; ++row) {
        const TTWPick& pick = *picks_.Items(static_cast<int>(row % pickCount));
        loom.BeginPick();
        for (const fw::Object* item : pick.Actions()) {
            const auto& action = *static_cast<const TTWAction*>(item);
            // A card action's number counts from 1. A pack action whose name matches no pack is
            // skipped.
            if (!action.IsPackAction()) {
                loom.Apply(action, action.CardNumber() - 1);
            } else if (const TTWPack* pack = packs_.FindByName(action.TargetID())) {
                loom.Apply(action, cardsOfPack(*pack));
            }
        }
        loom.EndPick();
    }
    // The floats were marked as the rows were woven.
    loom.Finish();
}

// Weaves the same picks with reverse set.
void TTWPattern::BuildReverseWeaving(TTWWeaving& weaving, const TTWPalette* palette, int repeats)
{
    BuildWeaving(weaving, palette, true, repeats);
}

// Registers the threaded pattern factory under PatternTypeThreaded.
void RegisterThreadedPattern()
{
    RegisterPatternClass(PatternTypeThreaded, &MakeThreadedPattern);
}
