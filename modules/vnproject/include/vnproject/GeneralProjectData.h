/*
 * Keeps a keyed list of details beside four plain text members, and the getters for the unit
 * systems, rounding system and state answer from those members without a lookup in the list. The
 * two can therefore differ until a method that handles both brings them together.
 */
#pragma once

#include <vnproject/DetailList.h>
#include <vnproject/Logger.h>

class wxXmlNode;

// The general project/* details of a combined water project: title, contact data, unit and
// rounding systems, printout language.
class GeneralProjectData
{
public:
    explicit GeneralProjectData(const LoggerRef& logger);
    GeneralProjectData(const DetailList& details, const LoggerRef& logger);
    GeneralProjectData(const GeneralProjectData&) = default;
    GeneralProjectData(GeneralProjectData&&) = default;
    // Assignment takes over the details and the four texts, but the list's own assignment leaves
    // the target's logger in place; copy construction takes the source's logger.
    GeneralProjectData& operator=(const GeneralProjectData&) = default;
    GeneralProjectData& operator=(GeneralProjectData&&) = default;
    virtual ~GeneralProjectData() = default;

    // Writing to a detail through this pointer does not touch the text members, so GetUnitSystem()
    // still returns its earlier text.
    DetailData* FindDetail(const wxString& key);
    const DetailData* FindDetail(const wxString& key) const;
    bool AddDetail(const wxString& key, DetailData* detail);
    void SetData(const DetailList& details);
    const DetailList& GetDetails() const { return m_details; }

    bool Load(const wxXmlNode* node);
    void Save(wxXmlNode* parent) const;

    const wxString& GetUnitSystem() const { return m_unitSystem; }
    const wxString& GetRoundSystem() const { return m_roundSystem; }
    const wxString& GetUnitSystemDisplay() const { return m_unitSystemDisplay; }
    const wxString& GetState() const { return m_state; }
    void SetState(const wxString& state) { m_state = state; }

    void ChangePrintoutUnitSystem(const wxString& name);
    void ChangeRoundSystem(const wxString& name);
    // Sets the member alone; no detail changes with it.
    void ChangeUnitSystemDisplay(const wxString& name) { m_unitSystemDisplay = name; }
    void ChangePrintoutLanguage(const wxString& language);
    wxString GetPrintoutLanguage() const;
    const DetailData* GetPrintoutLanguageDetail() const;

private:
    void LoadUnitSystem();
    void SetText(const wxString& key, const wxString& value);

    DetailList m_details;
    wxString m_unitSystemDisplay = "iso";
    wxString m_unitSystem = "iso";
    wxString m_roundSystem = "iso";
    wxString m_state = "E";
};
