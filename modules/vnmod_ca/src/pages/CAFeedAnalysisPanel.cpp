// The feed analysis page of the chlor-alkali module: one notebook tab "Feed" with the feed's
// description (name, brine type, country, plant, comment) above the brine analysis.
#include "CAPages.h"
#include "CALiquidAnalysisPanel.h"

#include <vngui/app/ImageLoader.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/dialogs/FileNameCreator.h>
#include <vngui/feed/FeedMetaInformation.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <memory>

namespace iex::ca
{

namespace
{

class CAFeedAnalysisPanel : public DetailPage
{
public:
    CAFeedAnalysisPanel(CAProject* p, wxWindow* parent) : DetailPage(p, parent, 1, CAPageModule(), CAG_FEED_ANALYSIS, {})
    {
        SetName(wxString()); // the page's window has no name
    }

protected:
    void AddOwnControls(wxSizer* page) override
    {
        // One notebook tab "Feed", scrolled: the description row above the brine analysis.
        // The notebook translates its tab's title with the page's other translatable controls.
        m_notebook = new VtNotebook(this, wxID_ANY, wxString());
        page->Add(m_notebook, 1, wxEXPAND | wxLEFT, 3);
        AddLocalizeableCtrl(m_notebook);
        m_tab = new wxScrolledWindow(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL);
        m_tab->SetScrollRate(1, 1);
        // The tab's scrolling handles every change of its size itself, whatever the window's
        // handlers do: it takes the virtual size the description and the analysis ask for and
        // lays them out in it. The plain window's handling, which this handler stands in for,
        // would first lay them out once more in the virtual size the tab had before.
        m_tab->Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
        m_notebook->AddPage(m_tab, "Feed");
        auto* tab = new wxBoxSizer(wxVERTICAL);
        m_tab->SetSizer(tab);
        tab->AddSpacer(FromDIP(48));
        AddFeedDescription(tab);
        m_analysis = new CALiquidAnalysisPanel(ProjectAs<CAProject>(), m_tab);
        m_analysis->Build();
        tab->Add(m_analysis, 1, wxEXPAND | wxALL, 3);
        // The analysis follows the page's units, language and display; its edits show the
        // page's values again.
        AddSubPanel(m_analysis);
        m_tab->FitInside();
    }

    // Whether the page can be left is the brine analysis's to say: the page's check runs into its
    // sub-windows and so reaches the analysis panel's own, which says why once.

    std::vector<wxString> TrailingRemarks() const override
    {
        std::vector<wxString> lines = DetailPage::TrailingRemarks();
        if (m_analysis)
            for (const wxString& note : m_analysis->Notes())
                lines.push_back(note);
        return lines;
    }

    // The description block shows the feed's details first, then the page's own transfer runs.
    void DoTransferDetailsToWindows() override
    {
        if (m_description)
            m_description->TransferDetailToWindow();
        DetailPage::DoTransferDetailsToWindows();
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        if (m_description)
            m_description->Localize(GetCurrentDisplayUnitSystem());
    }

private:
    // Name, brine type, country and plant of the feed with a comment, above the analysis.
    void AddFeedDescription(wxSizer* tab)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddSpacer(15);
        FeedMetaInformationConfig c;
        c.sourceDetail = ProjectAs<CAProject>()->FindLiquidDetail("liquid/source", 1);
        c.commentsDetail = ProjectAs<CAProject>()->FindLiquidDetail("liquid/comments", 1);
        c.typeDetail = ProjectAs<CAProject>()->FindLiquidDetail("liquid/type", 1);
        c.countryDetail = ProjectAs<CAProject>()->FindLiquidDetail("liquid/country", 1);
        c.placeDetail = ProjectAs<CAProject>()->FindLiquidDetail("liquid/place", 1);
        if (!c.sourceDetail || !c.commentsDetail || !c.typeDetail || !c.countryDetail || !c.placeDetail)
            return; // a catalogue without the description details: the analysis stands alone
        c.sourceLabel = "Feed";
        c.commentsText = "Edit comments";
        c.typeLabel = "Brine type";
        c.countryLabel = "Country";
        c.placeLabel = "Plant";
        c.dateLabel = "Analysis date";
        c.sourceId = 6101;
        c.commentsId = 6104;
        c.typeId = 6100;
        c.countryId = 6102;
        c.placeId = 6103;
        c.dateId = 6105;
        c.noCommentBitmap = Bitmap("/icons/i16/gtk-edit.png", wxART_EDIT);
        c.commentBitmap = Bitmap("/icons/i16/gtk-edit-mark.png", wxART_EDIT);
        c.parent = m_tab;
        c.sizer = row;
        for (const auto& [id, text] : CatalogueApplicationTypes(ProjectAs<CAProject>()->GetModuleType()))
            c.types.emplace_back(static_cast<long>(id), wxString::FromUTF8(text));
        c.countries = gui_utils::GetCountries();
        m_description = std::make_unique<FeedMetaInformation>(c);
        AddToDetailContainerWindows(m_description.get());
        tab->Add(row, 0, 0, 0);
        // The block stores a confirmed comment without telling anyone; the project must still
        // count as changed, or closing it would drop the comment unasked. This handler runs
        // before the block's own (bound later): it hands the click on to the block and looks at
        // the comment once the block is done with it.
        wxBitmapButton* button = m_description->GetCommentsButton();
        button->Bind(wxEVT_BUTTON, [this, button](wxCommandEvent& e) {
            if (m_editingComment)
            {
                e.Skip();
                return;
            }
            const auto comment = [this] {
                const DetailData* d = ProjectAs<CAProject>()->FindLiquidDetail("liquid/comments", 1);
                return d ? d->GetStringValue() : wxString();
            };
            const wxString before = comment();
            m_editingComment = true;
            try
            {
                button->GetEventHandler()->ProcessEvent(e);
            }
            catch (...)
            {
                m_editingComment = false;
                throw;
            }
            m_editingComment = false;
            if (comment() != before)
                SendChangeEvent();
        });
    }
    static wxBitmap Bitmap(const wxString& path, const wxArtID& stock)
    {
        wxBitmap bitmap;
        {
            wxLogNull quiet;
            bitmap = ImageLoader::LoadBitmapResource(path);
        }
        return bitmap.IsOk() ? bitmap : wxArtProvider::GetBitmap(stock, wxART_BUTTON, wxSize(16, 16));
    }

    std::unique_ptr<FeedMetaInformation> m_description;
    bool m_editingComment = false;
    VtNotebook* m_notebook = nullptr;
    wxScrolledWindow* m_tab = nullptr;
    CALiquidAnalysisPanel* m_analysis = nullptr;
};

} // namespace

DetailPage* CreateCAFeedAnalysisPanel(CAProject* project, wxWindow* parent)
{
    return new CAFeedAnalysisPanel(project, parent);
}

} // namespace iex::ca
