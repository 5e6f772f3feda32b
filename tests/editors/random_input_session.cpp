#include "random_input_session.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "controls/brush_page.h"
#include "controls/tabbed_pages.h"
#include "editors/block_frame.h"
#include "editors/card_frame.h"
#include "editors/card_setup_card.h"
#include "editors/editors_registration.h"
#include "editors/weaving_image_frame_view.h"
#include "framework/core/exceptions.h"
#include "framework/core/paint_backend.h"
#include "framework/gui/application.h"
#include "framework/gui/clipboard.h"
#include "framework/gui/control.h"
#include "framework/gui/dialogs.h"
#include "framework/gui/form.h"
#include "framework/gui/input.h"
#include "framework/gui/menu.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/message.h"
#include "framework/gui/qt_paint_backend.h"
#include "framework/gui/test_driver.h"
#include "framework/report/report_output.h"
#include "framework/report/report_pager.h"
#include "framework/report/report_paper.h"
#include "forms/exception_dialog.h"
#include "model/model_state.h"
#include "model/user_settings.h"
#include "shell/browser_window.h"
#include "shell/data_module.h"
#include "shell/file_loader_editors.h"
#include "shell/main_window.h"
#include "shell/notes_window.h"
#include "shell/program_start.h"
#include "shell/window_factory.h"
#include "support/one_bit_bmp.h"
#include "treegrid/tree_grid.h"
#include "treegrid/tree_node.h"

namespace random_input {

namespace fs = std::filesystem;

const std::vector<std::pair<std::string_view, WindowKind>>& WindowKindNames()
{
    static const std::vector<std::pair<std::string_view, WindowKind>> names = {
        {"threaded", WindowKind::Threaded}, {"doubleface", WindowKind::DoubleFace},
        {"twill", WindowKind::Twill},       {"twist", WindowKind::Twist},
        {"brocade", WindowKind::Brocade},   {"lettered", WindowKind::Lettered},
        {"font", WindowKind::Font},         {"browser", WindowKind::Browser},
        {"dialogs", WindowKind::Dialogs},
    };
    return names;
}

namespace {

// The sample each kind opens; the browser shows a folder of all of them, the main window's
// dialogs have a double-face pattern to work on.
const char* SampleOf(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Threaded: return "threaded_small.tvl";
    case WindowKind::DoubleFace: return "doubleface_small.tvl";
    case WindowKind::Twill: return "twill_small.tvl";
    case WindowKind::Twist: return "twist_small.tvl";
    case WindowKind::Brocade: return "brocade_diamond.tvl";
    case WindowKind::Lettered: return "lettered_weaving.tvl";
    case WindowKind::Font: return "font_capitals.tvf";
    case WindowKind::Browser: return "doubleface_small.tvl";
    case WindowKind::Dialogs: return "doubleface_small.tvl";
    }
    return "threaded_small.tvl";
}

// The main window's commands that open its own dialogs.
const std::vector<std::string>& DialogCommands()
{
    static const std::vector<std::string> names = {"mnuSettings",       "mnuEdit_Palettes", "mnuJoinSidebySide",
                                                   "mnuJoinEndtoEnd",   "mnuCvtDFtoBrocade", "mnuAboutTVL",
                                                   "mnuRevisions"};
    return names;
}

// Never chosen: the program's end is not a window's business.
bool Excluded(const fw::MenuItem& item)
{
    return item.Name() == "mnuFile_Exit";
}

std::string PlainCaption(const std::string& caption)
{
    std::string plain;
    for (const char character : caption) {
        if (character != '&') {
            plain += character;
        }
    }
    return plain;
}

fw::ShiftState ModifiersOf(int keys)
{
    fw::ShiftState modifiers;
    if ((keys & 1) != 0) {
        modifiers.Include(fw::ShiftFlag::Shift);
    }
    if ((keys & 2) != 0) {
        modifiers.Include(fw::ShiftFlag::Ctrl);
    }
    if ((keys & 4) != 0) {
        modifiers.Include(fw::ShiftFlag::Alt);
    }
    return modifiers;
}

fw::Rect Intersection(const fw::Rect& a, const fw::Rect& b)
{
    return fw::Rect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                    std::min(a.Bottom, b.Bottom)};
}

[[noreturn]] void Fault(const std::string& what)
{
    std::fprintf(stderr, "FAULT: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

class Session {
public:
    explicit Session(const SessionOptions& options) : options_(options), generator_(options.Seed) {}

    SessionResult Run()
    {
        StartProgram();
        const auto start = std::chrono::steady_clock::now();
        start_ = start;
        OpenWindowUnderTest();
        Event event;
        while (Next(event, nullptr)) {
            Execute(event, nullptr);
        }
        SessionResult result;
        result.Events = executed_;
        result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        StopProgram();
        return result;
    }

private:
    // --- The program ---------------------------------------------------------------------

    void StartProgram()
    {
        fs::create_directories(options_.ScratchFolder / "saved");
        samples_ = options_.ScratchFolder / "samples";
        fs::create_directories(samples_);
        for (const auto& entry : fs::directory_iterator(options_.DataFolder)) {
            if (entry.path().extension() == ".tvl" || entry.path().extension() == ".tvf") {
                fs::copy_file(entry.path(), samples_ / entry.path().filename(), fs::copy_options::overwrite_existing);
            }
        }
        picture_ = options_.ScratchFolder / "design.bmp";
        {
            const std::vector<std::uint8_t> bytes =
                test_bmp::OneBitBmp({"#..#..#..#..", ".#..#..#..#.", "..#..#..#..#", "############", "#....##....#"},
                          0x000000, 0xFFFFFF, false);
            std::ofstream out(picture_, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }

        fw::SetDefaultPaintBackend(&backend_);
        fw::GetScreen().SetSize(1280, 900);
        fw::ClearPostedMessages();
        ResetWindowFactoriesForTests();
        ResetPatternEditorsForTests();
        fw::App().SetCommandLine(std::vector<std::string>{"tavelin"});
        libraries_ = std::make_unique<TTWProgramLibraries>(options_.ScratchFolder);
        UserSettings().DefaultNotes = "";
        UserSettings().System.CheckTVLReg = false;
        UserSettings().Directories.LastBrowse = samples_.string();
        TfrmTWBrowser::ForgetRememberedFolderForTests();
        RegisterShellModules();
        RegisterEditors();
        InstallSeams();
        main_ = &CreateProgramWindows(nullptr);
        main_->SetBounds(0, 0, 1100, 760);
        main_->Show();
        // Errors from events reach the program's handler as from the event loop; the program's
        // own show in its dialogs, anything else is a fault.
        programHandler_ = fw::App().OnException();
        fw::App().SetOnException([this](const std::exception& error) {
            if (dynamic_cast<const fw::Exception*>(&error) == nullptr) {
                Fault(std::string("a foreign error reached the program's handler: ") + error.what());
            }
            if (programHandler_) {
                programHandler_(error);
            }
        });
        driver_ = std::make_unique<fw::TestDriver>(*main_);
        driver_->Settle();
    }

    void StopProgram()
    {
        // Everything goes, whatever it asks.
        closing_ = true;
        while (main_->MDIChildCount() > 0) {
            const fw::WeakRef<fw::Form> child(main_->MDIChildren(0));
            fw::GuardedCall([&] { child->Close(); });
            fw::GuardedCall([] { fw::ProcessPostedMessages(); });
            if (child) {
                Fault("a window stayed open after Yes to every question");
            }
        }
        driver_.reset();
        fw::App().SetOnException(programHandler_);
        delete main_;
        main_ = nullptr;
        fw::ClearPostedMessages();
        delete frmTWNotes;
        delete dModMain;
        fw::Form::SetModalRunner({});
        fw::PopupMenu::SetPopupHandler({});
        fw::SetMessageBoxHandler({});
        ResetWindowFactoriesForTests();
        ResetPatternEditorsForTests();
        libraries_.reset();
        fw::SetDefaultPaintBackend(nullptr);
    }

    void OpenWindowUnderTest()
    {
        if (options_.Kind == WindowKind::Browser) {
            OpenBrowser();
            return;
        }
        main_->LoadFile((samples_ / SampleOf(options_.Kind)).string());
        driver_->Settle();
    }

    void OpenBrowser()
    {
        if (auto* item = dynamic_cast<fw::MenuItem*>(main_->FindComponent("mnuBrowse"))) {
            item->Click();
        }
        driver_->Settle();
    }

    // The window the kind is about, on the main window; none when it is closed.
    fw::Form* WindowUnderTest() const
    {
        if (options_.Kind == WindowKind::Browser) {
            fw::Form* browser = main_->BrowserWindow();
            return browser != nullptr && browser->Visible() ? browser : nullptr;
        }
        return main_->ActiveMDIChild();
    }

    // --- The seams: every dialog answered from the event's answer seed --------------------

    std::uint32_t Answer(std::uint32_t count) { return count == 0 ? 0 : answers_() % count; }

    void InstallSeams()
    {
        fw::SetMessageBoxHandler([this](const fw::MessageBoxRequest& request) {
            std::vector<fw::MsgDlgBtn> offered;
            for (const fw::MsgDlgBtn button :
                 {fw::MsgDlgBtn::Yes, fw::MsgDlgBtn::No, fw::MsgDlgBtn::OK, fw::MsgDlgBtn::Cancel, fw::MsgDlgBtn::Abort,
                  fw::MsgDlgBtn::Retry, fw::MsgDlgBtn::Ignore}) {
                if (request.Buttons.Contains(button)) {
                    offered.push_back(button);
                }
            }
            if (offered.empty()) {
                return fw::mrOk;
            }
            if (closing_) {
                return fw::ModalResultOf(request.Buttons.Contains(fw::MsgDlgBtn::Yes) ? fw::MsgDlgBtn::Yes
                                                                                       : offered.front());
            }
            return fw::ModalResultOf(offered[Answer(static_cast<std::uint32_t>(offered.size()))]);
        });
        fw::SetInputQueryHandler([this](const fw::InputQueryRequest&, std::string& value) {
            static const char* const texts[] = {"", "0", "1", "3", "7", "12", "-3", "250", "1000", "abc", "A B", "2,5"};
            if (closing_ || Answer(3) == 0) {
                return false;
            }
            const std::uint32_t choice = Answer(std::size(texts) + 1);
            if (choice < std::size(texts)) {
                value = texts[choice];
            }
            return true;
        });
        fw::FileDialog::SetHandler([this](fw::FileDialog& dialog) { return AnswerFileDialog(dialog); });
        fw::ColorDialog::SetHandler([this](fw::ColorDialog& dialog) {
            if (closing_ || Answer(2) == 0) {
                return false;
            }
            static const fw::Color colours[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0x123456};
            dialog.SetColor(colours[Answer(std::size(colours))]);
            return true;
        });
        fw::FontDialog::SetHandler([this](fw::FontDialog&) { return !closing_ && Answer(2) == 1; });
        fw::FolderDialog::SetHandler([this](fw::FolderDialog& dialog) {
            if (closing_ || Answer(2) == 0) {
                return false;
            }
            dialog.SetFolder((Answer(3) == 0 ? options_.ScratchFolder / "saved" : samples_).string());
            return true;
        });
        fw::PrinterSetupDialog::SetHandler([this](fw::PrinterSetupDialog&) { return !closing_ && Answer(2) == 1; });
        fw::PopupMenu::SetPopupHandler([this](fw::PopupMenu& menu, fw::Point) {
            if (closing_ || Answer(4) == 0) {
                return;
            }
            std::vector<fw::MenuItem*> items;
            CollectLeaves(*menu.Items(), items);
            if (!items.empty()) {
                items[Answer(static_cast<std::uint32_t>(items.size()))]->Click();
            }
        });
        fw::Form::SetModalRunner([this](fw::Form& form) { RunModal(form); });
        fw::SetPrinterListProvider([] { return fw::PrinterList{}; });
        fw::SetReportPreviewHandler([](fw::Report& report) { fw::PaginateReport(report, *fw::DefaultPaintBackend()); });
        fw::SetClipboard(std::make_unique<fw::MemoryClipboard>());
    }

    bool AnswerFileDialog(fw::FileDialog& dialog)
    {
        if (closing_ || Answer(3) == 0) {
            return false;
        }
        const fs::path saved = options_.ScratchFolder / "saved";
        const std::vector<fw::FileFilter> filters = dialog.Filters();
        const int filterIndex = filters.empty() ? 1 : 1 + static_cast<int>(Answer(static_cast<std::uint32_t>(filters.size())));
        dialog.SetFilterIndex(filterIndex);
        switch (dialog.Kind()) {
        case fw::FileDialogKind::Open: {
            std::vector<fs::path> files;
            for (const fs::path& folder : {samples_, saved}) {
                for (const auto& entry : fs::directory_iterator(folder)) {
                    files.push_back(entry.path());
                }
            }
            std::sort(files.begin(), files.end());
            dialog.SetFileName(files[Answer(static_cast<std::uint32_t>(files.size()))].string());
            break;
        }
        case fw::FileDialogKind::OpenPicture:
            dialog.SetFileName(Answer(4) == 0 ? (samples_ / SampleOf(options_.Kind)).string() : picture_.string());
            break;
        case fw::FileDialogKind::Save:
        case fw::FileDialogKind::SavePicture: {
            const std::string extension = dialog.ExtensionToAdd(filterIndex);
            std::string name = "saved" + std::to_string(Answer(3));
            if (!extension.empty()) {
                name += "." + extension;
            }
            dialog.SetFileName((saved / name).string());
            break;
        }
        }
        dialog.SetFiles({dialog.FileName()});
        return true;
    }

    // A modal form takes the next events as its input until one accepts or cancels it (or
    // they run out: Cancel).
    void RunModal(fw::Form& form)
    {
        const fw::WeakRef<fw::Form> alive(&form);
        const fw::WeakRef<fw::Control> below(&driver_->Surface());
        driver_->Router().CancelMouseMode();
        driver_->SetSurface(form);
        ++modalDepth_;
        Event event;
        while (alive && !alive->ModalLoopDone() && Next(event, alive.Get())) {
            Execute(event, alive.Get());
        }
        --modalDepth_;
        driver_->SetSurface(below ? *below.Get() : static_cast<fw::Control&>(*main_));
    }

    // --- Menus ------------------------------------------------------------------------------

    static void CollectLeaves(fw::MenuItem& parent, std::vector<fw::MenuItem*>& leaves)
    {
        for (int i = 0; i < parent.Count(); ++i) {
            fw::MenuItem* item = parent.Items(i);
            if (!item->Visible() || !item->Enabled() || item->IsLine() || Excluded(*item)) {
                continue;
            }
            if (item->Count() > 0) {
                CollectLeaves(*item, leaves);
            } else {
                leaves.push_back(item);
            }
        }
    }

    std::string PathOf(const fw::MenuItem& item) const
    {
        std::vector<std::string> captions;
        const fw::MenuItem* root = main_->mnuMain->Items();
        for (const fw::MenuItem* at = &item; at != nullptr && at != root; at = at->Parent()) {
            captions.insert(captions.begin(), PlainCaption(at->Caption()));
        }
        std::string path;
        for (const std::string& caption : captions) {
            path += (path.empty() ? "" : "/") + caption;
        }
        return path;
    }

    // Opens the submenus on the way, as the menu bar does, and clicks the item when it is
    // there and enabled then.
    void RunMenuCommand(const std::string& path)
    {
        fw::MenuItem* at = main_->mnuMain->Items();
        std::size_t pos = 0;
        while (at != nullptr && pos <= path.size()) {
            const std::size_t slash = std::min(path.find('/', pos), path.size());
            const std::string caption = path.substr(pos, slash - pos);
            pos = slash + 1;
            if (at != main_->mnuMain->Items() && (at->Count() > 0 || at->OnPopup())) {
                at->InitiateAction();
            }
            fw::MenuItem* found = nullptr;
            for (int i = 0; i < at->Count() && found == nullptr; ++i) {
                fw::MenuItem* item = at->Items(i);
                if (item->Visible() && !item->IsLine() && PlainCaption(item->Caption()) == caption) {
                    found = item;
                }
            }
            at = found;
            if (at == nullptr || !at->Enabled()) {
                return;
            }
            if (slash == path.size()) {
                if (at->Count() == 0 && !Excluded(*at)) {
                    at->Click();
                }
                return;
            }
        }
    }

    // --- Generating events ----------------------------------------------------------------

    std::uint32_t Random(std::uint32_t count) { return count == 0 ? 0 : generator_() % count; }
    int RandomBetween(int low, int high) { return low + static_cast<int>(Random(static_cast<std::uint32_t>(high - low + 1))); }

    bool BudgetLeft() const
    {
        if (options_.EventBudget > 0 && generated_ >= options_.EventBudget) {
            return false;
        }
        if (options_.SecondsBudget > 0
            && std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() >= options_.SecondsBudget) {
            return false;
        }
        return options_.EventBudget > 0 || options_.SecondsBudget > 0;
    }

    bool Next(Event& event, fw::Form* modal)
    {
        if (options_.Replaying) {
            if (replayed_ >= options_.Replay.size()) {
                return false;
            }
            event = options_.Replay[replayed_++];
            return true;
        }
        if (!BudgetLeft()) {
            return false;
        }
        ++generated_;
        event = modal != nullptr ? GenerateInDialog(*modal) : GenerateOnMain();
        event.Answers = generator_();
        return true;
    }

    // The visible controls of a window, each with its rectangle on the surface.
    struct Target {
        fw::Control* Control;
        fw::Rect Area;
    };
    void CollectTargets(fw::Control& control, std::vector<Target>& targets) const
    {
        CollectTargets(control, SurfaceArea(), targets);
    }
    // The part of a control shown inside the clip (its parent's part shown), on the surface.
    fw::Rect ShownArea(const fw::Control& control, const fw::Rect& clip) const
    {
        const fw::Point topLeft = driver_->PointOf(control);
        return Intersection(fw::Rect{topLeft.X, topLeft.Y, topLeft.X + control.Width(), topLeft.Y + control.Height()},
                            clip);
    }
    fw::Rect SurfaceArea() const { return fw::Rect{0, 0, driver_->Surface().Width(), driver_->Surface().Height()}; }
    void CollectTargets(fw::Control& control, const fw::Rect& clip, std::vector<Target>& targets) const
    {
        if (!control.Visible()) {
            return;
        }
        const fw::Rect area = ShownArea(control, clip);
        if (area.IsEmpty()) {
            return;
        }
        targets.push_back(Target{&control, area});
        if (auto* parent = dynamic_cast<fw::WinControl*>(&control)) {
            for (int i = 0; i < parent->ControlCount(); ++i) {
                CollectTargets(*parent->Controls(i), area, targets);
            }
        }
    }

    // --- Aiming at what a window holds ------------------------------------------------------
    // A point on a random control mostly lands on panels, labels and buttons: the cells of a
    // design grid, the parts of the card frames and the rows of the lists, on which each
    // editor's own operations act, are a small share of what a window shows. Aimed events go
    // to them, each sort taking its things in turn (a grid's cells in a scattered order,
    // every number, threading and hole of every card, every row of every list, the wheel
    // bringing a row scrolled away into view), so that a run reaches all of them, not a few
    // by chance.
    enum class AimSort { Cells, Cards, Rows };
    // How an aimed event acts: a press (a click or a double click), a drag, or a click with
    // the right button. A list's rows are taken in turn by each.
    enum class Gesture { Press, Drag, RightPress };

    struct GridShown {
        TfrmBlockPattern* Grid;
        // The part of its main image shown, on the surface.
        fw::Rect View;
    };
    struct Aims {
        std::vector<GridShown> Grids;
        std::vector<Target> Cards;
        std::vector<Target> Lists;
        // The tabs of the pages not shown, which may hold them.
        std::vector<fw::Rect> Tabs;
    };
    struct Aimed {
        fw::Point At;
        fw::Rect Area;
        // For a grid's cell: the grid, along whose rows and columns a drag from it runs.
        std::optional<GridShown> Grid;
        // A list's row, which a double click mostly acts on.
        bool Row = false;
        // Whether a click on it is with the right button, when the aim says.
        std::optional<bool> Right = std::nullopt;
        // Not a click but the wheel turned over the list by these notches.
        int Notches = 0;
    };

    void CollectAims(fw::Control& control, const fw::Rect& clip, bool inCard, Aims& aims) const
    {
        if (!control.Visible()) {
            return;
        }
        const fw::Rect area = ShownArea(control, clip);
        if (area.IsEmpty()) {
            return;
        }
        if (dynamic_cast<TWeavingImageView*>(&control) != nullptr) {
            for (fw::Control* up = control.Parent(); up != nullptr; up = up->Parent()) {
                auto* grid = dynamic_cast<TfrmBlockPattern*>(up);
                if (grid != nullptr && grid->imgMain == &control && grid->GridWidth() > 0 && grid->GridHeight() > 0) {
                    aims.Grids.push_back(GridShown{grid, area});
                }
            }
        }
        if (auto* tree = dynamic_cast<TILTree*>(&control); tree != nullptr && tree->Root()->FirstVisibleChild() != nullptr) {
            aims.Lists.push_back(Target{tree, area});
        }
        if (auto* pages = dynamic_cast<TILBrushPageControl*>(&control)) {
            for (int i = 0; i < pages->PageCount(); ++i) {
                const TILBrushPage* page = pages->Pages().Items(i);
                const TILTabRect tab = page->TabRect();
                if (page != pages->ActivePage() && tab.Shown()) {
                    const fw::Point topLeft = driver_->PointOf(*pages, fw::Point{tab.Left, tab.Top});
                    aims.Tabs.push_back(Intersection(
                        fw::Rect{topLeft.X, topLeft.Y, topLeft.X + tab.Width(), topLeft.Y + tab.Height()}, area));
                    if (aims.Tabs.back().IsEmpty()) {
                        aims.Tabs.pop_back();
                    }
                }
            }
        }
        const bool card = inCard || dynamic_cast<TfrmThreadCardFrame*>(&control) != nullptr
                          || dynamic_cast<TfrmCardCompactBase*>(&control) != nullptr;
        auto* parent = dynamic_cast<fw::WinControl*>(&control);
        if (card && (parent == nullptr || parent->ControlCount() == 0) && TakesTheMouse(control)) {
            aims.Cards.push_back(Target{&control, area});
        }
        if (parent != nullptr) {
            for (int i = 0; i < parent->ControlCount(); ++i) {
                CollectAims(*parent->Controls(i), area, card, aims);
            }
        }
    }

    // The part of the row shown, across the columns; none for a row scrolled away.
    std::optional<fw::Rect> RowArea(const TILTree& tree, const TILTreeNode& node, const fw::Rect& shown) const
    {
        std::optional<fw::Rect> row;
        for (int i = 0; i < tree.GetColumnCount(); ++i) {
            const fw::Rect cell = tree.CellExtents(&node, tree.GetColumn(i));
            const fw::Point topLeft = driver_->PointOf(tree, fw::Point{cell.Left, cell.Top});
            // Inclusive extents.
            const fw::Rect area = Intersection(
                fw::Rect{topLeft.X, topLeft.Y, topLeft.X + cell.Width() + 1, topLeft.Y + cell.Height() + 1}, shown);
            if (!area.IsEmpty()) {
                row = row ? fw::Rect{std::min(row->Left, area.Left), std::min(row->Top, area.Top),
                                     std::max(row->Right, area.Right), std::max(row->Bottom, area.Bottom)}
                          : area;
            }
        }
        return row;
    }

    // The next row of the list that this gesture has not reached this round, among those in
    // view; when all of those were, the wheel turned towards one scrolled away (a few times
    // at most: a list that does not scroll must not hold the turn).
    std::optional<Aimed> AimedRow(const Target& list, Gesture gesture)
    {
        auto& tree = static_cast<TILTree&>(*list.Control);
        std::vector<const TILTreeNode*> rows;
        std::size_t firstInView = 0;
        for (const TILTreeNode* node = tree.Root()->FirstVisibleChild(); node != nullptr && rows.size() < 5000;
             node = node->NextVisible()) {
            if (node == tree.FirstNodeInView()) {
                firstInView = rows.size();
            }
            rows.push_back(node);
        }
        // By the list's name and the rows' places: a window closed and opened again, or a
        // row added or taken away, goes on where it was.
        std::vector<bool>& reached = rowsReached_[{std::string(tree.Name()), gesture}];
        reached.resize(rows.size(), false);
        if (std::find(reached.begin(), reached.end(), false) == reached.end()) {
            reached.assign(rows.size(), false);
        }
        std::optional<std::size_t> away;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (reached[i]) {
                continue;
            }
            const std::optional<fw::Rect> area = RowArea(tree, *rows[i], list.Area);
            if (!area) {
                away = away ? away : i;
                continue;
            }
            // A row shown but covered counts as reached this round.
            reached[i] = true;
            if (const std::optional<fw::Point> at = PointOn(tree, *area)) {
                wheelsForRow_ = 0;
                return Aimed{*at, *area, std::nullopt, true};
            }
        }
        const std::optional<fw::Point> at = away ? PointOn(tree, list.Area) : std::nullopt;
        if (!at || ++wheelsForRow_ > 3) {
            if (away) {
                reached[*away] = true;
            }
            wheelsForRow_ = 0;
            return std::nullopt;
        }
        Aimed wheel{*at, list.Area, std::nullopt};
        wheel.Notches = *away < firstInView ? 2 : -2;
        return wheel;
    }

    // A control an editor gave a mouse handler of its own.
    static bool TakesTheMouse(const fw::Control& control)
    {
        return static_cast<bool>(control.OnClick()) || static_cast<bool>(control.OnDblClick())
               || static_cast<bool>(control.OnMouseDown()) || static_cast<bool>(control.OnMouseUp());
    }

    // A point of the area where the control (or one of its own) takes the mouse, not
    // another that lies over it; none when no such point turns up.
    std::optional<fw::Point> PointOn(const fw::Control& control, const fw::Rect& area)
    {
        for (int tries = 0; tries < 4; ++tries) {
            const fw::Point at = PointIn(area);
            for (const fw::Control* hit = fw::FindControlAt(driver_->Surface(), at); hit != nullptr; hit = hit->Parent()) {
                if (hit == &control) {
                    return at;
                }
            }
        }
        return std::nullopt;
    }

    fw::Point PointIn(const fw::Rect& area)
    {
        return fw::Point{RandomBetween(area.Left, area.Right - 1), RandomBetween(area.Top, area.Bottom - 1)};
    }

    // The point on the surface inside the cell, when it is shown.
    std::optional<fw::Point> CellPoint(const GridShown& shown, fw::Point cell)
    {
        const TfrmBlockPattern& grid = *shown.Grid;
        const fw::Rect pixels = grid.Geometry().CellRect(cell.X, cell.Y);
        const fw::Point scroll = grid.imgMain->ImagePoint(0, 0);
        const fw::Point topLeft = driver_->PointOf(*grid.imgMain, fw::Point{pixels.Left - scroll.X, pixels.Top - scroll.Y});
        const fw::Rect area =
            Intersection(fw::Rect{topLeft.X, topLeft.Y, topLeft.X + pixels.Width(), topLeft.Y + pixels.Height()}, shown.View);
        if (area.IsEmpty()) {
            return std::nullopt;
        }
        // A point on the cell's own pixels, not on a neighbour's share of a grid line, nor
        // under another control.
        for (int tries = 0; tries < 4; ++tries) {
            const fw::Point at = PointIn(area);
            const fw::Point image{at.X - topLeft.X + pixels.Left, at.Y - topLeft.Y + pixels.Top};
            if (grid.Geometry().CellAt(image.X, image.Y) == cell
                && fw::FindControlAt(driver_->Surface(), at) == grid.imgMain) {
                return at;
            }
        }
        return std::nullopt;
    }

    // An aimed point for the gesture. A press on a list's row is with the right button one
    // time in two, whatever the gesture asked: a list's operations are mostly on its popup
    // menu.
    std::optional<Aimed> AimedPoint(fw::Control& window, Gesture gesture)
    {
        Aims aims;
        CollectAims(window, SurfaceArea(), false, aims);
        // A grid, with by far the most things to reach, has two turns to the others' one.
        std::vector<AimSort> sorts;
        if (!aims.Grids.empty()) {
            sorts.insert(sorts.end(), {AimSort::Cells, AimSort::Cells});
        }
        if (!aims.Cards.empty()) {
            sorts.push_back(AimSort::Cards);
        }
        if (!aims.Lists.empty()) {
            sorts.push_back(AimSort::Rows);
        }
        if (sorts.empty() && !aims.Tabs.empty()) {
            // Nothing shown to aim at: the grid, the cards or a list may be on another page.
            const fw::Rect& tab = aims.Tabs[Random(static_cast<std::uint32_t>(aims.Tabs.size()))];
            return Aimed{PointIn(tab), tab, std::nullopt};
        }
        if (sorts.empty()) {
            return std::nullopt;
        }
        const AimSort sort = sorts[Random(static_cast<std::uint32_t>(sorts.size()))];
        if (sort == AimSort::Rows) {
            const bool pressing = gesture != Gesture::Drag;
            const bool right = pressing && Random(2) == 0;
            std::optional<Aimed> row = AimedRow(aims.Lists[Random(static_cast<std::uint32_t>(aims.Lists.size()))],
                                                !pressing ? Gesture::Drag : right ? Gesture::RightPress : Gesture::Press);
            if (row && pressing) {
                row->Right = right;
            }
            return row;
        }
        if (sort == AimSort::Cards) {
            return AimedCardPart(aims.Cards);
        }
        const GridShown& shown = aims.Grids[Random(static_cast<std::uint32_t>(aims.Grids.size()))];
        const std::size_t width = static_cast<std::size_t>(shown.Grid->GridWidth());
        const std::size_t cells = width * static_cast<std::size_t>(shown.Grid->GridHeight());
        std::vector<bool>& reached = ReachedCells(*shown.Grid);
        // A prime stride walks every cell once a round, scattered over the grid; a cell
        // reached already or not shown now waits for a later turn.
        const std::size_t stride = cells % 7919 == 0 ? 1 : 7919;
        for (std::size_t tries = 0; tries < std::min<std::size_t>(cells, 4096); ++tries) {
            const std::size_t index = (nextCell_[static_cast<int>(gesture)]++ % cells) * stride % cells;
            if (reached[index]) {
                continue;
            }
            const fw::Point cell{static_cast<int>(index % width), static_cast<int>(index / width)};
            if (const std::optional<fw::Point> at = CellPoint(shown, cell)) {
                reached[index] = true;
                return Aimed{*at, shown.View, shown};
            }
        }
        // Every cell shown was reached: a new round.
        reached.assign(cells, false);
        return Aimed{PointIn(shown.View), shown.View, shown};
    }

    // A part of a card frame that no aimed event reached this round, whatever the gesture
    // (each acts on a card's part alike): by the part and its card's number, so that a
    // window closed and opened again, or a strip scrolled, goes on where it was.
    std::optional<Aimed> AimedCardPart(const std::vector<Target>& parts)
    {
        for (int round = 0; round < 2; ++round) {
            for (const Target& part : parts) {
                const fw::Control* frame = part.Control->Parent();
                while (frame != nullptr && dynamic_cast<const TfrmThreadCardFrame*>(frame) == nullptr
                       && dynamic_cast<const TfrmCardCompactBase*>(frame) == nullptr) {
                    frame = frame->Parent();
                }
                int number = 0;
                if (const auto* threaded = dynamic_cast<const TfrmThreadCardFrame*>(frame)) {
                    number = threaded->Number();
                } else if (const auto* compact = dynamic_cast<const TfrmCardCompactBase*>(frame)) {
                    number = compact->Number();
                }
                if (!cardPartsReached_.insert(std::string(part.Control->Name()) + "#" + std::to_string(number)).second) {
                    continue;
                }
                if (const std::optional<fw::Point> at = PointOn(*part.Control, part.Area)) {
                    return Aimed{*at, part.Area, std::nullopt};
                }
            }
            // Every part shown was reached: a new round.
            cardPartsReached_.clear();
        }
        return std::nullopt;
    }

    // The cells of a grid of its present size that aimed events reached this round.
    std::vector<bool>& ReachedCells(const TfrmBlockPattern& grid)
    {
        const fw::Point size{grid.GridWidth(), grid.GridHeight()};
        if (size != reachedSize_) {
            reachedSize_ = size;
            reached_.assign(static_cast<std::size_t>(size.X) * static_cast<std::size_t>(size.Y), false);
        }
        return reached_;
    }

    // A drag from an aimed point. On a grid it runs along the next of its rows or columns in
    // turn, from the first cell shown to the last, cell by cell: with Shift it toggles every
    // cell it passes, as clicks on each would, else it draws them. Elsewhere it stays
    // within what it started on.
    void AimDrag(const Aimed& from, Event& event)
    {
        event.a = from.At.X;
        event.b = from.At.Y;
        fw::Point to = PointIn(from.Area);
        event.e = RandomBetween(3, 40);
        if (from.Grid) {
            const TfrmBlockPattern& grid = *from.Grid->Grid;
            const bool column = Random(3) == 0;
            const int lines = column ? grid.GridWidth() : grid.GridHeight();
            const int length = column ? grid.GridHeight() : grid.GridWidth();
            const bool toggling = Random(4) != 0;
            std::vector<bool>& reached = ReachedCells(grid);
            // The next line in turn with a cell shown that was not reached yet.
            for (int tries = 0; tries < std::min(lines, 1024); ++tries) {
                const int line = static_cast<int>(nextLine_[column ? 1 : 0]++ % static_cast<std::size_t>(lines));
                std::optional<fw::Point> first;
                std::optional<fw::Point> last;
                std::vector<std::size_t> passed;
                bool unreached = false;
                for (int i = 0; i < length; ++i) {
                    const fw::Point cell = column ? fw::Point{line, i} : fw::Point{i, line};
                    if (const std::optional<fw::Point> at = CellPoint(*from.Grid, cell)) {
                        if (!first) {
                            first = at;
                        }
                        last = at;
                        passed.push_back(static_cast<std::size_t>(cell.Y) * static_cast<std::size_t>(grid.GridWidth())
                                         + static_cast<std::size_t>(cell.X));
                        unreached = unreached || !reached[passed.back()];
                    }
                }
                if (unreached) {
                    event.a = first->X;
                    event.b = first->Y;
                    to = *last;
                    for (const std::size_t index : passed) {
                        reached[index] = reached[index] || toggling;
                    }
                    break;
                }
            }
            event.e = std::max(1, std::min(grid.CellWidth(), grid.CellHeight()) - 1);
            event.f = toggling ? 1 : 0;
        }
        event.c = to.X;
        event.d = to.Y;
    }

    // A point on a control of the window (mostly), or anywhere on the surface.
    fw::Point RandomPoint(fw::Control* window, fw::Rect* area = nullptr)
    {
        std::vector<Target> targets;
        if (window != nullptr && Random(8) != 0) {
            CollectTargets(*window, targets);
        }
        fw::Rect chosen{0, 0, std::max(driver_->Surface().Width(), 1), std::max(driver_->Surface().Height(), 1)};
        if (!targets.empty()) {
            chosen = targets[Random(static_cast<std::uint32_t>(targets.size()))].Area;
        }
        if (area != nullptr) {
            *area = chosen;
        }
        return fw::Point{RandomBetween(chosen.Left, chosen.Right - 1), RandomBetween(chosen.Top, chosen.Bottom - 1)};
    }

    // What every window takes: the mouse, keys and time.
    Event GenerateInput(fw::Control* window)
    {
        Event event;
        const std::uint32_t roll = Random(100);
        // Three clicks and drags in four are aimed at what the window holds. Of the aimed
        // clicks one in four is with the right button, which brings up a list's popup menu,
        // and of the others one in three is a double click, one in two on a list's row.
        std::optional<Aimed> aimed;
        bool right = Random(4) == 0;
        const std::uint32_t doubling = Random(6);
        if (roll < 52 && window != nullptr && Random(4) != 0) {
            aimed = AimedPoint(*window, roll >= 42 ? Gesture::Drag : right ? Gesture::RightPress : Gesture::Press);
        }
        const bool doubled = doubling < (aimed && aimed->Row ? 3U : 2U);
        if (aimed && aimed->Right) {
            right = *aimed->Right;
        }
        // On a grid a third of the clicks become drags along a line of cells, each of which
        // reaches a row's or a column's worth of cells.
        const bool line = aimed && aimed->Grid && roll < 42 && Random(3) == 0;
        if (aimed && aimed->Notches != 0) {
            event.Kind = EventKind::Wheel;
            event.a = aimed->At.X;
            event.b = aimed->At.Y;
            event.c = aimed->Notches;
        } else if (line || (aimed && roll >= 42 && roll < 52)) {
            event.Kind = EventKind::Drag;
            AimDrag(*aimed, event);
        } else if (aimed && roll < 42) {
            event.Kind = !right && doubled ? EventKind::DoubleClick : EventKind::Click;
            event.a = aimed->At.X;
            event.b = aimed->At.Y;
            event.c = event.Kind == EventKind::Click && right ? 1 : 0;
        } else if (roll < 36) {
            event.Kind = EventKind::Click;
            const fw::Point at = RandomPoint(window);
            event.a = at.X;
            event.b = at.Y;
            event.c = Random(6) == 0 ? 1 : 0;
        } else if (roll < 42) {
            event.Kind = EventKind::DoubleClick;
            const fw::Point at = RandomPoint(window);
            event.a = at.X;
            event.b = at.Y;
        } else if (roll < 52) {
            event.Kind = EventKind::Drag;
            fw::Rect area;
            const fw::Point from = RandomPoint(window, &area);
            event.a = from.X;
            event.b = from.Y;
            const fw::Point to = Random(3) == 0 ? RandomPoint(window)
                                                : fw::Point{RandomBetween(area.Left, area.Right - 1),
                                                            RandomBetween(area.Top, area.Bottom - 1)};
            event.c = to.X;
            event.d = to.Y;
            event.e = RandomBetween(3, 40);
        } else if (roll < 60) {
            event.Kind = EventKind::Wheel;
            const fw::Point at = RandomPoint(window);
            event.a = at.X;
            event.b = at.Y;
            event.c = RandomBetween(-3, 3);
        } else if (roll < 80) {
            static const int keys[] = {fw::VK_LEFT,   fw::VK_RIGHT, fw::VK_UP,     fw::VK_DOWN,  fw::VK_HOME,   fw::VK_END,
                                       fw::VK_PRIOR,  fw::VK_NEXT,  fw::VK_RETURN, fw::VK_ESCAPE, fw::VK_TAB,    fw::VK_BACK,
                                       fw::VK_DELETE, fw::VK_INSERT, fw::VK_SPACE, fw::VK_F1,     fw::VK_F2,     fw::VK_ADD,
                                       fw::VK_SUBTRACT, 'A', 'C', 'V', 'X', 'Z', 'S', 'O', 'N', '0', '1', '5', '9'};
            event.Kind = EventKind::Key;
            event.a = keys[Random(std::size(keys))];
            const std::uint32_t modifiers = Random(20);
            event.b = modifiers < 13 ? 0 : modifiers < 16 ? 1 : modifiers < 19 ? 2 : 4;
        } else if (roll < 87) {
            static const char alphabet[] = "0123456789 -,.abcAZ";
            event.Kind = EventKind::Type;
            const int length = RandomBetween(1, 6);
            for (int i = 0; i < length; ++i) {
                event.Text += alphabet[Random(sizeof alphabet - 1)];
            }
        } else if (roll < 94) {
            static const int pauses[] = {1, 16, 60, 100, 250, 500, 800, 2000};
            event.Kind = EventKind::Tick;
            event.a = pauses[Random(std::size(pauses))];
        } else if (roll < 96) {
            event.Kind = EventKind::Resize;
            event.a = RandomBetween(200, 1400);
            event.b = RandomBetween(150, 1000);
        } else {
            event.Kind = EventKind::Close;
        }
        return event;
    }

    Event GenerateOnMain()
    {
        const std::uint32_t roll = Random(100);
        fw::Form* window = WindowUnderTest();
        if (window == nullptr && roll < 30) {
            return EventOf(EventKind::Reopen);
        }
        const bool dialogs = options_.Kind == WindowKind::Dialogs;
        if (roll < (dialogs ? 30U : 12U)) {
            Event event = EventOf(EventKind::Menu);
            if (dialogs && Random(3) != 0) {
                const std::string& name = DialogCommands()[Random(static_cast<std::uint32_t>(DialogCommands().size()))];
                if (auto* item = dynamic_cast<fw::MenuItem*>(main_->FindComponent(name))) {
                    event.Text = PathOf(*item);
                }
                return event;
            }
            std::vector<fw::MenuItem*> leaves;
            CollectLeaves(*main_->mnuMain->Items(), leaves);
            if (!leaves.empty()) {
                event.Text = PathOf(*leaves[Random(static_cast<std::uint32_t>(leaves.size()))]);
            }
            return event;
        }
        if (roll < (dialogs ? 32U : 14U)) {
            return EventOf(EventKind::Reopen);
        }
        return GenerateInput(window != nullptr ? static_cast<fw::Control*>(window) : main_);
    }

    Event GenerateInDialog(fw::Form& dialog)
    {
        // The main window's dialogs are what the dialogs kind is about: they get a longer spell
        // of input than the editors' dialogs, which are mostly answered.
        const std::uint32_t spell = options_.Kind == WindowKind::Dialogs ? 24 : 4;
        if (Random(spell) == 0) {
            return EventOf(Random(2) == 0 ? EventKind::Accept : EventKind::Cancel);
        }
        return GenerateInput(&dialog);
    }

    // --- Running events ---------------------------------------------------------------------

    void Record(const Event& event)
    {
        if (options_.RecordFd < 0) {
            return;
        }
        const std::string line = FormatEvent(event) + "\n";
        std::size_t written = 0;
        while (written < line.size()) {
            const ssize_t n = ::write(options_.RecordFd, line.data() + written, line.size() - written);
            if (n <= 0) {
                Fault("the event record could not be written");
            }
            written += static_cast<std::size_t>(n);
        }
    }

    void Execute(const Event& event, fw::Form* modal)
    {
        Record(event);
        ++executed_;
        answers_.seed(event.Answers);
        fw::TestDriver& driver = *driver_;
        const fw::Point at{event.a, event.b};
        fw::GuardedCall([&] {
            switch (event.Kind) {
            case EventKind::Click:
                driver.Click(at, event.c == 1 ? fw::MouseButton::Right : event.c == 2 ? fw::MouseButton::Middle
                                                                                       : fw::MouseButton::Left);
                break;
            case EventKind::DoubleClick: driver.DoubleClick(at); break;
            case EventKind::Drag:
                driver.SetModifiers(ModifiersOf(event.f));
                driver.DragMouse(at, fw::Point{event.c, event.d}, std::max(event.e, 1));
                driver.SetModifiers(fw::ShiftState{});
                break;
            case EventKind::Wheel: driver.Wheel(at, event.c); break;
            case EventKind::Key: driver.PressKey(event.a, ModifiersOf(event.b)); break;
            case EventKind::Type: driver.Type(event.Text); break;
            case EventKind::Menu:
                // The menu bar is the main window's; a modal form keeps it from the user.
                if (modal == nullptr) {
                    RunMenuCommand(event.Text);
                }
                break;
            case EventKind::Tick: driver.Advance(std::max(event.a, 0)); break;
            case EventKind::Resize:
                if (modal != nullptr) {
                    modal->SetBounds(modal->Left(), modal->Top(), std::max(event.a, 1), std::max(event.b, 1));
                } else {
                    main_->SetBounds(0, 0, std::max(event.a, 1), std::max(event.b, 1));
                }
                break;
            case EventKind::Close:
                if (modal != nullptr) {
                    modal->Close();
                } else if (fw::Form* window = WindowUnderTest()) {
                    window->Close();
                }
                break;
            case EventKind::Reopen:
                if (modal == nullptr) {
                    if (options_.Kind == WindowKind::Browser) {
                        OpenBrowser();
                    } else {
                        main_->LoadFile((samples_ / SampleOf(options_.Kind)).string());
                    }
                }
                break;
            case EventKind::Accept:
                if (modal != nullptr && !modal->ClickDefaultButton()) {
                    modal->SetModalResult(fw::mrOk);
                }
                break;
            case EventKind::Cancel:
                if (modal != nullptr && !modal->ClickCancelButton()) {
                    modal->SetModalResult(fw::mrCancel);
                }
                break;
            }
        });
        fw::GuardedCall([&] { driver.Settle(); });
        if (options_.FaultAtWindows > 0 && main_->MDIChildCount() >= options_.FaultAtWindows) {
            Fault(std::to_string(main_->MDIChildCount()) + " windows are open (the driver's own check)");
        }
    }

    const SessionOptions& options_;
    std::mt19937 generator_;
    std::mt19937 answers_;
    std::chrono::steady_clock::time_point start_;
    fs::path samples_;
    fs::path picture_;
    fw::QtPaintBackend backend_;
    std::unique_ptr<TTWProgramLibraries> libraries_;
    TfrmTWMain* main_ = nullptr;
    fw::Application::ExceptionEvent programHandler_;
    std::unique_ptr<fw::TestDriver> driver_;
    std::size_t replayed_ = 0;
    int generated_ = 0;
    int executed_ = 0;
    int modalDepth_ = 0;
    bool closing_ = false;
    // The grid's cells' turn, for each gesture.
    std::size_t nextCell_[3] = {};
    // The next row and column of a grid that a drag runs along.
    std::size_t nextLine_[2] = {};
    int wheelsForRow_ = 0;
    std::set<std::string> cardPartsReached_;
    // The rows of each list each gesture reached this round.
    std::map<std::pair<std::string, Gesture>, std::vector<bool>> rowsReached_;
    fw::Point reachedSize_{-1, -1};
    std::vector<bool> reached_;
};

} // namespace

SessionResult RunSession(const SessionOptions& options)
{
    Session session(options);
    return session.Run();
}

} // namespace random_input
