#pragma once
// The one test process behind every page scenario, shared by the sources of the support library
// (no test includes it): its user folder and paths, the program's services set up for it, what it
// recorded, and the few helpers each of those sources needs.

#include <pagesupport/PageScenario.h>

#include <pagesupport/FixedPaths.h>
#include <vnbase/project/MetaProject.h>
#include <vnproject/FileValidator.h>
#include <vnproject/ModuleBase.h>
#include <vngui/app/VTHelpFileProvider.h>

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/string.h>
#include <wx/window.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace pagetest::process {

// Installed files are not checked in the scenario tests.
class AcceptingValidator : public IFileValidator {
public:
    bool ValidateCheckSums(const wxString&, const std::vector<DBObjects::Checksum>&) const override { return true; }
    wxString CalculateChecksum(const wxString&) const override { return {}; }
};

struct Process {
    std::filesystem::path folder;
    std::unique_ptr<testpaths::FixedPaths> paths;
    VtModuleInformation information;
    VtProjectAllocator allocator;
    AcceptingValidator validator;
    std::unique_ptr<VTHelpFileProvider> help;
    Recorded recorded;
    std::function<int(wxDialog&)> dialogs;
    // Stands in for the main window, which every project window has as its parent.
    wxFrame* mainWindow = nullptr;
};

Process& P();

MetaProject MakeMetaProject();

// A control's label as the user reads it: without mnemonics, a wrapped label on one line.
wxString StripMnemonics(const wxString& label);

// Hands `event` to `control` as the toolkit does for a user's action.
void Send(wxWindow* control, wxEvent& event);

// The toolkit's own call that lays a container out, looked up in the running program (the tests
// are built without its headers); null where the toolkit has none.
using WidgetCall = void (*)(void*);
WidgetCall LayOutCall();

} // namespace pagetest::process
