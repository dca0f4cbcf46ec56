#pragma once
// What the page tests of this module need around the pages: a GUI application, the plain
// databases, a frame hosting one page at a time, typing into a field as the user does and
// screenshots for people to look at.

#include <vnmod_uf/UFPages.h>

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace ufpages
{

void Pump();
// Sets the text as the user types it and sends the Enter key event the field sends.
void TypeAndEnter(wxTextCtrl* field, const wxString& text);
// Picks the entry of a choice and sends the selection event the control sends.
void Choose(wxChoice* choice, const wxString& text);
// Clicks a button (the command event it sends).
void Click(wxWindow* button);
// The field right after the label with that text among the window's descendants.
wxTextCtrl* FieldAfterLabel(wxWindow* root, const wxString& label);
// Saves the window as build/test-artifacts/vnmod_uf/<name>.png.
void Screenshot(wxWindow* window, const std::string& name);
// Saves a drawing of the graph panel at 640 x 360.
void GraphImage(uf::GraphPanelBase* graph, const std::string& name);

// Message boxes answered in place of the user; their texts are collected.
struct Dialogs
{
    int answer = wxYES;
    std::vector<wxString> shown;
    bool Saw(const wxString& part) const;
};
Dialogs& AnsweredDialogs();

// The frame of the project window's page area, 1280 x 800.
class Host
{
public:
    Host();
    ~Host();
    wxFrame* Frame() const { return m_frame; }
    // Makes the page of that name through the module's page factory and shows it.
    VtPanel* Show(UFProject& project, const wxString& pageName);
    void Close();
    VtPanel* Page() const { return m_page; }
    std::vector<wxString> messagesPosted;

private:
    wxFrame* m_frame = nullptr;
    VtPanel* m_page = nullptr;
};

} // namespace ufpages
