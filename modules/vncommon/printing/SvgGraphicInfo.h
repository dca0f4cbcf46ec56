#pragma once

#include <wx/log.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <memory>
#include <string>
#include <vector>

// A placeholder of a plant drawing: the text element with this id shows GetDisplayValue.
class TextReplaceMapping
{
public:
    explicit TextReplaceMapping(const wxString& id) : id(id) {}
    virtual ~TextReplaceMapping() = default;
    virtual wxString GetDisplayValue(const wxString& unitSystem) const = 0;
    // Whether the value is a figure, written with the drawing's decimal mark.
    virtual bool IsFigure() const { return false; }
    wxString GetId() const { return id; }

protected:
    wxString id;
};

class StaticReplaceMapping : public TextReplaceMapping
{
public:
    StaticReplaceMapping(const wxString& id, const wxString& text) : TextReplaceMapping(id), text(text) {}
    wxString GetDisplayValue(const wxString&) const override { return text; }

private:
    wxString text;
};

// A loaded plant drawing with the values for its placeholders. Copies share the loaded
// document; placeholders are written into the work copy only.
template <typename LoadPolicy>
class SvgGraphicInfo
{
public:
    SvgGraphicInfo() = default;
    SvgGraphicInfo(const std::string& fileName, const std::string& resourcePath, const std::string& unitSystemId,
                   std::vector<std::shared_ptr<TextReplaceMapping>> replacementList)
        : unitSystem(wxString::FromUTF8(unitSystemId)), replacements(std::move(replacementList))
    {
        // Traces for the verbose log: the unit system and the place a drawing is loaded from.
        wxLogDebug("!!!!!!! unitSystemId: %s", unitSystem);
        wxLogDebug("Loading XML with fileName: %s and resourcePath: %s", wxString::FromUTF8(fileName),
                   wxString::FromUTF8(resourcePath));
        document = LoadPolicy::Load(wxString::FromUTF8(fileName), wxString::FromUTF8(resourcePath));
    }

    SvgGraphicInfo(const SvgGraphicInfo& other)
        : document(other.document), unitSystem(other.unitSystem), decimalMark(other.decimalMark),
          replacements(other.replacements)
    {
        if (other.workDocument.GetRoot())
            workDocument = other.workDocument;
    }
    SvgGraphicInfo& operator=(const SvgGraphicInfo& other)
    {
        if (this != &other)
        {
            document = other.document;
            workDocument = wxXmlDocument();
            if (other.workDocument.GetRoot())
                workDocument = other.workDocument;
            unitSystem = other.unitSystem;
            decimalMark = other.decimalMark;
            replacements = other.replacements;
        }
        return *this;
    }

    std::shared_ptr<wxXmlDocument> document;
    wxXmlDocument workDocument;
    wxString unitSystem = "iso";
    // The decimal mark of the language the drawing is read in ("19,89 m/h" in German).
    wxUniChar decimalMark = '.';
    std::vector<std::shared_ptr<TextReplaceMapping>> replacements;

    // What the placeholder shows: a figure with the drawing's decimal mark.
    wxString DisplayValueOf(const TextReplaceMapping& replacement) const
    {
        wxString text = replacement.GetDisplayValue(unitSystem);
        if (decimalMark == '.' || !replacement.IsFigure())
            return text;
        // The number stands first; its unit after a space keeps its own spelling.
        for (auto it = text.begin(); it != text.end() && *it != ' '; ++it)
            if (*it == '.')
                *it = decimalMark;
        return text;
    }
};
