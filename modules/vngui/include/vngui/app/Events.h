/*
 * Gives senders and receivers a shared set of event types, two event classes that carry a list of
 * message texts, and helpers for plain command events. A tag ties its type to an event class, so a
 * handler for vtVISUALIZE_MESSAGE gets a VisualizeMessageEvent and one for vt_MESSAGE a
 * MessageEvent. SendEvent is handed its target window, while WindowNotification settles on a
 * receiver when it is constructed and can then send to it repeatedly.
 */
#pragma once
// Event types through which the windows of all libraries and modules notify each other,
// and the helpers with which senders post their command events.

#include <wx/event.h>
#include <wx/window.h>

#include <string>
#include <vector>

// Declared ahead because the tags below name these classes before their definitions.
class VisualizeMessageEvent;
class MessageEvent;

// Sender and handler must use the same tag object, so the header only declares the tags and each
// needs a single definition in the program.
extern const wxEventTypeTag<wxCommandEvent> vtCHANGE_EVENT;
extern const wxEventTypeTag<VisualizeMessageEvent> vtVISUALIZE_MESSAGE;
extern const wxEventTypeTag<MessageEvent> vt_MESSAGE;
extern const wxEventTypeTag<wxCommandEvent> vtCHANGEWINDOWNAME_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtUPDATEPROJECTLIST_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtCLOSEPROJECT_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtACTIVATECURRENTTREEITEM_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtCHANGEUNITSYSTEM_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtCHANGEUNITSYSTEMPRINTOUT_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtLOCALIZE_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtSHOWPRODUCTINPRODIVO_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtUNITCHANGED_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtCHOICE_COMBINATION_CHANGED;
extern const wxEventTypeTag<wxCommandEvent> VTRegSeqChangedEvent;
extern const wxEventTypeTag<wxCommandEvent> UICallbackUpdateChart;
extern const wxEventTypeTag<wxCommandEvent> UIUpdateDiagramType;
extern const wxEventTypeTag<wxCommandEvent> UIUpdateEndValue;
extern const wxEventTypeTag<wxCommandEvent> UIUpdateMedium;
extern const wxEventTypeTag<wxCommandEvent> UIUpdateSetParameter;
extern const wxEventTypeTag<wxCommandEvent> UIUpdateStartValue;
// Plain type numbers without an event class: Bind cannot deduce the handler's argument type from
// these two as it does from the tags.
extern const wxEventType wxEVT_CKTR_ITEM_SELECTED;
extern const wxEventType wxEVT_CKTR_ITEM_UNSELECTED;

// Messages of a project that the project window is to show.
class VisualizeMessageEvent : public wxEvent {
public:
    VisualizeMessageEvent(const int& eventType, int id, const wxString& moduleType, const wxString& unitSystem,
                          std::vector<std::string> messages);
    VisualizeMessageEvent(const VisualizeMessageEvent&) = default;
    VisualizeMessageEvent(VisualizeMessageEvent&&) = default;
    VisualizeMessageEvent& operator=(const VisualizeMessageEvent&) = default;
    VisualizeMessageEvent& operator=(VisualizeMessageEvent&&) = default;

    // wxWidgets queues a clone when an event is posted, so the copy must be of this full type to
    // keep the messages. A class derived from this one needs its own override, or its additions
    // are cut off.
    wxEvent* Clone() const override { return new VisualizeMessageEvent(*this); }

    // The reference lives only as long as the event; a handler that needs the texts later must
    // copy them.
    const std::vector<std::string>& GetMessages() const { return m_messages; }
    wxString GetModuleType() const { return m_moduleType; }
    wxString GetUnitSystem() const { return m_unitSystem; }

private:
    wxString m_moduleType;
    wxString m_unitSystem;
    std::vector<std::string> m_messages;
};

// Carries the same kind of data as VisualizeMessageEvent, but holds the module type and unit
// system as std::string and can be constructed without arguments.
class MessageEvent : public wxEvent {
public:
    MessageEvent();
    MessageEvent(const int& eventType, int id, const std::string& moduleType, const std::string& unitSystem,
                 std::vector<std::string> messages);
    MessageEvent(const MessageEvent&) = default;
    MessageEvent(MessageEvent&&) = default;
    MessageEvent& operator=(const MessageEvent&) = default;
    MessageEvent& operator=(MessageEvent&&) = default;

    wxEvent* Clone() const override { return new MessageEvent(*this); }

    // Returns a copy, which stays valid after the event is gone.
    std::vector<std::string> GetMessages() const { return m_messages; }
    std::string GetModuleType() const { return m_moduleType; }
    std::string GetUnitSystem() const { return m_unitSystem; }

private:
    std::string m_moduleType;
    std::string m_unitSystem;
    std::vector<std::string> m_messages;
};

namespace events {

// Queues a command event of the type on the window; nothing without a window.
void SendEvent(wxWindow* window, int eventType, int id, int value, const wxString& text);

// Finds the receiver of notifications: the nearest ancestor (not the window itself) with the
// given window id, else the window itself.
class WindowNotification {
public:
    WindowNotification(wxWindow* window, int id);
    void Send(int eventType, int id, int value, const wxString& text) const;
    wxWindow* GetReceiver() const { return m_receiver; }

private:
    // Not owned and not looked up again after construction, so the receiver must still exist
    // whenever Send is called.
    wxWindow* m_receiver = nullptr;
};

} // namespace events
