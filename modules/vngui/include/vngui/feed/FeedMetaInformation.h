#pragma once
// The descriptive data of one feed water beside its analysis: its kind (a choice), its name,
// the country and place it comes from, a comment and optionally the date of the analysis. Every
// value is a project detail and is written back as soon as the user changes it.

#include <vngui/detail/DataCombinationText.h>
#include <vngui/controls/VtChoice.h>

#include <wx/bitmap.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class VtDatePickerCtrl;
class VtStaticText;
class wxBitmapButton;
class wxFlexGridSizer;

struct FeedMetaInformationConfig {
    DetailData* sourceDetail = nullptr;
    DetailData* commentsDetail = nullptr;
    DetailData* typeDetail = nullptr;
    DetailData* countryDetail = nullptr;
    DetailData* placeDetail = nullptr;
    DetailData* dateDetail = nullptr; // null: no date row
    wxString sourceLabel;
    wxString commentsText;
    wxString typeLabel;
    wxString countryLabel;
    wxString placeLabel;
    wxString dateLabel;
    int sourceId = wxID_ANY;
    int commentsId = wxID_ANY;
    int typeId = wxID_ANY;
    int countryId = wxID_ANY;
    int placeId = wxID_ANY;
    int dateId = wxID_ANY;
    wxBitmap noCommentBitmap;
    wxBitmap commentBitmap;
    wxWindow* parent = nullptr;
    wxSizer* sizer = nullptr;
    std::vector<std::pair<long, wxString>> types;
    std::vector<std::pair<wxString, wxString>> countries;
};

class FeedMetaInformation : public DetailContainerWindow {
public:
    explicit FeedMetaInformation(FeedMetaInformationConfig config);
    ~FeedMetaInformation() override;

    void Localize(const std::string& unitSystem);
    void TransferDetailToWindow() override;
    void UpdateUnit(const std::string&) override {}

    wxBitmapButton* GetCommentsButton() const { return m_commentsButton; }
    CountryPlaceCombination* GetCountryPlace() const { return m_countryPlace.get(); }
    InputCombination<wxString>* GetSource() const { return m_source.get(); }
    VtDatePickerCtrl* GetDatePicker() const { return m_datePicker; }

private:
    void OnEditComments(wxCommandEvent& event);

    wxWindow* m_parent;
    wxFlexGridSizer* m_grid = nullptr;
    wxBitmapButton* m_commentsButton = nullptr;
    std::unique_ptr<InputCombination<wxString>> m_source;
    std::unique_ptr<VtChoiceCombination> m_type;
    std::unique_ptr<CountryPlaceCombination> m_countryPlace;
    std::vector<DataBaseCombination*> m_combinations;
    wxBitmap m_noCommentBitmap;
    wxBitmap m_commentBitmap;
    wxString m_commentsText;
    VtStaticText* m_dateLabel = nullptr;
    VtDatePickerCtrl* m_datePicker = nullptr;
    DetailData* m_dateDetail;
    DetailData* m_commentsDetail;
    wxString m_currentComment;
};
