/*
 * Asks whether to open the Prodivo window and, only on yes, queues an event with the product for
 * the page's parent; the page must not be null.
 */
#include <vngui/app/ProductInformation.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>

#include <wx/intl.h>
#include <wx/window.h>

void AskShowProductInProdivo(wxWindow* page, const wxString& product)
{
    if (gui_utils::ShowMessage(wxGetTranslation("Do you want to open the Prodivo window?"),
                               wxGetTranslation("Product information"), wxYES_NO, page) != wxYES)
        return;
    events::SendEvent(page->GetParent(), vtSHOWPRODUCTINPRODIVO_EVENT, -1, 0, product);
}
