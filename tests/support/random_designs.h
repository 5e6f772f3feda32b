#pragma once

// Random valid designs of every pattern kind, made with the model's classes, for round trips
// through the files and the editors. Unlike random_patterns.h, every value is one a file may
// hold and an editor may show. A seed and a size give the same design everywhere; the size
// bounds the cards and rows, so that a failing design can be made again smaller.
//
// Each design reaches its edges: cells set in the first and last row and column, every row
// and column holding a set cell and a clear one where it has room for both; colour counts,
// hole counts and threadings of every kind; long floats, ground weaves, selvedges, notes of
// several lines with characters a file must escape.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/bitmap.h"
#include "model/action.h"
#include "model/brocade_pattern.h"
#include "model/card.h"
#include "model/df_pattern.h"
#include "model/font.h"
#include "model/lettered_band.h"
#include "model/pack.h"
#include "model/palette.h"
#include "model/pattern_base.h"
#include "model/pick.h"
#include "model/thread.h"
#include "model/threaded_pattern.h"
#include "model/turning_codes.h"
#include "model/twill_pattern.h"
#include "model/twist_pattern.h"
#include "random_patterns.h"

namespace random_designs {

using random_patterns::Random;

// A number from low to high, both included.
inline int Between(Random& random, int low, int high)
{
    return low + random.Below(high - low + 1);
}

inline std::string RandomNotes(Random& random)
{
    static const char* const Lines[] = {"Warp: cotton 8/2", "Weft & edges: <linen>", "\"Quoted\" 20 \xE2\x82\xAC",
                                        "Tablets turned 'forwards'", "  indented line"};
    std::string notes;
    for (int line = random.Below(4); line > 0; --line) {
        notes += Lines[random.Below(5)];
        if (line > 1) {
            notes += "\r\n";
        }
    }
    return notes;
}

inline void Describe(TTWPatternBase& pattern, Random& random, const char* kind)
{
    pattern.SetName(std::string(kind) + " " + std::to_string(random.Below(1000)) + (random.Below(3) == 0 ? " & <b>" : ""));
    pattern.SetNotes(RandomNotes(random));
}

// A card of the hole count, every hole in a colour of the palette.
inline std::unique_ptr<TTWCardBase> RandomCard(Random& random, int holes)
{
    std::unique_ptr<TTWCardBase> card = CreateCard(holes);
    for (int hole = 0; hole < holes; ++hole) {
        card->SetHoleColour(hole, random.Below(TTWPalette::StandardSize));
    }
    card->SetThreading(random.Below(2) == 0 ? ThreadingS : ThreadingZ);
    return card;
}

inline void AddSelvedges(TTWPatternBase& pattern, Random& random, int holes)
{
    for (int k = random.Below(3); k > 0; --k) {
        pattern.SelvedgeLeft().Add(RandomCard(random, holes).release());
    }
    for (int k = random.Below(3); k > 0; --k) {
        pattern.SelvedgeRight().Add(RandomCard(random, holes).release());
    }
}

// Every cell of the design at random, then its edges set: a cell of the first and last
// column in every row and of the first and last row in every column, so that a row or column
// lost at an edge shows.
template <class SetCell>
void DrawDesign(Random& random, int width, int length, SetCell set)
{
    for (int y = 0; y < length; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = x == 0 || x == width - 1 || y == 0 || y == length - 1;
            set(x, y, edge ? random.Below(3) != 0 : random.Below(2) == 0);
        }
    }
    set(0, 0, true);
    set(width - 1, 0, true);
    set(0, length - 1, true);
    set(width - 1, length - 1, true);
    // Every column set in the first and the last row at some seed or other.
    set(random.Below(width), 0, true);
    set(random.Below(width), length - 1, true);
}

// A monochrome picture as Design > Import takes one (black: a set cell), drawn as a design is.
inline fw::Bitmap RandomPicture(Random& random, int width, int height)
{
    fw::Bitmap picture(width, height, true);
    DrawDesign(random, width, height, [&](int x, int y, bool set) {
        picture.SetPixel(x, height - 1 - y, set ? fw::Bitmap::Black : fw::Bitmap::White);
    });
    return picture;
}

inline void PaletteColours(TTWPalette& palette, Random& random)
{
    for (int k = random.Below(3); k > 0; --k) {
        palette.SetColour(random.Below(palette.Size()), static_cast<TTWColour>(random.Below(0x1000000)));
    }
}

inline std::unique_ptr<TTWPattern> RandomThreaded(std::uint32_t seed, int size)
{
    Random random(seed);
    auto pattern = std::make_unique<TTWPattern>();
    Describe(*pattern, random, "Threaded");
    const int holes = Between(random, MinCardHoles, MaxCardHoles);
    AddSelvedges(*pattern, random, holes);
    const int cardCount = Between(random, 1, size);
    for (int c = 0; c < cardCount; ++c) {
        pattern->Cards().Add(RandomCard(random, holes).release());
    }
    PaletteColours(pattern->Palette(), random);
    const int packCount = random.Below(3);
    for (int p = 0; p < packCount; ++p) {
        auto pack = std::make_unique<TTWPack>();
        pack->Name = std::string(1, static_cast<char>('A' + p));
        pack->Comment = random.Below(2) == 0 ? "" : "Every other card";
        pack->SetCardList(&pattern->Cards());
        pack->SetSize(Between(random, 1, cardCount));
        for (int m = 0; m < pack->Size(); ++m) {
            pack->SetMember(m, Between(random, 1, cardCount));
        }
        pattern->Packs().Add(pack.release());
    }
    const int pickCount = Between(random, 1, 2 * size);
    for (int p = 0; p < pickCount; ++p) {
        TTWActionList& actions = pattern->Picks().Add()->Actions();
        for (int card = 1; card <= cardCount; ++card) {
            if (random.Below(8) == 0) {
                actions.Add(TTWAction::CreateCardTwist(card, static_cast<std::uint8_t>(Between(random, TwistV, TwistBD)))
                                .release());
            }
            actions.Add(TTWAction::CreateCardTurn(card, static_cast<std::uint8_t>(random.Below(3)),
                                                  static_cast<std::uint8_t>(random.Below(2)))
                            .release());
        }
        if (packCount > 0 && random.Below(3) == 0) {
            const std::string pack(1, static_cast<char>('A' + random.Below(packCount)));
            actions.Add(TTWAction::CreatePackTurn(pack, static_cast<std::uint8_t>(random.Below(3)),
                                                  static_cast<std::uint8_t>(random.Below(2)))
                            .release());
        }
    }
    return pattern;
}

// A card of a two-colour design: the primary colour P and the background B in the holes as
// the editors lay them out, by the card's place in the twill's repeat of four (a double-face
// design: always P, P, B, B).
inline std::unique_ptr<TTWCardBase> TwoColourCard(Random& random, int place)
{
    std::unique_ptr<TTWCardBase> card = RandomCard(random, 4);
    const int p = random.Below(TTWPalette::StandardSize);
    const int b = random.Below(TTWPalette::StandardSize);
    static const bool Primary[4][4] = {{true, true, false, false},
                                       {false, true, true, false},
                                       {false, false, true, true},
                                       {false, true, true, false}};
    for (int hole = 0; hole < 4; ++hole) {
        card->SetHoleColour(hole, Primary[place % 4][hole] ? p : b);
    }
    return card;
}

// A double-face or twill design (colours 2, 4 or 6; six-hole cards for six colours).
inline void FillGrid(TTWDFPattern& pattern, Random& random, int size, int colours, bool twill)
{
    const int width = Between(random, 1, size);
    const int length = Between(random, 1, size);
    pattern.SetColourCount(colours);
    pattern.SetSize(width, length);
    const int holes = colours == 6 ? 6 : 4;
    for (int x = 0; x < width; ++x) {
        pattern.Cards().Add(colours == 2 ? TwoColourCard(random, twill ? x : 0).release()
                                         : RandomCard(random, holes).release());
    }
    AddSelvedges(pattern, random, holes);
    PaletteColours(pattern.Palette(), random);
    DrawDesign(random, width, length, [&](int x, int y, bool set) { pattern.SetCell(x, y, set); });
}

inline std::unique_ptr<TTWDFPattern> RandomDoubleFace(std::uint32_t seed, int size)
{
    Random random(seed);
    auto pattern = std::make_unique<TTWDFPattern>();
    Describe(*pattern, random, "Double-face");
    FillGrid(*pattern, random, size, 2 + 2 * random.Below(3), false);
    return pattern;
}

inline std::unique_ptr<TTW31TwillPattern> RandomTwill(std::uint32_t seed, int size)
{
    Random random(seed);
    auto pattern = std::make_unique<TTW31TwillPattern>();
    Describe(*pattern, random, "Twill");
    FillGrid(*pattern, random, size, 2, true);
    pattern->SetBackgroundTwill(random.Below(2) == 0 ? TTWTwillDirection::S : TTWTwillDirection::Z);
    // Long floats at the edges too.
    DrawDesign(random, pattern->Width(), pattern->Length(),
               [&](int x, int y, bool set) { pattern->SetLongFloat(x, y, set && random.Below(3) == 0); });
    return pattern;
}

inline std::unique_ptr<TTWWarpTwinedPattern> RandomTwist(std::uint32_t seed, int size)
{
    Random random(seed);
    auto pattern = std::make_unique<TTWWarpTwinedPattern>();
    Describe(*pattern, random, "Twist");
    const int width = Between(random, 1, size);
    const int length = Between(random, 1, size);
    pattern->SetSize(width, length);
    for (int x = 0; x < width; ++x) {
        pattern->Cards().Add(RandomCard(random, 4).release());
    }
    AddSelvedges(*pattern, random, 4);
    DrawDesign(random, width, length, [&](int x, int y, bool set) { pattern->SetCell(x, y, set); });
    return pattern;
}

// The ground of a brocade: none, or a design of a ground kind no wider than the brocade (as
// the editor lets a brocade grow past its ground).
inline std::unique_ptr<TTWPatternBase> RandomGround(Random& random, std::uint32_t seed, int width)
{
    std::unique_ptr<TTWPatternBase> ground;
    switch (random.Below(5)) {
    case 0:
        return nullptr;
    case 1:
        ground = RandomThreaded(seed, width);
        break;
    case 2:
        ground = RandomDoubleFace(seed, width);
        break;
    case 3:
        ground = RandomTwill(seed, width);
        break;
    default:
        ground = RandomTwist(seed, width);
        break;
    }
    return ground;
}

inline std::unique_ptr<TTWBrocadePattern> RandomBrocade(std::uint32_t seed, int size)
{
    Random random(seed);
    auto pattern = std::make_unique<TTWBrocadePattern>();
    Describe(*pattern, random, "Brocade");
    const int width = Between(random, 1, size);
    const int picks = Between(random, 1, 2 * size);
    pattern->SetWidth(width);
    for (int x = 0; x < width; ++x) {
        pattern->Cards().Add(RandomCard(random, 4).release());
    }
    PaletteColours(pattern->Palette(), random);
    // The editor's five wefts, named as it names them, in colours of their own.
    const int wefts = pattern->Wefts().Count();
    for (int i = 0; i < wefts; ++i) {
        pattern->Wefts().Items(i)->Name = std::string("Weft ") + static_cast<char>('A' + i);
        if (random.Below(3) == 0) {
            pattern->Wefts().Items(i)->Colour = static_cast<TTWColour>(random.Below(0x1000000));
        }
    }
    for (int p = 0; p < picks; ++p) {
        TTWBrocadePick* pick = pattern->BrocadePicks().Add();
        for (int card = 0; card < width; ++card) {
            // Every card a tie-down or under a weft, the edges too; long floats where a weft
            // runs on.
            if (random.Below(3) == 0) {
                pick->SetTieDown(card, true);
            } else {
                pick->SetWeft(card, Between(random, 1, wefts));
            }
        }
    }
    if (const std::unique_ptr<TTWPatternBase> ground = RandomGround(random, seed + 1, width)) {
        // The ground is woven on the brocade's cards, and holds them as the editor gives them.
        TTWCardList* cards = nullptr;
        if (auto* threaded = dynamic_cast<TTWPattern*>(ground.get())) {
            cards = &threaded->Cards();
        } else if (auto* grid = dynamic_cast<TTWDFPattern*>(ground.get())) {
            cards = &grid->Cards();
        }
        const int groundWidth = cards->Count();
        cards->Clear();
        for (int i = 0; i < groundWidth; ++i) {
            std::unique_ptr<TTWCardBase> card = CreateCard(4);
            card->Assign(pattern->Cards().GetCard(i));
            cards->Add(card.release());
        }
        pattern->SetGroundWeave(ground.get());
    }
    return pattern;
}

inline void FillFont(TTWFont& font, Random& random, int size)
{
    const int height = Between(random, 1, size);
    font.SetHeight(height);
    font.SetDefCharWidth(Between(random, 1, size));
    font.SetKerning(random.Below(3));
    font.SetThreading(static_cast<std::uint8_t>(random.Below(3)));
    static const char Letters[] = "AbZ09 .&<";
    const int count = Between(random, 1, 6);
    for (int i = 0; i < count; ++i) {
        TTWFontChar* letter = font.AddChar(std::string(1, Letters[i]), random.Below(2) == 0 ? "" : "Letter & name");
        letter->SetWidth(Between(random, 1, size));
        letter->SpaceBefore = random.Below(3);
        letter->SpaceAfter = random.Below(3);
        // A blank stays blank; other letters reach their edges.
        if (Letters[i] != ' ') {
            DrawDesign(random, letter->Width(), height, [&](int x, int y, bool set) {
                letter->Glyph().SetPixel(x, y, set ? fw::Bitmap::Black : fw::Bitmap::White);
            });
        }
    }
}

inline std::unique_ptr<TTWFont> RandomFont(std::uint32_t seed, int size)
{
    Random random(seed);
    auto font = std::make_unique<TTWFont>();
    Describe(*font, random, "Font");
    FillFont(*font, random, size);
    return font;
}

inline std::unique_ptr<TTWLetteredBand> RandomLetteredBand(std::uint32_t seed, int size)
{
    Random random(seed);
    auto band = std::make_unique<TTWLetteredBand>();
    // The band is named after its font.
    band->SetName("Band " + std::to_string(random.Below(100)));
    band->SetNotes(RandomNotes(random));
    static const char Letters[] = "AbZ09 .&<";
    std::string text;
    for (int i = Between(random, 1, size); i > 0; --i) {
        text += Letters[random.Below(9)];
    }
    band->SetTextFrom(text);
    if (random.Below(3) != 0) {
        band->SetEncapsulated(true);
        band->Font()->SetName(band->Name());
        FillFont(*band->Font(), random, size);
    }
    return band;
}

// A design of the kind (PatternType...).
inline std::unique_ptr<TTWPatternBase> RandomDesign(int kind, std::uint32_t seed, int size)
{
    switch (kind) {
    case PatternTypeFont:
        return RandomFont(seed, size);
    case PatternTypeThreaded:
        return RandomThreaded(seed, size);
    case PatternTypeDoubleFace:
        return RandomDoubleFace(seed, size);
    case PatternTypeBrokenTwill:
        return RandomTwill(seed, size);
    case PatternTypeLetteredBand:
        return RandomLetteredBand(seed, size);
    case PatternTypeBrocade:
        return RandomBrocade(seed, size);
    default:
        return RandomTwist(seed, size);
    }
}

} // namespace random_designs
