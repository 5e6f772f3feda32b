/*
 * Builds and runs the modal dialog that prints a brocade pattern, optionally with the turning
 * actions of its ground weave. Execute creates a centred dialog and passes the pattern and an
 * optional picture to Setup, which fits the picture into a box on the right and matches the
 * include-ground box to the pattern. The include-ground box switches between two settings: the
 * first pick and card that the weaver types, or the three show-turn boxes that pick the ground's
 * printed columns. Each Print click builds a new report. The ground action display is created on
 * first use and then reused.
 */
#include "editors/brocade_print_dialog.h"

#include <memory>
#include <string>

#include "controls/brush_panel.h"
#include "controls/check_box.h"
#include "editors/picture_image.h"
#include "editors/turning_actions_display.h"
#include "foundation/picture_fit.h"
#include "framework/gui/std_button.h"
#include "framework/gui/std_edit.h"
#include "framework/gui/std_panel.h"
#include "model/brocade_pattern.h"
#include "model/pattern_base.h"
#include "shell/report_action_source.h"
#include "shell/report_brocade.h"
#include "shell/size_dialog_placing.h"

namespace {

constexpr int FormWidth = 370;
constexpr int FormHeight = 240;
// Left edge of the image panel. The check boxes start at 12 and are 200 wide, so they end before
// it.
constexpr int ImageLeft = 250;
constexpr int ImageTop = 12;
constexpr int CheckTop = 84;
constexpr int CheckStep = 20;
// Left edge of the three show-turn boxes, set in past the include-ground box at 12 so they read as
// its sub-options.
constexpr int ShowIndent = 30;

// Adds a 200 by 17 check box to the top panel.
TILCheckBox* NewCheck(TfrmTBasic& form, const char* name, const char* caption, int left, int top, bool checked)
{
    auto* check = new TILCheckBox(&form);
    check->SetName(name);
    check->SetParent(form.pnlTTop);
    check->SetCaption(caption);
    check->SetBounds(left, top, 200, 17);
    check->SetChecked(checked);
    return check;
}

fw::Panel* NewImagePanel(TfrmTBasic& form)
{
    auto* panel = new fw::Panel(&form);
    panel->SetName("pnlImage");
    panel->SetParent(form.pnlTTop);
    panel->SetBevelOuter(fw::PanelBevel::Lowered);
    panel->SetCaption("No Image");
    // The picture's room inside a one-pixel bevel.
    panel->SetBounds(ImageLeft, ImageTop, TfrmGenerateBrocade::PictureWidth + 2,
                     TfrmGenerateBrocade::PictureHeight + 2);
    return panel;
}

// The picture starts hidden, so the panel's "No Image" caption shows until Setup has a picture to
// display.
TTWPictureImage* NewPicture(TfrmTBasic& form, fw::Panel* parent)
{
    auto* image = new TTWPictureImage(&form);
    image->SetName("imgPattern");
    image->SetParent(parent);
    image->SetVisible(false);
    return image;
}

} // namespace

// imgPattern's initialiser reads pnlImage, so pnlImage must be declared before imgPattern in the
// class.
TfrmGenerateBrocade::TfrmGenerateBrocade(fw::Component* owner)
    : TfrmGenerate(owner),
      pnlImage(NewImagePanel(*this)),
      imgPattern(NewPicture(*this, pnlImage)),
      chkIncludeGround(NewCheck(*this, "chkIncludeGround", "Include Ground Weave", 12, CheckTop, false)),
      chkGroundShowFwd(
          NewCheck(*this, "chkGroundShowFwd", "Show Forward Turns", ShowIndent, CheckTop + CheckStep, true)),
      chkGroundShowBack(
          NewCheck(*this, "chkGroundShowBack", "Show Backward Turns", ShowIndent, CheckTop + 2 * CheckStep, true)),
      chkGroundShowTwist(NewCheck(*this, "chkGroundShowTwist", "Show Twists", ShowIndent, CheckTop + 3 * CheckStep,
                                  true)),
      btnPrint(NewBottomButton(*this, "btnPrint", "&Print", fw::mrNone)),
      btnCancel(NewBottomButton(*this, "btnCancel", "&Close", fw::mrCancel))
{
    SetName("frmGenerateBrocade");
    SetCaption("Brocade Pattern");
    SetBorderStyle(fw::FormBorderStyle::Dialog);
    SetBounds(0, 0, FormWidth, FormHeight);
    chkIncludeGround->SetOnChange([this](fw::Object*) { chkIncludeGroundChange(); });
    btnPrint->SetOnClick([this](fw::Object*) { btnPrintClick(); });
    btnCancel->SetCancel(true);
    PlaceButtonsFromRight(*pnlTBottom, {btnCancel, btnPrint});
    // Runs once at start so the edits and show-turn boxes match the unchecked include-ground box:
    // the first pick and card can be edited, and the show-turn boxes are disabled.
    chkIncludeGroundChange();
}

TfrmGenerateBrocade::~TfrmGenerateBrocade()
{
    // Detaches the handler before the members are torn down, so no change event reaches this
    // dialog once its body has ended.
    chkIncludeGround->SetOnChange(nullptr);
}

void TfrmGenerateBrocade::Execute(fw::Component* owner, TTWBrocadePattern& pattern, const fw::Bitmap* picture)
{
    // The unique_ptr owns the dialog and frees it when ShowModal returns.
    const std::unique_ptr<TfrmGenerateBrocade> dialog = NewCentredDialog<TfrmGenerateBrocade>(owner);
    dialog->Setup(pattern, picture);
    dialog->ShowModal();
}

void TfrmGenerateBrocade::Setup(TTWBrocadePattern& pattern, const fw::Bitmap* picture)
{
    pattern_ = &pattern;
    // Cleared first, so a null or empty picture leaves nothing from an earlier Setup to print.
    picture_.reset();
    if (picture != nullptr && !picture->Empty()) {
        picture_ = *picture;
        pnlImage->SetCaption(std::string());
        imgPattern->SetPicture(*picture_);
        // The fitted size is centred in the picture box. For example, a fitted width 20 less than
        // PictureWidth gives left = 1 + 10 = 11.
        const fw::Size fitted = FitPictureSize(picture_->Width(), picture_->Height(), PictureWidth, PictureHeight);
        // Inside the panel's one-pixel bevel.
        imgPattern->SetBounds(1 + (PictureWidth - fitted.Width) / 2, 1 + (PictureHeight - fitted.Height) / 2,
                              fitted.Width, fitted.Height);
        imgPattern->SetVisible(true);
    } else {
        imgPattern->SetVisible(false);
        pnlImage->SetCaption("No Image");
    }
    chkIncludeGround->SetChecked(pattern.HasGroundWeave());
    // Called explicitly because SetChecked may raise no change event, for example when the value
    // is unchanged. The edits still end up in step with the box.
    chkIncludeGroundChange();
}

void TfrmGenerateBrocade::chkIncludeGroundChange()
{
    const bool ground = chkIncludeGround->Checked();
    // With the ground included, printing starts at card 1 and pick 1. Those edits are locked at
    // that value.
    if (ground) {
        edFirstPick->SetText("1");
        edFirstCard->SetText("1");
    }
    edFirstPick->SetEnabled(!ground);
    edFirstCard->SetEnabled(!ground);
    for (TILCheckBox* show : {chkGroundShowFwd, chkGroundShowBack, chkGroundShowTwist}) {
        show->SetEnabled(ground);
    }
}

// Builds a bit mask from the three show-turn boxes. For example, forward and twist checked gives
// PrintColumnForwards | PrintColumnTwist. No boxes checked gives 0.
int TfrmGenerateBrocade::GroundColumnChoice() const
{
    int columns = 0;
    if (chkGroundShowFwd->Checked()) {
        columns |= PrintColumnForwards;
    }
    if (chkGroundShowBack->Checked()) {
        columns |= PrintColumnBackwards;
    }
    if (chkGroundShowTwist->Checked()) {
        columns |= PrintColumnTwist;
    }
    return columns;
}

void TfrmGenerateBrocade::btnPrintClick()
{
    // Does nothing without a pattern from Setup or while the number edits fail validation.
    if (pattern_ == nullptr || !ValidateNumbers()) {
        return;
    }
    // One report per print; the one before has done its work.
    delete report_;
    report_ = new TfrmPrintBrocadePattern(this);
    const fw::Bitmap* picture = picture_ ? &*picture_ : nullptr;
    // The ground is printed only when the pattern has one and the weaver asked for it. Otherwise
    // the report gets no ground display.
    if (pattern_->HasGroundWeave() && chkIncludeGround->Checked()) {
        const TTWPatternBase& ground = *pattern_->GroundWeave();
        // Created on the first ground print and then kept. Later prints reload the same display.
        if (groundDisplay_ == nullptr) {
            groundDisplay_ = new TfrmActionDisplay(this);
            groundDisplay_->FinishLoading();
        }
        // The ground lists its turns from the brocade's own threaded-in part: the ground's
        // picks on the brocade's cards, which stay the brocade's whatever the ground's width.
        pattern_->BuildThreadedPicks();
        // A double-face row weaves two alike picks: the list shows the first of each pair.
        const bool everyOtherPick = ground.GetPatternType() == PatternTypeDoubleFace;
        groundDisplay_->LoadActions(*pattern_, everyOtherPick, picture);
        groundDisplay_->chkPrintImage->SetChecked(true);
        report_->SetGroundDisplay(groundDisplay_, GroundColumnChoice());
    }
    // With the ground included, the first card and pick are the 1s forced by
    // chkIncludeGroundChange.
    report_->PrintPattern(pattern_, picture, true, GetFirstCard(), GetFirstPick());
}
