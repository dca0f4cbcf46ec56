#pragma once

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
        document = LoadPolicy::Load(wxString::FromUTF8(fileName), wxString::FromUTF8(resourcePath));
    }

    SvgGraphicInfo(const SvgGraphicInfo& other)
        : document(other.document), unitSystem(other.unitSystem), replacements(other.replacements)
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
            replacements = other.replacements;
        }
        return *this;
    }

    std::shared_ptr<wxXmlDocument> document;
    wxXmlDocument workDocument;
    wxString unitSystem = "iso";
    std::vector<std::shared_ptr<TextReplaceMapping>> replacements;
};
