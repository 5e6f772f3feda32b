/*
 * Turns a two-state grid into a threaded-in pattern and back from its file element, for four-hole
 * cards each threaded S or Z. The cards are derived from the "Threading" text: ExtractXML makes
 * them afresh from it, fits them to the design width, then copies hole colours from any cards
 * stored beside it. ConvertToThreaded writes one pick per design row, in which each card turns one
 * hole in a direction set by its threading and the cell. BuildXML writes the threading back with
 * CardThreadingText, so the cards a file loads with are the ones it saves.
 */
#include "model/twist_pattern.h"

#include <memory>

#include "foundation/generic_exception.h"
#include "foundation/xml_node.h"
#include "framework/core/string_list.h"
#include "framework/core/strings.h"
#include "model/file_values.h"
#include "model/threaded_pattern.h"

namespace {

// Used only by ExtractXML, one card per threading entry, in entry order.
void AddCard(TTWCardList& cards, std::uint8_t threading)
{
    auto card = std::make_unique<TTWCard4>();
    card->SetThreading(threading);
    card->Reset();
    cards.Add(card.release());
}

std::unique_ptr<TTWPatternBase> MakeTwistPatternedPattern()
{
    return std::make_unique<TTWWarpTwinedPattern>();
}

} // namespace

// An empty card list gives an empty string; ExtractXML reads the text back with SetCommaText, one
// card per entry.
std::string TTWWarpTwinedPattern::CardThreadingText() const
{
    std::string text;
    for (int i = 0; i < Cards().Count(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += ThreadingText(Cards().GetCard(i)->Threading());
    }
    return text;
}

// Cards are taken off the end and added at the end, so the cards of columns kept are untouched; a
// new card gets its column index, which NewColumnCard ignores.
void TTWWarpTwinedPattern::FitCardsTo(int columns)
{
    TTWCardList& cards = Cards();
    while (cards.Count() > columns && cards.Count() > 0) {
        cards.Delete(cards.Count() - 1);
    }
    while (cards.Count() < columns) {
        cards.Add(NewColumnCard(cards.Count()).release());
    }
}

std::unique_ptr<TTWCardBase> TTWWarpTwinedPattern::NewColumnCard(int) const
{
    auto card = std::make_unique<TTWCard4>();
    card->SetThreading(ThreadingS);
    card->Reset();
    return card;
}

void TTWWarpTwinedPattern::ConvertToThreaded(TTWPattern& target)
{
    // One pick per design row, so the picks counted are Length(), not twice it as in the twill.
    TTWPattern::CheckConversionSize(Width(), Length(), this);
    target.Cards().Assign(Cards());
    target.Packs().Clear();
    target.Picks().Clear();
    for (int y = 0; y < Length(); ++y) {
        TTWPick* pick = target.Picks().Add();
        for (int x = 0; x < Width(); ++x) {
            const TTWCardBase* card = Cards().GetCard(x);
            // A Z card turning forwards shows what an S card shows turning backwards.
            const bool zCard = card != nullptr && card->Threading() == ThreadingZ;
            // S card and set cell: true != false, so backwards; Z card and set cell: true != true
            // is false, so forwards; Z card and clear cell: backwards. A column without a card
            // always turns forwards.
            const std::uint8_t direction = card != nullptr && GetCell(x, y) != zCard ? TurnBackwards : TurnForwards;
            // Card numbers in actions count from 1.
            pick->Actions().Add(TTWAction::CreateCardTurn(x + 1, direction, DistanceOneHole).release());
        }
    }
}

TILXMLNode* TTWWarpTwinedPattern::BuildXML(TILXMLNode* parent) const
{
    TILXMLNode* element = TTWDFPattern::BuildXML(parent);
    element->SetAttribute("Type", "TwistPatterned");
    element->AddChildValue("Threading", CardThreadingText());
    return element;
}

void TTWWarpTwinedPattern::ExtractXML(const TILXMLNode* element, double& version)
{
    // After the base read, Cards() holds the cards read from the file, if any.
    TTWDFPattern::ExtractXML(element, version);
    // The threading is the design and makes the cards afresh; the cards stored beside it
    // give them their hole colours, and must agree with it, or the next save would write
    // other cards than the file held.
    TTWCardList stored;
    // Without a "Cards" child, stored stays empty and the made cards keep the hole colours AddCard
    // and NewColumnCard give them.
    if (element->FindChild("Cards") != nullptr) {
        stored.Assign(Cards());
    }
    TTWCardList& cards = Cards();
    cards.Clear();
    if (const TILXMLNode* threading = element->FindChild("Threading")) {
        fw::StringList entries;
        entries.SetCommaText(threading->Value());
        // The count is checked before any card is made, so an overlong list makes none.
        if (entries.Count() > MaxWidth) {
            throw TGenericException::CreateFromSender("Invalid threading (" + fw::IntToStr(entries.Count())
                                                          + " cards).\r\nA pattern has at most "
                                                          + fw::IntToStr(MaxWidth) + " cards.",
                                                      nullptr, this, "ExtractXML");
        }
        // Each entry is S or Z: any other would open as Z and be saved so.
        for (const std::string& entry : entries) {
            const int letter = ReadLetterText(entry, {"S", "Z"}, "Threading", this, "ExtractXML");
            AddCard(cards, letter == 0 ? ThreadingS : ThreadingZ);
        }
        // A list longer than the width is refused rather than trimmed silently by FitCardsToWidth
        // below.
        if (cards.Count() > Width()) {
            RaiseInvalidValue("threading", fw::IntToStr(cards.Count()) + " cards", "Threading",
                              "The design is " + fw::IntToStr(Width())
                                  + " cards wide: the cards beyond it would be lost.",
                              this, "ExtractXML");
        }
    }
    // With no "Threading" element, every column gets an S card here.
    FitCardsToWidth();
    // Runs last, so stored cards are matched against the fitted list by position.
    TakeStoredHoleColours(stored);
}

void TTWWarpTwinedPattern::TakeStoredHoleColours(const TTWCardList& stored)
{
    for (int i = 0; i < stored.Count(); ++i) {
        const TTWCardBase* card = stored.GetCard(i);
        const std::string number = "card " + fw::IntToStr(i + 1);
        // Checked before the hole loop below, which reads exactly four holes.
        if (card->GetHoleCount() != 4) {
            RaiseInvalidValue("card", fw::IntToStr(card->GetHoleCount()) + " holes", "Cards",
                              "The design is woven with four-hole cards: " + number + " would be saved with four.",
                              this, "ExtractXML");
        }
        TTWCardBase* made = Cards().GetCard(i);
        if (card->Threading() != made->Threading()) {
            RaiseInvalidValue("threading", std::string(ThreadingText(card->Threading())) + " of " + number, "Cards",
                              "The threading makes it " + std::string(ThreadingText(made->Threading()))
                                  + ": it would be saved so.",
                              this, "ExtractXML");
        }
        // Only the colours are copied; the made card keeps its own threading, which the check
        // above requires to agree anyway.
        for (int hole = 0; hole < 4; ++hole) {
            made->SetHoleColour(hole, card->HoleColour(hole));
        }
        // Reset again after the colours change, as AddCard does after the threading.
        made->Reset();
    }
}

void RegisterTwistPatternedPattern()
{
    RegisterPatternClass(PatternTypeTwistPatterned, &MakeTwistPatternedPattern);
}
