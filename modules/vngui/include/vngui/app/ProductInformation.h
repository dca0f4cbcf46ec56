#pragma once
// The question every module's product button asks before the product information is opened.

#include <wx/string.h>

class wxWindow;

// Asks on the page whether to open the product information for the product; on Yes asks the
// page's parent (the project window) to show it there. An empty product is handed on as it is:
// the main window then opens the product information on no product.
void AskShowProductInProdivo(wxWindow* page, const wxString& product);
