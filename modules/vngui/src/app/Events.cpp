/*
 * Defines the event types the windows exchange, two event classes that carry a list of messages,
 * and helpers that post command events. The types take their numbers from wxNewEventType while the
 * program starts, so a number holds for one run only and must not be stored. WindowNotification
 * picks its receiver once, on construction, and its Send goes through SendEvent, which queues the
 * event instead of processing it at once.
 */
#include <vngui/app/Events.h>

const wxEventTypeTag<wxCommandEvent> vtCHANGE_EVENT(wxNewEventType());
const wxEventTypeTag<VisualizeMessageEvent> vtVISUALIZE_MESSAGE(wxNewEventType());
const wxEventTypeTag<MessageEvent> vt_MESSAGE(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtCHANGEWINDOWNAME_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtUPDATEPROJECTLIST_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtCLOSEPROJECT_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtACTIVATECURRENTTREEITEM_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtCHANGEUNITSYSTEM_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtCHANGEUNITSYSTEMPRINTOUT_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtLOCALIZE_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtSHOWPRODUCTINPRODIVO_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtUNITCHANGED_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtCHOICE_COMBINATION_CHANGED(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> VTRegSeqChangedEvent(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> UICallbackUpdateChart(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> UIUpdateDiagramType(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> UIUpdateEndValue(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> UIUpdateMedium(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> UIUpdateSetParameter(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> UIUpdateStartValue(wxNewEventType());
const wxEventType wxEVT_CKTR_ITEM_SELECTED = wxNewEventType();
const wxEventType wxEVT_CKTR_ITEM_UNSELECTED = wxNewEventType();

VisualizeMessageEvent::VisualizeMessageEvent(const int& eventType, int id, const wxString& moduleType,
                                             const wxString& unitSystem, std::vector<std::string> messages)
    : wxEvent(id, eventType), m_moduleType(moduleType), m_unitSystem(unitSystem), m_messages(std::move(messages))
{
    // A plain wxEvent stays with the window it is sent to; the raised level lets it climb through
    // the parents, as command events do.
    m_propagationLevel = wxEVENT_PROPAGATE_MAX;
}

MessageEvent::MessageEvent() : wxEvent(0, wxEVT_NULL)
{
    m_propagationLevel = wxEVENT_PROPAGATE_MAX;
}

MessageEvent::MessageEvent(const int& eventType, int id, const std::string& moduleType, const std::string& unitSystem,
                           std::vector<std::string> messages)
    : wxEvent(id, eventType), m_moduleType(moduleType), m_unitSystem(unitSystem), m_messages(std::move(messages))
{
    m_propagationLevel = wxEVENT_PROPAGATE_MAX;
}

namespace events {

void SendEvent(wxWindow* window, int eventType, int id, int value, const wxString& text)
{
    if (!window)
        return;
    wxCommandEvent event(eventType, id);
    event.SetInt(value);
    event.SetString(text);
    // Queues a copy, so the local event may end here. The handler runs later from the event loop,
    // and the caller cannot see its outcome on return.
    window->GetEventHandler()->AddPendingEvent(event);
}

WindowNotification::WindowNotification(wxWindow* window, int id) : m_receiver(window)
{
    // The walk starts at the parent, so the window's own id is not compared, and the nearest match
    // wins: with ancestors 5, 7, 7 and id 7, the inner 7 receives. Without a match the window
    // itself stays the receiver; a null window leaves a null one, which SendEvent ignores.
    for (wxWindow* w = window ? window->GetParent() : nullptr; w; w = w->GetParent()) {
        if (w->GetId() == id) {
            m_receiver = w;
            break;
        }
    }
}

void WindowNotification::Send(int eventType, int id, int value, const wxString& text) const
{
    SendEvent(m_receiver, eventType, id, value, text);
}

} // namespace events
