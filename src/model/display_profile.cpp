/*
 * Reads and writes display profiles as "EditorProfile" elements and moves their values to and from
 * view frames. BuildXML writes the Name attribute, the Type taken from the kind and the shared
 * children, then hands the element to the kind's BuildOwnXML; ExtractXML reads in the same order
 * through ExtractOwnXML. ApplyTo and GetFrom first cast the frame to the interface of the
 * profile's kind and raise, naming the frame's class, when that fails. ApplyTo then makes all of
 * its setter calls inside a single BeginUpdate/EndUpdate pair. The list reader picks a class for
 * each child from its "Type" text and skips children whose type it does not know.
 */
#include "model/display_profile.h"

#include <cmath>
#include <string>

#include "foundation/generic_exception.h"
#include "foundation/string_utils.h"
#include "foundation/xml_node.h"
#include "framework/core/strings.h"
#include "model/profile_targets.h"

namespace {

// The tag of every single profile element; the list's own element takes whatever tag its caller
// passes to TTWDesignProfileList::BuildXML.
constexpr const char* ProfileTag = "EditorProfile";
// The "Type" texts: the weaving-image kind is stored as "Real". The list reader matches these same
// constants, without regard to case, to choose the class it creates.
constexpr const char* WeavingImageTypeName = "Real";
constexpr const char* BlockTypeName = "Block";

// The text of a direct child, empty when there is none.
std::string ChildText(const TILXMLNode* node, std::string_view tag)
{
    const TILXMLNode* child = node->FindChild(tag);
    return child != nullptr ? std::string(child->Value()) : std::string();
}

// Ratios missing from the element, or that are no number, read as 1.0: a damaged profile
// must not keep the rest of the settings from loading.
double RatioFromChild(const TILXMLNode* node, std::string_view tag)
{
    // The value is used only when TryStrToFloat succeeds; a missing child gives empty text, so
    // both it and a text such as "abc" yield 1.0.
    double value = 0;
    return fw::TryStrToFloat(ChildText(node, tag), value) ? value : 1.0;
}

bool BoolFromChild(const TILXMLNode* node, std::string_view tag)
{
    // A missing child hands StrToBoolText an empty text, so the flag takes whatever that function
    // gives for empty input.
    return StrToBoolText(ChildText(node, tag));
}

const char* TagTypeText(TTWTagType tagType)
{
    // Any value other than Hole or Turn is written "None". TagTypeFromText reads any unknown text
    // back as None, so every stored value round-trips.
    switch (tagType) {
    case TTWTagType::Hole:
        return "Hole";
    case TTWTagType::Turn:
        return "Turn";
    default:
        return "None";
    }
}

TTWTagType TagTypeFromText(std::string_view text)
{
    // SameText ignores case, so "hole" or "TURN" read as their kinds.
    if (fw::SameText(text, "Hole")) {
        return TTWTagType::Hole;
    }
    if (fw::SameText(text, "Turn")) {
        return TTWTagType::Turn;
    }
    return TTWTagType::None;
}

// The class names the refusals give for the frame each kind of profile needs.
constexpr const char* WeavingImageFrameClass = "TfrmWeavingImage";
constexpr const char* BlockFrameClass = "TfrmBlockPattern";

// Chooses both the first line of the refusal and the method name it reports, "ApplyTo" or
// "GetFrom".
enum class ProfileOperation { Apply, Retrieve };

[[noreturn]] void RaiseWrongFrame(const TTWDesignProfileBase* profile, const ITWProfileTarget& frame,
                                  ProfileOperation operation, std::string_view frameClass)
{
    const bool applying = operation == ProfileOperation::Apply;
    // The message reads, for example, "Unable to apply profile setting to the control.", a line
    // break, then "<frame class> is not a descendant of TfrmBlockPattern.".
    std::string message = applying ? "Unable to apply profile setting to the control.\r\n"
                                   : "Unable to retrieve profile setting from the control.\r\n";
    message += frame.className();
    message += " is not a descendant of ";
    message += frameClass;
    message += ".";
    throw TGenericException::CreateFromSender(message, nullptr, profile, applying ? "ApplyTo" : "GetFrom");
}

// The frame as the interface of the profile's kind. A frame derived from one of the two
// frames inherits that frame's interface and so is accepted like it.
template <class Target, class Frame>
Target& FrameAs(Frame& frame, const TTWDesignProfileBase* profile, ProfileOperation operation,
                std::string_view frameClass)
{
    // The cast is of a pointer, so a wrong frame gives null instead of throwing. Target may be
    // const-qualified, which lets GetFrom use the same template on a const frame.
    auto* target = dynamic_cast<Target*>(&frame);
    if (target == nullptr) {
        RaiseWrongFrame(profile, frame, operation, frameClass);
    }
    return *target;
}

// Makes the changes inside one update of the frame. A change that fails still ends the
// update: a frame left inside one would never draw again.
template <class Changes>
void InsideUpdate(ITWProfileTarget& frame, Changes&& changes)
{
    // BeginUpdate comes before any change, and the catch rethrows after EndUpdate, so the caller
    // still sees the original failure.
    frame.BeginUpdate();
    try {
        changes();
    } catch (...) {
        frame.EndUpdate();
        throw;
    }
    // EndUpdate stays outside the try block so that an EndUpdate that throws is not caught and
    // called a second time.
    frame.EndUpdate();
}

} // namespace

std::string RatioText(double ratio)
{
    // FloatToStr is tried first. Its text is kept whenever it parses back, and also for an
    // infinite or NaN ratio, which is never passed to the exact form.
    std::string text = fw::FloatToStr(ratio);
    double readBack = 0;
    // A finite ratio whose short text fails to parse is rewritten with FloatToStrExact. This
    // covers, for instance, the largest double, whose rounded text lies beyond the range of
    // doubles.
    if (std::isfinite(ratio) && !fw::TryStrToFloat(text, readBack)) {
        text = fw::FloatToStrExact(ratio);
    }
    return text;
}

const char* OrientationText(TTWOrientation orientation)
{
    // Every value other than Horizontal is written "Vertical". ExtractXML reads anything but
    // "Horizontal" as Vertical, so the two agree.
    return orientation == TTWOrientation::Horizontal ? "Horizontal" : "Vertical";
}

void TTWDesignProfileBase::Assign(const fw::Persistent* source)
{
    // Copies only the shared values; kind_ is never copied. The derived Assigns call this first
    // and copy their own fields only from a source of their own class, so assigning a block
    // profile to a weaving-image profile moves just these five values. A source that is not a
    // profile goes to fw::Persistent::Assign.
    if (auto* profile = dynamic_cast<const TTWDesignProfileBase*>(source)) {
        Name = profile->Name;
        Zoom = profile->Zoom;
        ShowGrid = profile->ShowGrid;
        Orientation = profile->Orientation;
        GridColour = profile->GridColour;
        return;
    }
    fw::Persistent::Assign(source);
}

TILXMLNode* TTWDesignProfileBase::BuildXML(TILXMLNode* parent) const
{
    TILXMLNode* element = parent->AddChild(ProfileTag);
    element->AddAttribute("Name", Name);
    // Type is derived from kind_, which lets TTWDesignProfileList::ExtractXML recreate the same
    // class on reading.
    element->AddChildValue("Type", kind_ == TTWProfileKind::Block ? BlockTypeName : WeavingImageTypeName);
    element->AddChildValue("Zoom", fw::IntToStr(Zoom));
    element->AddChildValue("ShowGrid", YesNoText(ShowGrid));
    element->AddChildValue("Orientation", OrientationText(Orientation));
    element->AddChildValue("GridColour", ColourToText(GridColour));
    BuildOwnXML(element);
    return element;
}

void TTWDesignProfileBase::ExtractXML(const TILXMLNode* node)
{
    // A null node changes nothing, not even the kind's own fields, because ExtractOwnXML is
    // skipped as well.
    if (node == nullptr) {
        return;
    }
    // Every field is overwritten even when its child is missing, so a sparse element resets values
    // instead of merging with them. For example, a missing Orientation becomes Vertical and a
    // missing Zoom becomes 1.
    Name = node->GetAttribute("Name");
    // StrToIntDef gives 1 both for a missing zoom and for text that is not a whole number, such as
    // "x2".
    Zoom = fw::StrToIntDef(ChildText(node, "Zoom"), 1);
    ShowGrid = BoolFromChild(node, "ShowGrid");
    Orientation = fw::SameText(ChildText(node, "Orientation"), "Horizontal") ? TTWOrientation::Horizontal
                                                                             : TTWOrientation::Vertical;
    GridColour = TextToColour(ChildText(node, "GridColour"));
    ExtractOwnXML(node);
}

void TTWDesignProfileWeavingImage::Assign(const fw::Persistent* source)
{
    TTWDesignProfileBase::Assign(source);
    if (auto* profile = dynamic_cast<const TTWDesignProfileWeavingImage*>(source)) {
        WarpWidthBase = profile->WarpWidthBase;
        BlockCentreBase = profile->BlockCentreBase;
        BlockEndBase = profile->BlockEndBase;
        ShowColours = profile->ShowColours;
        TagType = profile->TagType;
        MarkDirChanges = profile->MarkDirChanges;
        MarkTwists = profile->MarkTwists;
        MarkLongFloats = profile->MarkLongFloats;
        MarkIdle = profile->MarkIdle;
        ShowTwining = profile->ShowTwining;
        ShowReverse = profile->ShowReverse;
        ShowPickTags = profile->ShowPickTags;
        ShowCardThreading = profile->ShowCardThreading;
        ImageType = profile->ImageType;
    }
}

void TTWDesignProfileWeavingImage::ApplyTo(ITWProfileTarget& frame) const
{
    // The cast happens before InsideUpdate, so a frame of the wrong kind raises before BeginUpdate
    // and nothing on it changes.
    auto& image = FrameAs<ITWWeavingImageProfileTarget>(frame, this, ProfileOperation::Apply, WeavingImageFrameClass);
    InsideUpdate(image, [&] {
        image.SetImageType(ImageType);
        image.SetTagType(TagType);
        image.SetOrientation(Orientation);
        image.SetGridColour(GridColour);
        image.SetZoom(Zoom);
        // The three ratios go in as a single call. GetFrom reads them back separately:
        // WarpWidthBase from GetWidthRatio, BlockCentreBase from GetHeightRatio and BlockEndBase
        // from GetSlantRatio.
        image.StoreCellRatios(WarpWidthBase, BlockCentreBase, BlockEndBase);
        image.SetShowGrid(ShowGrid);
        image.SetShowColours(ShowColours);
        image.SetMarkDirChanges(MarkDirChanges);
        image.SetMarkTwists(MarkTwists);
        image.SetMarkLongFloats(MarkLongFloats);
        image.SetMarkIdle(MarkIdle);
        image.SetShowTwining(ShowTwining);
        image.SetShowReverse(ShowReverse);
        image.SetShowPickTags(ShowPickTags);
        image.SetShowCardThreading(ShowCardThreading);
    });
}

void TTWDesignProfileWeavingImage::GetFrom(const ITWProfileTarget& frame)
{
    // Fields are assigned one at a time as they are read. Because the cast comes first, a wrong
    // frame raises before any field changes. Name is never read from the frame.
    const auto& image =
        FrameAs<const ITWWeavingImageProfileTarget>(frame, this, ProfileOperation::Retrieve, WeavingImageFrameClass);
    ImageType = image.GetImageType();
    TagType = image.GetTagType();
    Orientation = image.GetOrientation();
    GridColour = image.GetGridColour();
    Zoom = image.GetZoom();
    WarpWidthBase = image.GetWidthRatio();
    BlockCentreBase = image.GetHeightRatio();
    BlockEndBase = image.GetSlantRatio();
    ShowGrid = image.GetShowGrid();
    ShowColours = image.GetShowColours();
    MarkDirChanges = image.GetMarkDirChanges();
    MarkTwists = image.GetMarkTwists();
    MarkLongFloats = image.GetMarkLongFloats();
    MarkIdle = image.GetMarkIdle();
    ShowTwining = image.GetShowTwining();
    ShowReverse = image.GetShowReverse();
    ShowPickTags = image.GetShowPickTags();
    ShowCardThreading = image.GetShowCardThreading();
}

void TTWDesignProfileWeavingImage::BuildOwnXML(TILXMLNode* element) const
{
    // Ratios go through RatioText so that RatioFromChild can parse them back.
    element->AddChildValue("WarpWidthBase", RatioText(WarpWidthBase));
    element->AddChildValue("BlockCentreBase", RatioText(BlockCentreBase));
    element->AddChildValue("BlockEndBase", RatioText(BlockEndBase));
    element->AddChildValue("TagType", TagTypeText(TagType));
    element->AddChildValue("ShowColours", YesNoText(ShowColours));
    element->AddChildValue("MarkDirChanges", YesNoText(MarkDirChanges));
    element->AddChildValue("MarkTwists", YesNoText(MarkTwists));
    element->AddChildValue("MarkLongFloats", YesNoText(MarkLongFloats));
    element->AddChildValue("MarkIdle", YesNoText(MarkIdle));
    element->AddChildValue("ShowTwining", YesNoText(ShowTwining));
    element->AddChildValue("ShowReverse", YesNoText(ShowReverse));
    element->AddChildValue("ShowPickTags", YesNoText(ShowPickTags));
    element->AddChildValue("ShowCardThreading", YesNoText(ShowCardThreading));
    // An image type the frames do not know is left out rather than stored as a wrong one.
    if (ImageType == TTWImageType::Block) {
        element->AddChildValue("ImageType", "Block");
    } else if (ImageType == TTWImageType::Real) {
        element->AddChildValue("ImageType", "Real");
    }
}

void TTWDesignProfileWeavingImage::ExtractOwnXML(const TILXMLNode* element)
{
    WarpWidthBase = RatioFromChild(element, "WarpWidthBase");
    BlockCentreBase = RatioFromChild(element, "BlockCentreBase");
    BlockEndBase = RatioFromChild(element, "BlockEndBase");
    TagType = TagTypeFromText(ChildText(element, "TagType"));
    ShowColours = BoolFromChild(element, "ShowColours");
    MarkDirChanges = BoolFromChild(element, "MarkDirChanges");
    MarkTwists = BoolFromChild(element, "MarkTwists");
    MarkLongFloats = BoolFromChild(element, "MarkLongFloats");
    MarkIdle = BoolFromChild(element, "MarkIdle");
    ShowTwining = BoolFromChild(element, "ShowTwining");
    ShowReverse = BoolFromChild(element, "ShowReverse");
    ShowPickTags = BoolFromChild(element, "ShowPickTags");
    ShowCardThreading = BoolFromChild(element, "ShowCardThreading");
    // Anything other than "Block", including a missing child, reads as Real. This matches both the
    // default of a new profile and the omission of unknown types in BuildOwnXML.
    ImageType = fw::SameText(ChildText(element, "ImageType"), "Block") ? TTWImageType::Block : TTWImageType::Real;
}

void TTWDesignProfileBlock::Assign(const fw::Persistent* source)
{
    TTWDesignProfileBase::Assign(source);
    if (auto* profile = dynamic_cast<const TTWDesignProfileBlock*>(source)) {
        BaseWidth = profile->BaseWidth;
        BaseHeight = profile->BaseHeight;
        SimpleDraw = profile->SimpleDraw;
        ShowBasicPattern = profile->ShowBasicPattern;
        ShowTwist = profile->ShowTwist;
        ShowPickTags = profile->ShowPickTags;
    }
}

void TTWDesignProfileBlock::ApplyTo(ITWProfileTarget& frame) const
{
    // As in the weaving-image profile, a frame of the wrong kind raises before BeginUpdate.
    auto& grid = FrameAs<ITWBlockProfileTarget>(frame, this, ProfileOperation::Apply, BlockFrameClass);
    InsideUpdate(grid, [&] {
        grid.SetZoom(Zoom);
        grid.SetOrientation(Orientation);
        grid.SetShowGrid(ShowGrid);
        grid.SetGridColour(GridColour);
        grid.SetBaseWidth(BaseWidth);
        grid.SetBaseHeight(BaseHeight);
        grid.SetSimpleDraw(SimpleDraw);
        grid.SetShowBasicPattern(ShowBasicPattern);
        grid.SetShowPickTags(ShowPickTags);
        // When the twist button is hidden, ShowTwist is not applied, and the profile keeps its
        // stored value for the next frame that offers the button.
        if (grid.IsTwistButtonVisible()) {
            grid.SetShowTwist(ShowTwist);
        }
    });
}

void TTWDesignProfileBlock::GetFrom(const ITWProfileTarget& frame)
{
    const auto& grid = FrameAs<const ITWBlockProfileTarget>(frame, this, ProfileOperation::Retrieve, BlockFrameClass);
    Zoom = grid.GetZoom();
    Orientation = grid.GetOrientation();
    ShowGrid = grid.GetShowGrid();
    GridColour = grid.GetGridColour();
    BaseWidth = grid.GetBaseWidth();
    BaseHeight = grid.GetBaseHeight();
    SimpleDraw = grid.GetSimpleDraw();
    ShowBasicPattern = grid.GetShowBasicPattern();
    ShowPickTags = grid.GetShowPickTags();
    // Where the twining marks are not offered, their state is not the user's choice.
    if (grid.IsTwistButtonVisible()) {
        ShowTwist = grid.GetShowTwist();
    }
}

void TTWDesignProfileBlock::BuildOwnXML(TILXMLNode* element) const
{
    // Block ratios are stored in the same way as the weaving-image ratios and read back through
    // RatioFromChild, with 1.0 when missing.
    element->AddChildValue("BaseWidth", RatioText(BaseWidth));
    element->AddChildValue("BaseHeight", RatioText(BaseHeight));
    element->AddChildValue("SimpleDraw", YesNoText(SimpleDraw));
    element->AddChildValue("ShowBasicPattern", YesNoText(ShowBasicPattern));
    element->AddChildValue("ShowTwist", YesNoText(ShowTwist));
    element->AddChildValue("ShowPickTags", YesNoText(ShowPickTags));
}

void TTWDesignProfileBlock::ExtractOwnXML(const TILXMLNode* element)
{
    BaseWidth = RatioFromChild(element, "BaseWidth");
    BaseHeight = RatioFromChild(element, "BaseHeight");
    SimpleDraw = BoolFromChild(element, "SimpleDraw");
    ShowBasicPattern = BoolFromChild(element, "ShowBasicPattern");
    ShowTwist = BoolFromChild(element, "ShowTwist");
    ShowPickTags = BoolFromChild(element, "ShowPickTags");
}

TILXMLNode* TTWDesignProfileList::BuildXML(TILXMLNode* parent, std::string_view tag) const
{
    TILXMLNode* element = parent->AddChild(tag);
    // Each profile adds its own "EditorProfile" child under this element, in index order, which is
    // the order ExtractXML later re-adds them.
    for (int i = 0; i < Count(); ++i) {
        Items(i)->BuildXML(element);
    }
    return element;
}

void TTWDesignProfileList::ExtractXML(const TILXMLNode* node)
{
    // The list is cleared before the null check, so a null node leaves the list empty. A single
    // profile's ExtractXML instead leaves the profile untouched on null.
    Clear();
    if (node == nullptr) {
        return;
    }
    for (int i = 0; i < node->ChildCount(); ++i) {
        const TILXMLNode* child = node->GetChild(i);
        // A child without a Type child gives empty text and is skipped, as is an unknown type such
        // as "Grid".
        const std::string type = ChildText(child, "Type");
        TTWDesignProfileBase* profile = nullptr;
        if (fw::SameText(type, WeavingImageTypeName)) {
            profile = new TTWDesignProfileWeavingImage;
        } else if (fw::SameText(type, BlockTypeName)) {
            profile = new TTWDesignProfileBlock;
        } else {
            continue;
        }
        // The owning list holds the new profile before anything in the element is read into it.
        Add(profile);
        profile->ExtractXML(child);
    }
}
