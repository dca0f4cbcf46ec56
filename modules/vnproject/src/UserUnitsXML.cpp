/*
 * Writes units_user.xml from the template units.xml, giving each unit one label and one factor
 * that suit the user's choices. The base system and the chosen units come from the database
 * through GetConfiguration; Generate then walks the template and builds a new document beside it.
 * Units the user chose personally take precedence, and the rest follow the base system.
 */
#include <vnproject/UserUnitsXML.h>

#include <vnproject/BoundedInput.h>
#include <vnproject/DatabaseAccess.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

namespace UserUnitsXML
{

// These are the same three parameters from which UnitSystemManager::Init builds the user system,
// so both have to agree on names and defaults.
UserUnitChoices GetUnitChoices()
{
    auto& db = DatabaseAccess::Get();
    UserUnitChoices choices;
    db.GetUserParameter("/Settings/UserTemperatureUnit", choices.temperature, "°C");
    db.GetUserParameter("/Settings/UserFlowUnit", choices.flow, "m3/h");
    db.GetUserParameter("/Settings/UserPressureUnit", choices.pressure, "kPa");
    return choices;
}

UserUnitsConfiguration GetConfiguration()
{
    auto& db = DatabaseAccess::Get();
    // The quantity keys are the catalogue's own texts, UTF-8 as this file is.
    const std::string degC = "°C";
    UserUnitsConfiguration config;
    db.GetUserParameter("/Settings/UserBaseSystem", config.baseSystem, "iso");
    const UserUnitChoices choices = GetUnitChoices();
    for (const auto& [key, unit] : {std::pair{degC, choices.temperature}, {std::string("m3/h"), choices.flow},
                                    {std::string("kPa"), choices.pressure}})
    {
        // Factor and label start empty and stay so when the database has no row for this pair of
        // quantity and unit. The entry is stored all the same, and Generate then writes empty
        // texts for that quantity.
        UserUnitEntry entry{unit, {}, {}};
        UnitSystemManager::GetUserUnitInfo(key, unit, entry.factor, entry.label);
        config.units[key] = entry;
    }
    return config;
}

// Returns the output path in every case, also when the template could not be read, so the path
// alone does not tell whether a file was written.
wxString Generate(const wxString& templateFolder, const wxString& outputFolder)
{
    const UserUnitsConfiguration config = GetConfiguration();
    const wxString templatePath = wxFileName(templateFolder, "units.xml").GetFullPath();
    const wxString outputPath = wxFileName(outputFolder, "units_user.xml").GetFullPath();

    // A template that cannot be read gives no output file; the reason goes to the log.
    wxXmlDocument in;
    if (!wxFileName::FileExists(templatePath))
    {
        wxLogError("The unit template \"%s\" does not exist.", templatePath);
        return outputPath;
    }
    {
        wxString problem;
        // Both variables outlive the inner block on purpose: wxLogNull silences the log until that
        // block ends, and an error logged inside it would be lost.
        bool loaded = false;
        {
            wxLogNull quiet; // the stream's own message would name no cause
            wxFFileInputStream file(templatePath, "rb");
            if (!file.IsOk())
                problem = "the file cannot be opened";
            else
                loaded = bounded_input::LoadXml(in, file, problem);
        }
        // A document without a root would make the walk below start from a null pointer.
        if (loaded && !in.GetRoot())
        {
            loaded = false;
            problem = "it has no root element";
        }
        if (!loaded)
        {
            wxLogError("The unit template \"%s\" could not be read: %s", templatePath, problem);
            return outputPath;
        }
    }

    wxXmlDocument out;
    // The document takes ownership of its root, and each node takes ownership of the children
    // added to it, so none of the nodes made here is deleted by hand.
    out.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "units"));
    for (wxXmlNode* unit = in.GetRoot()->GetChildren(); unit; unit = unit->GetNext())
    {
        if (unit->GetType() != wxXML_ELEMENT_NODE || unit->GetName() != "unit")
            continue;
        // Each unit's own labels and factor only: a unit without one gets none, not its
        // predecessor's.
        wxString labelIso, labelUs, factor;
        const wxString id = unit->GetAttribute("id", wxString());
        for (wxXmlNode* c = unit->GetChildren(); c; c = c->GetNext())
        {
            if (c->GetType() != wxXML_ELEMENT_NODE)
                continue;
            if (c->GetName() == "label-iso")
                labelIso = c->GetNodeContent();
            else if (c->GetName() == "label-us")
                labelUs = c->GetNodeContent();
            else if (c->GetName() == "factor")
                factor = c->GetNodeContent();
        }
        wxString label, chosenFactor;
        // The keys are UTF-8 bytes, so the id has to be converted the same way for "°C" to match.
        auto it = config.units.find(id.utf8_string());
        // The user's choice wins whatever the base: with base "us", the unit "m3/h" still gets the
        // chosen flow unit and not its own label-us.
        if (it != config.units.end())
        {
            label = wxString::FromUTF8(it->second.label);
            chosenFactor = wxString::FromUTF8(it->second.factor);
        }
        else if (config.baseSystem == "us")
        {
            label = labelUs;
            chosenFactor = factor;
        }
        else
        {
            // Any base other than "us" is treated as iso, whose values need no conversion, hence
            // the factor 1.
            label = labelIso;
            chosenFactor = "1";
        }
        auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, "unit");
        node->AddAttribute("id", id);
        auto* labelNode = new wxXmlNode(wxXML_ELEMENT_NODE, "label");
        labelNode->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), label));
        auto* factorNode = new wxXmlNode(wxXML_ELEMENT_NODE, "factor");
        factorNode->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), chosenFactor));
        node->AddChild(labelNode);
        node->AddChild(factorNode);
        out.GetRoot()->AddChild(node);
    }
    {
        wxLogNull quiet;
        out.Save(outputPath, 2);
    }
    return outputPath;
}

} // namespace UserUnitsXML
