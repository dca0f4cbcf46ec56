#include <pagesupport/Inventory.h>

#include <pagesupport/PageScenario.h>

#include <vnbase/environment/UiHooks.h>
#include <vnbase/projectwindow/MessageListBox.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vncommon/report/SvgLoadPolicies.h>
#include <vngui/controls/Validator.h>

#include <wx/anybutton.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filesys.h>
#include <wx/grid.h>
#include <wx/htmllbox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/vscroll.h>
#include <wx/weakref.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <vncommon/ArchiveEntries.h>

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace pagetest {

// --- Pictures asked of the graphics archive -------------------------------------------------------

namespace {

struct Asked {
    bool listening = false;
    std::vector<std::string> since;
    std::vector<std::string> all;
};

Asked& PicturesAsked()
{
    static Asked asked;
    return asked;
}

void Note(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// Asked first for every location the program opens; it only writes down the archive's entries and
// leaves the opening to the handlers after it.
class ListeningHandler : public wxFileSystemHandler {
public:
    bool CanOpen(const wxString& location) override
    {
        Asked& asked = PicturesAsked();
        const int at = location.Find(".zrc#zip:");
        if (asked.listening && at != wxNOT_FOUND) {
            const std::string name = location.Mid(static_cast<std::size_t>(at) + 9).utf8_string();
            Note(asked.since, name);
            Note(asked.all, name);
        }
        return false;
    }
    wxFSFile* OpenFile(wxFileSystem&, const wxString&) override { return nullptr; }
};

// The archive's entries the loader reads from its own copy of the file, written down as the
// listener above writes down those opened through the file system.
void NoteEntry(const std::string& path, const std::string& name)
{
    Asked& asked = PicturesAsked();
    if (asked.listening && path.size() >= 4 && path.compare(path.size() - 4, 4, ".zrc") == 0) {
        Note(asked.since, name);
        Note(asked.all, name);
    }
}

} // namespace

PictureRecorder::PictureRecorder()
{
    static bool added = false;
    if (!added) {
        // The archive's handler first, so that the listener stands before it.
        gui_utils::EnsureArchiveFileSystem();
        wxFileSystem::AddHandler(new ListeningHandler);
        archive_entries::SetListener(NoteEntry);
        added = true;
    }
    PicturesAsked() = Asked{true, {}, {}};
    ReadPicturesAnew();
}

void PictureRecorder::ReadPicturesAnew()
{
    // The loader keeps every picture it has read; naming its folder again makes it read each
    // picture from the archive once more, so that what a page asks for is heard here. The plant
    // drawings' kept parses are dropped for the same reason.
    ImageLoader::Init(ImageLoader::m_dataPath);
    ArchiveLoadPolicy::Forget();
}

PictureRecorder::~PictureRecorder()
{
    PicturesAsked().listening = false;
}

std::vector<std::string> PictureRecorder::Take()
{
    std::vector<std::string> names;
    names.swap(PicturesAsked().since);
    ReadPicturesAnew();
    return names;
}

const std::vector<std::string>& PictureRecorder::All() const
{
    return PicturesAsked().all;
}

bool ArchiveHolds(const std::string& name)
{
    static const std::set<std::string> entries = [] {
        std::set<std::string> names;
        wxFFileInputStream file(ImageLoader::m_dataPath + "/vnbase.zrc");
        if (!file.IsOk())
            return names;
        wxZipInputStream zip(file);
        for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
            names.insert(entry->GetName(wxPATH_UNIX).utf8_string());
        return names;
    }();
    const std::size_t start = name.find_first_not_of('/');
    return start != std::string::npos && entries.count(name.substr(start)) > 0;
}

std::string PicturesInventory(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names)
        out += "picture " + name + (ArchiveHolds(name) ? "" : " MISSING from the archive") + "\n";
    return out;
}

// --- Masks -------------------------------------------------------------------------------------------

std::string MaskVarying(const std::string& text)
{
    static const std::string months =
        "(January|February|March|April|May|June|July|August|September|October|November|December|"
        "Januar|Februar|M\xC3\xA4rz|Juni|Juli|Oktober|Dezember|"
        "Jan|Feb|Mar|Apr|Jun|Jul|Aug|Sep|Sept|Oct|Nov|Dec|J\xC3\xA4n|M\xC3\xA4r|Mai|Okt|Dez)\\.?";
    static const std::vector<std::pair<std::regex, std::string>> masks = {
        {std::regex("/tmp/[^\\s'\"]*"), "<temporary>"},
        {std::regex("\\b\\d{4}-\\d{2}-\\d{2}([T ]\\d{2}:\\d{2}(:\\d{2})?)?\\b"), "<date>"},
        {std::regex("\\b\\d{1,2}[./]\\d{1,2}[./]\\d{2,4}\\b"), "<date>"},
        {std::regex("\\b\\d{1,2}\\.? " + months + " \\d{4}\\b"), "<date>"},
        {std::regex("\\b" + months + " \\d{1,2},? \\d{4}\\b"), "<date>"},
        {std::regex("\\b\\d{1,2}:\\d{2}(:\\d{2})?( ?[AaPp][Mm])?\\b"), "<time>"},
    };
    std::string out = text;
    for (const auto& [pattern, mask] : masks)
        out = std::regex_replace(out, pattern, mask);
    return out;
}

// --- Pages -----------------------------------------------------------------------------------------

namespace {

// The validator's format, which only its heirs may read.
struct FormatOf : NumericValidator {
    static VtTextCtrlFormat Of(const NumericValidator& v) { return (v.*(&FormatOf::GetFormat))(); }
};

// The digits a number field shows, which the validators keep to themselves: read through an
// explicit instantiation, where the language does not check access.
template <typename Tag, typename Tag::type Member> struct Reader {
    friend typename Tag::type Get(Tag) { return Member; }
};
struct DoubleDigits {
    using type = int DoubleValidator::*;
    friend type Get(DoubleDigits);
};
struct TemperatureDigits {
    using type = int TemperatureValidator::*;
    friend type Get(TemperatureDigits);
};
template struct Reader<DoubleDigits, &DoubleValidator::m_precision>;
template struct Reader<TemperatureDigits, &TemperatureValidator::m_precision>;

std::string Quoted(const wxString& text)
{
    wxString t = text;
    t.Replace("\\", "\\\\");
    t.Replace("\n", "\\n");
    t.Replace("\t", "\\t");
    t.Replace("\"", "\\\"");
    return "\"" + t.utf8_string() + "\"";
}

std::string ClassOf(wxWindow* w)
{
    std::string own = wxString(w->GetClassInfo()->GetClassName()).utf8_string();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> real(abi::__cxa_demangle(typeid(*w).name(), nullptr, nullptr, &status),
                                                std::free);
    if (status == 0 && real && own != real.get())
        own += " (" + std::string(real.get()) + ")";
    return own;
}

// How far a parent shows or scrolls to, in its own coordinates, and where its view starts: only a
// scroll bar that shows takes the user beyond the visible part.
wxRect ReachOf(wxWindow* parent, wxPoint& origin)
{
    wxRect area(wxPoint(0, 0), parent->GetClientSize());
    origin = wxPoint(0, 0);
    auto* scrolled = dynamic_cast<wxScrollHelperBase*>(parent);
    if (!scrolled)
        return area;
    int unitX = 0, unitY = 0, x = 0, y = 0;
    scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
    scrolled->GetViewStart(&x, &y);
    origin = wxPoint(x * unitX, y * unitY);
    const wxSize outer = parent->GetSize();
    const wxSize inner = parent->GetClientSize();
    const auto reaches = [&](int orient, int unit, int client) {
        const int room = orient == wxHORIZONTAL ? outer.y - inner.y : outer.x - inner.x;
        if (unit <= 0 || !parent->HasScrollbar(orient) ||
            parent->GetScrollRange(orient) <= parent->GetScrollThumb(orient) || room < 6)
            return client;
        return std::max(client, parent->GetScrollRange(orient) * unit);
    };
    area.width = reaches(wxHORIZONTAL, unitX, area.width);
    area.height = reaches(wxVERTICAL, unitY, area.height);
    return area;
}

// A control right of or below what its window shows, where no scroll bar reaches it, is cut; so is
// one in a window that is itself cut in the window around it (the project window is 1280 x 800).
bool IsCut(wxWindow* w)
{
    for (wxWindow* child = w; child->GetParent() && !child->IsTopLevel(); child = child->GetParent()) {
        wxWindow* parent = child->GetParent();
        wxPoint origin;
        wxRect area = ReachOf(parent, origin);
        // A notebook's pages report their place in the notebook's parent; a notebook's frame around
        // its pages is not part of its client area.
        const bool book = dynamic_cast<wxBookCtrlBase*>(parent) != nullptr;
        area.Inflate(book ? 3 : 1, book ? 3 : 1);
        wxRect r = book ? wxRect(parent->ScreenToClient(child->GetScreenPosition()), child->GetSize())
                        : child->GetRect();
        r.Offset(origin);
        if (!area.Contains(r))
            return true;
    }
    return false;
}

// Where every window below `root` stands, for telling when the layout has settled.
std::vector<wxRect> Layout(wxWindow* root)
{
    std::vector<wxRect> rects;
    detail::Walk(root, [&](wxWindow* w) { rects.push_back(w->GetScreenRect()); });
    return rects;
}

// The toolkit lays a newly shown window out over several rounds of events (more of them on a busy
// machine): they are let through until nothing below `root` moves any more.
void Settle(wxWindow* root)
{
    wxWeakRef<wxWindow> kept(root);
    std::vector<wxRect> before = Layout(root);
    for (int round = 0; round < 40 && kept; ++round) {
        Idle(2);
        if (!kept)
            return;
        std::vector<wxRect> now = Layout(kept);
        if (now == before && round >= 1)
            return;
        before = std::move(now);
    }
}

bool IsContainer(wxWindow* w)
{
    if (dynamic_cast<wxVarScrollHelperBase*>(w) || dynamic_cast<wxGrid*>(w))
        return false;
    return dynamic_cast<wxPanel*>(w) || dynamic_cast<wxSplitterWindow*>(w) || dynamic_cast<wxStaticBox*>(w) ||
           dynamic_cast<wxScrolledCanvas*>(w);
}

bool HasOwnLabel(wxWindow* w)
{
    return dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxAnyButton*>(w) || dynamic_cast<wxCheckBox*>(w) ||
           dynamic_cast<wxRadioButton*>(w) || dynamic_cast<wxStaticBox*>(w);
}

class PageWriter {
public:
    PageWriter(wxWindow* root, bool placement) : m_placement(placement)
    {
        for (const ShownFigure& figure : ShownFigures(root))
            m_figures[figure.field] = figure;
    }

    void Visit(wxWindow* w, int depth)
    {
        const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
        m_out << indent << Describe(w) << "\n";
        Contents(w, indent + "    ");
        if (!w->IsShown())
            return;
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(w)) {
            VisitTabs(book, depth);
            return;
        }
        if (!IsContainer(w))
            return;
        std::vector<wxWeakRef<wxWindow>> children;
        for (wxWindow* child : w->GetChildren())
            if (!child->IsTopLevel())
                children.emplace_back(child);
        for (wxWeakRef<wxWindow>& child : children)
            if (child)
                Visit(child, depth + 1);
    }

    std::string Text() const { return m_out.str(); }

private:
    // Each tab of the page's own notebooks chosen in turn, as the user would, and what it shows;
    // the tab shown first is chosen again at the end. A notebook within a tab is written as it
    // shows (its tabs' titles, its shown tab): choosing its tabs is left to the tab's own page,
    // which hears of its changes.
    void VisitTabs(wxBookCtrlBase* book, int depth)
    {
        wxWeakRef<wxBookCtrlBase> kept(book);
        const int shown = book->GetSelection();
        const bool choose = m_books == 0;
        const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
        ++m_books;
        for (std::size_t tab = 0; kept && tab < kept->GetPageCount(); ++tab) {
            m_out << indent << "tab " << tab << " " << Quoted(kept->GetPageText(tab))
                  << (static_cast<int>(tab) == shown ? " (shown first)" : "") << "\n";
            if (!choose && static_cast<int>(tab) != shown)
                continue;
            if (static_cast<int>(tab) != kept->GetSelection()) {
                kept->SetSelection(tab);
                Settle(kept);
            }
            if (!kept || tab >= kept->GetPageCount())
                break;
            if (wxWindow* page = kept->GetPage(tab))
                Visit(page, depth + 2);
        }
        --m_books;
        if (kept && shown != wxNOT_FOUND && static_cast<std::size_t>(shown) < kept->GetPageCount() &&
            kept->GetSelection() != shown) {
            kept->SetSelection(static_cast<std::size_t>(shown));
            Idle();
        }
    }

    std::string Describe(wxWindow* w)
    {
        std::string line = ClassOf(w);
        line += w->GetId() >= 0 ? " id=" + std::to_string(w->GetId()) : " id=-";
        line += " name=" + Quoted(w->GetName());
        if (auto it = m_figures.find(w); it != m_figures.end()) {
            line += " label=" + Quoted(it->second.label);
            if (!it->second.unit.empty())
                line += " unit=" + Quoted(it->second.unit);
        } else if (HasOwnLabel(w)) {
            line += " label=" + Quoted(w->GetLabel());
        }
        if (!w->IsShown())
            return line + " hidden";
        line += w->IsEnabled() ? " enabled" : " disabled";
        if (auto* text = dynamic_cast<wxTextCtrl*>(w); text && !text->IsEditable())
            line += " read-only";
        if (auto* combo = dynamic_cast<wxComboBox*>(w); combo && combo->HasFlag(wxCB_READONLY))
            line += " read-only";
        if (m_placement)
            line += IsCut(w) ? " cut" : " fits";
        if (dynamic_cast<wxTextCtrl*>(w) || dynamic_cast<wxComboBox*>(w) || dynamic_cast<wxCheckBox*>(w) ||
            dynamic_cast<wxRadioButton*>(w))
            line += " value=" + Quoted(Shown(w));
        else if (auto* combo = dynamic_cast<wxComboCtrl*>(w))
            line += " value=" + Quoted(combo->GetValue());
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(w))
            line += " value=" + std::to_string(spin->GetValue()) + " range=" + std::to_string(spin->GetMin()) +
                    ".." + std::to_string(spin->GetMax());
        if (auto* spin = dynamic_cast<wxSpinCtrlDouble*>(w))
            line += " value=" + Quoted(spin->GetTextValue()) + " digits=" + std::to_string(spin->GetDigits());
        if (auto* slider = dynamic_cast<wxSlider*>(w))
            line += " value=" + std::to_string(slider->GetValue()) + " range=" + std::to_string(slider->GetMin()) +
                    ".." + std::to_string(slider->GetMax());
        if (auto* numeric = dynamic_cast<NumericValidator*>(w->GetValidator())) {
            static const char* const formats[] = {"significant", "fixed", "scientific"};
            const int format = FormatOf::Of(*numeric);
            line += std::string(" format=") + (format >= 0 && format < 3 ? formats[format] : "?");
            if (auto* d = dynamic_cast<DoubleValidator*>(numeric))
                line += " digits=" + std::to_string(d->*Get(DoubleDigits()));
            if (auto* t = dynamic_cast<TemperatureValidator*>(numeric))
                line += " digits=" + std::to_string(t->*Get(TemperatureDigits()));
            line += " range=" + Quoted(numeric->DescribeRange());
        }
        if (auto* items = dynamic_cast<wxItemContainerImmutable*>(w)) {
            std::string entries;
            for (unsigned i = 0; i < items->GetCount(); ++i)
                entries += (i ? "|" : "") + Quoted(items->GetString(i));
            line += " choices=[" + entries + "] chosen=" + std::to_string(items->GetSelection());
        }
        if (auto* button = dynamic_cast<wxAnyButton*>(w); button && button->GetBitmap().IsOk())
            line += " picture=" + Size(button->GetBitmap());
        if (auto* picture = dynamic_cast<wxStaticBitmap*>(w))
            line += " picture=" + (picture->GetBitmap().IsOk() ? Size(picture->GetBitmap()) : std::string("none"));
        if (!w->GetToolTipText().empty())
            line += " tooltip=" + Quoted(w->GetToolTipText());
        return line;
    }

    static std::string Size(const wxBitmap& bitmap)
    {
        return std::to_string(bitmap.GetWidth()) + "x" + std::to_string(bitmap.GetHeight());
    }

    // What a table or list holds, a row a line.
    void Contents(wxWindow* w, const std::string& indent)
    {
        if (auto* grid = dynamic_cast<wxGrid*>(w)) {
            m_out << indent << "columns:";
            for (int col = 0; col < grid->GetNumberCols(); ++col)
                m_out << (col ? " | " : " ") << Quoted(grid->GetColLabelValue(col))
                      << (grid->GetColSize(col) <= 0 ? " (hidden)" : "");
            m_out << "\n";
            for (int row = 0; row < grid->GetNumberRows(); ++row) {
                m_out << indent << "row " << Quoted(grid->GetRowLabelValue(row))
                      << (grid->GetRowSize(row) <= 0 ? " (hidden)" : "") << ":";
                for (int col = 0; col < grid->GetNumberCols(); ++col)
                    m_out << (col ? " | " : " ") << Quoted(grid->GetCellValue(row, col));
                m_out << "\n";
            }
        } else if (auto* list = dynamic_cast<wxListCtrl*>(w); list && list->InReportView()) {
            m_out << indent << "columns:";
            for (int col = 0; col < list->GetColumnCount(); ++col) {
                wxListItem item;
                item.SetMask(wxLIST_MASK_TEXT);
                list->GetColumn(col, item);
                m_out << (col ? " | " : " ") << Quoted(item.GetText());
            }
            m_out << "\n";
            for (long row = 0; row < list->GetItemCount(); ++row) {
                m_out << indent << "row" << (list->GetItemState(row, wxLIST_STATE_SELECTED) ? " (chosen)" : "") << ":";
                for (int col = 0; col < list->GetColumnCount(); ++col)
                    m_out << (col ? " | " : " ") << Quoted(list->GetItemText(row, col));
                m_out << "\n";
            }
        } else if (auto* tree = dynamic_cast<wxTreeCtrl*>(w)) {
            if (tree->GetRootItem().IsOk())
                TreeItems(tree, tree->GetRootItem(), indent);
        } else if (auto* html = dynamic_cast<wxSimpleHtmlListBox*>(w)) {
            for (unsigned i = 0; i < html->GetCount(); ++i)
                m_out << indent << "entry " << Quoted(html->GetString(i)) << "\n";
        }
    }

    // A tree's items below `item`, one a line, indented by their level; the state picture (a
    // tick box's state) and whether an item is chosen.
    void TreeItems(wxTreeCtrl* tree, const wxTreeItemId& item, const std::string& indent)
    {
        if (!(item == tree->GetRootItem() && tree->HasFlag(wxTR_HIDE_ROOT))) {
            m_out << indent << "item " << Quoted(tree->GetItemText(item));
            if (tree->GetItemState(item) != wxTREE_ITEMSTATE_NONE)
                m_out << " state=" << tree->GetItemState(item);
            if (tree->IsSelected(item))
                m_out << " (chosen)";
            m_out << "\n";
        }
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie))
            TreeItems(tree, child, indent + "  ");
    }

    std::map<wxWindow*, ShownFigure> m_figures;
    std::ostringstream m_out;
    int m_books = 0; // notebooks around the window visited
    bool m_placement = true;
};

} // namespace

std::string PageInventory(wxWindow* root, bool placement)
{
    Settle(root);
    PageWriter writer(root, placement);
    writer.Visit(root, 0);
    return MaskVarying(writer.Text());
}

std::string MessagesInventory(PageScenario& scenario)
{
    std::string out = "messages:\n";
    if (MessageListBox* list = scenario.Panel() ? scenario.Panel()->GetMessageList() : nullptr)
        for (unsigned i = 0; i < list->GetCount(); ++i)
            out += "  " + Quoted(list->GetString(i)) + "\n";
    return MaskVarying(out);
}

// --- Reports and workbooks ---------------------------------------------------------------------------

namespace {

std::string Run(const std::string& command)
{
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

std::string WithoutTrailingBlanks(const std::string& text)
{
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        line.erase(line.find_last_not_of(" \r") + 1);
        out += line + "\n";
    }
    return out;
}

} // namespace

std::string ReportInventory(const fs::path& pdf, const std::vector<std::string>& pictures)
{
    if (!fs::exists(pdf))
        return "no report printed\n";
    const std::string text = ReadPdfText(pdf);
    std::string out;
    std::size_t start = 0;
    for (int page = 1; start < text.size(); ++page) {
        std::size_t end = text.find('\f', start);
        if (end == std::string::npos)
            end = text.size();
        out += "=== page " + std::to_string(page) + "\n" + WithoutTrailingBlanks(text.substr(start, end - start));
        start = end + 1;
    }
    out += "=== pictures asked of the graphics archive\n" + PicturesInventory(pictures);
    // The images the file holds: page, kind, size in pixels and colours (the columns of
    // "pdfimages -list" after its two heading lines).
    out += "=== images in the file\n";
    std::istringstream list(Run("pdfimages -list '" + pdf.string() + "' 2>/dev/null"));
    std::string line;
    for (int n = 0; std::getline(list, line); ++n) {
        if (n < 2)
            continue;
        std::istringstream words(line);
        std::string page, number, type, width, height, colour;
        words >> page >> number >> type >> width >> height >> colour;
        out += "image page " + page + " " + type + " " + width + "x" + height + " " + colour + "\n";
    }
    return MaskVarying(out);
}

std::map<std::string, std::string> WorkbookInventory(const fs::path& xlsx)
{
    // Every sheet's non-empty cells in the order stored; numbers to ten significant digits (the
    // last digits of a stored double say nothing a reader sees).
    static const char* const script =
        "import sys, zipfile, re, xml.etree.ElementTree as ET\n"
        "m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'\n"
        "r = '{http://schemas.openxmlformats.org/officeDocument/2006/relationships}'\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "names = z.namelist()\n"
        "shared = []\n"
        "if 'xl/sharedStrings.xml' in names:\n"
        "    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall(m + 'si'):\n"
        "        shared.append(''.join(t.text or '' for t in si.iter(m + 't')))\n"
        "rels = {}\n"
        "for rel in ET.fromstring(z.read('xl/_rels/workbook.xml.rels')):\n"
        "    rels[rel.get('Id')] = rel.get('Target')\n"
        "book = ET.fromstring(z.read('xl/workbook.xml'))\n"
        "for sheet in book.iter(m + 'sheet'):\n"
        "    target = rels[sheet.get(r + 'id')]\n"
        "    target = target[1:] if target.startswith('/') else 'xl/' + target\n"
        "    sys.stdout.write('\\f' + sheet.get('name') + '\\n')\n"
        "    for c in ET.fromstring(z.read(target)).iter(m + 'c'):\n"
        "        t = c.get('t')\n"
        "        v = c.find(m + 'v')\n"
        "        if t == 'inlineStr':\n"
        "            text = ''.join(x.text or '' for x in c.iter(m + 't'))\n"
        "        elif v is None or v.text is None:\n"
        "            continue\n"
        "        elif t == 's':\n"
        "            text = shared[int(v.text)]\n"
        "        elif t in ('str', 'b', 'e'):\n"
        "            text = v.text\n"
        "        else:\n"
        "            try:\n"
        "                text = format(float(v.text), '.10g')\n"
        "            except ValueError:\n"
        "                text = v.text + ' (stored as a number, but no number)'\n"
        "        if text == '':\n"
        "            continue\n"
        "        f = c.find(m + 'f')\n"
        "        formula = ' (formula ' + f.text + ')' if f is not None and f.text else ''\n"
        "        sys.stdout.write(c.get('r') + ' = ' + text.replace('\\n', '\\\\n') + formula + '\\n')\n";
    const fs::path file = xlsx.parent_path() / ("cells-" + std::to_string(::getpid()) + ".py");
    std::ofstream(file) << script;
    const std::string text = Run("python3 '" + file.string() + "' '" + xlsx.string() + "' 2>&1");
    fs::remove(file);
    std::map<std::string, std::string> sheets;
    std::size_t start = text.find('\f');
    if (start == std::string::npos) {
        sheets[""] = text.empty() ? "the workbook could not be read\n" : text;
        return sheets;
    }
    while (start != std::string::npos) {
        const std::size_t nameEnd = text.find('\n', start);
        const std::size_t end = text.find('\f', start + 1);
        const std::string name = text.substr(start + 1, nameEnd - start - 1);
        sheets[name] = MaskVarying(text.substr(nameEnd + 1, (end == std::string::npos ? text.size() : end) - nameEnd - 1));
        start = end;
    }
    return sheets;
}

bool ExportSpreadsheet(wxWindow* button, const fs::path& file)
{
    if (!button)
        return false;
    fs::remove(file);
    const wxString target = wxString::FromUTF8(file.string());
    OnModalDialogs([&](wxDialog& dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(&dialog);
        if (!files)
            return static_cast<int>(wxID_OK);
        return AnswerFileDialog(*files, target);
    });
    const auto previous = ui::SetFileDialogHandler(
        [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) { return target; });
    Click(button);
    Idle();
    ui::SetFileDialogHandler(previous);
    OnModalDialogs({});
    return fs::exists(file);
}

// --- Stored inventories ------------------------------------------------------------------------------

std::string CompareWithStored(const std::string& module, const std::string& setting, const InventoryFiles& files)
{
    const fs::path stored = fs::path(VN_INVENTORY_DIR) / module / setting;
    const fs::path live = fs::path(VN_INVENTORY_LIVE_DIR) / module / setting;
    fs::remove_all(live);
    fs::create_directories(live);
    for (const auto& [name, text] : files)
        std::ofstream(live / (name + ".txt"), std::ios::binary) << text;
    const bool update = std::getenv("VN_INVENTORY_UPDATE") != nullptr;
    if (update) {
        fs::remove_all(stored);
        fs::create_directories(stored);
        for (const auto& [name, text] : files)
            std::ofstream(stored / (name + ".txt"), std::ios::binary) << text;
        return {};
    }
    std::string differences;
    const auto heading = [&](const std::string& name) {
        return "--- " + module + " / " + setting + " / " + name + "\n";
    };
    for (const auto& [name, text] : files) {
        const fs::path was = stored / (name + ".txt");
        if (!fs::exists(was)) {
            differences += heading(name) + "not in the stored inventory (new page, report or sheet)\n";
            continue;
        }
        std::ifstream in(was, std::ios::binary);
        const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (before != text)
            differences += heading(name) + Run("diff -U 2 --label 'stored " + name + "' --label 'shown " + name +
                                               "' '" + was.string() + "' '" + (live / (name + ".txt")).string() + "'");
    }
    if (fs::exists(stored))
        for (const auto& entry : fs::directory_iterator(stored))
            if (entry.path().extension() == ".txt" && !files.count(entry.path().stem().string()))
                differences += heading(entry.path().stem().string()) + "stored, but no longer shown\n";
    if (!differences.empty())
        differences += "(the live inventory is in " + live.string() + "; scripts/inventory --update stores it)\n";
    return differences;
}

} // namespace pagetest
