/*
 * Builds the block of descriptive details of a feed, with its controls as children of the caller's
 * window and placed in the caller's sizer. The combinations and the date picker are tied to
 * project details and are refreshed together by TransferDetailToWindow. The comment takes its own
 * path: a button opens a dialog, and an accepted text is written straight to its detail. The date
 * part exists only when a date detail is supplied.
 */
#include <vngui/feed/FeedMetaInformation.h>

#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/VtDatePickerCtrl.h>
#include <vngui/controls/VtStaticText.h>

#include <wx/bmpbuttn.h>
#include <wx/panel.h>
#include <wx/sizer.h>

FeedMetaInformation::FeedMetaInformation(FeedMetaInformationConfig c)
    : m_parent(c.parent), m_noCommentBitmap(c.noCommentBitmap), m_commentBitmap(c.commentBitmap),
      m_commentsText(c.commentsText), m_dateDetail(c.dateDetail), m_commentsDetail(c.commentsDetail)
{
    // Three columns with as many rows as needed. Cells fill in the order of the Add calls, so the
    // order in which the combinations are built, and the spacers between them, decide the layout.
    m_grid = new wxFlexGridSizer(0, 3, 0, 0);
    c.sizer->Add(m_grid, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 3);

    vtChoice::Entries types(c.types.begin(), c.types.end());
    m_type = std::make_unique<VtChoiceCombination>(m_parent, c.typeId, c.typeLabel, c.typeDetail, m_grid, types,
                                                   wxDefaultPosition, wxPanelNameStr, wxDefaultSize, "iso",
                                                   wxColour(255, 255, 255), wxALIGN_LEFT, 1);
    m_grid->AddStretchSpacer(1);
    // m_combinations holds plain pointers for the common loops; the unique_ptr members own the
    // objects, so replacing one of those would leave a dangling entry here.
    m_combinations.push_back(m_type.get());

    DataCombinationConfig source;
    source.parent = m_parent;
    source.sizer = m_grid;
    source.labelSuffix = ":";
    source.valueFieldSize = wxDefaultSize;
    source.valueFieldSizerFlags =
        wxSizerFlags(1).Align(wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxRIGHT | wxTOP, 3).Expand();
    m_source = std::make_unique<InputCombination<wxString>>(c.sourceId, c.sourceLabel, wxString(), c.sourceDetail,
                                                            source);
    m_combinations.push_back(m_source.get());

    CountryPlaceCombinationConfig origin;
    origin.countryDetail = c.countryDetail;
    origin.placeDetail = c.placeDetail;
    origin.countryLabel = c.countryLabel;
    origin.placeLabel = c.placeLabel;
    origin.sizer = m_grid;
    origin.parent = m_parent;
    origin.entries = c.countries;
    origin.comboId = c.countryId;
    origin.placeId = c.placeId;
    m_countryPlace = std::make_unique<CountryPlaceCombination>(origin);
    m_grid->AddSpacer(0);
    m_combinations.push_back(m_countryPlace.get());

    auto* side = new wxBoxSizer(wxVERTICAL);
    c.sizer->Add(side, 0, wxLEFT | wxRIGHT, 3);
    // Without a comments detail the button still appears, with the no-comment bitmap, and a click
    // on it ends at the check in OnEditComments.
    const bool hasComment = m_commentsDetail && !m_commentsDetail->GetStringValue().empty();
    m_commentsButton = new wxBitmapButton(m_parent, c.commentsId, hasComment ? m_commentBitmap : m_noCommentBitmap,
                                          wxDefaultPosition, wxSize(32, -1), wxBU_AUTODRAW);
    m_commentsButton->SetToolTip(wxGetTranslation(m_commentsText));
    side->Add(m_commentsButton, 0, wxLEFT | wxRIGHT | wxTOP, 3);
    // Bound on the button itself, so the destructor has to undo it with the same event and method.
    m_commentsButton->Bind(wxEVT_BUTTON, &FeedMetaInformation::OnEditComments, this);

    // Without a date detail neither label nor picker is created, hence the null checks in Localize
    // and TransferDetailToWindow.
    if (m_dateDetail)
    {
        side->AddSpacer(8);
        m_dateLabel = new VtStaticText(m_parent, wxID_STATIC, c.dateLabel, ":");
        side->Add(m_dateLabel, 0, wxLEFT | wxRIGHT | wxTOP, 3);
        m_datePicker = new VtDatePickerCtrl(m_dateDetail, m_parent, c.dateId, wxDefaultDateTime, wxDefaultPosition,
                                            wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
        m_datePicker->SetBackgroundColour(wxColour(255, 248, 208));
        side->Add(m_datePicker, 0, wxLEFT | wxRIGHT, 3);
    }
}

// The button belongs to the parent window and may outlive this object; a click would then call a
// method on a destroyed instance if the binding remained.
FeedMetaInformation::~FeedMetaInformation()
{
    if (m_commentsButton)
        m_commentsButton->Unbind(wxEVT_BUTTON, &FeedMetaInformation::OnEditComments, this);
}

void FeedMetaInformation::Localize(const std::string& unitSystem)
{
    for (DataBaseCombination* c : m_combinations)
        c->Localize(unitSystem);
    if (m_dateLabel)
        m_dateLabel->Localize(unitSystem);
    // wxGetTranslation looks the text up in the language active now, so m_commentsText must stay
    // the untranslated source text.
    m_commentsButton->SetToolTip(wxGetTranslation(m_commentsText));
}

void FeedMetaInformation::TransferDetailToWindow()
{
    for (DataBaseCombination* c : m_combinations)
        c->TransferDetailToWindow();
    if (m_datePicker)
        m_datePicker->TransferDetailToWindow();
}

// Starts the dialog from the stored comment, not from the last one written here, so changes made
// to the detail elsewhere are shown. Cancel leaves the detail, m_currentComment and the bitmap
// untouched.
void FeedMetaInformation::OnEditComments(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedMetaInformation::OnEditComments", [&] {
        if (!m_commentsDetail)
            return;
        CommentEntryDialog dialog;
        dialog.CreateUnder(m_parent, m_commentsButton, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        dialog.SetComment(m_commentsDetail->GetStringValue());
        if (gui_utils::ShowModal(dialog) == wxID_CANCEL)
            return;
        wxString comment = dialog.GetComment();
        // Removes white space at the end only. A comment of nothing but blanks thus becomes empty
        // and gets the no-comment bitmap below.
        comment.Trim(true);
        // Judged against what the project holds (the text the dialog started from), not only
        // against the last text this block wrote: a stored comment cleared at its first edit
        // would otherwise equal the block's still empty one and stay.
        if (comment == m_currentComment && comment == m_commentsDetail->GetStringValue())
            return;
        // Reached when the text differs from either the last one written here or the stored one.
        // If this block last wrote "a" and the detail now holds "b", entering "a" again is still
        // saved.
        m_currentComment = comment;
        m_commentsDetail->SetValue(comment);
        m_commentsButton->SetBitmapLabel(comment.empty() ? m_noCommentBitmap : m_commentBitmap);
    });
}
