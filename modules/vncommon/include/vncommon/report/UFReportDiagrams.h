#pragma once

#include <functional>
#include <vector>

#include <wx/image.h>
#include <wx/string.h>

#include "printing/ZuvuvuzReportDiagram.h"

class wxXmlNode;
class wxGraphicsContext;
class UFParameters;

// The ultrafiltration pictures of the PDF report: each turns one diagram node of
// the report mark-up into a 640 x 360 image with texts taken from the node.
class UFReportDiagramBase : public ZuvuvuzReportDiagram
{
public:
    wxImage GetImage() const override { return m_image; }
    wxString GetName() const override { return m_name; }
    // The label texts the picture was drawn with, in the graph's argument order.
    const std::vector<wxString>& GetTexts() const { return m_texts; }

    // Translates the fixed words and chemical names; empty: the program's own catalogues.
    using Translator = std::function<wxString(const wxString&)>;

protected:
    UFReportDiagramBase(const wxXmlNode* node, double width, const wxString& name, Translator translate);
    UFReportDiagramBase(const UFReportDiagramBase&) = default;
    UFReportDiagramBase& operator=(const UFReportDiagramBase&) = default;

    // Builds the image; the derived constructors call it.
    void Create() override;
    virtual std::vector<wxString> MakeTexts(const UFParameters& parameters) const = 0;
    virtual void DrawGraph(wxGraphicsContext* gc, double width, double height) const = 0;

    const wxXmlNode* m_node;
    double m_width;
    wxImage m_image;
    wxString m_name;
    std::vector<wxString> m_texts;
    Translator m_translate;
};

class UFDesignDiagram : public UFReportDiagramBase
{
public:
    UFDesignDiagram(const wxXmlNode* node, double width, Translator translate = {});

private:
    std::vector<wxString> MakeTexts(const UFParameters& parameters) const override;
    void DrawGraph(wxGraphicsContext* gc, double width, double height) const override;
};

class UFBackwashDiagram : public UFReportDiagramBase
{
public:
    UFBackwashDiagram(const wxXmlNode* node, double width, Translator translate = {});

private:
    std::vector<wxString> MakeTexts(const UFParameters& parameters) const override;
    void DrawGraph(wxGraphicsContext* gc, double width, double height) const override;
};

class UFOverviewDiagram : public UFReportDiagramBase
{
public:
    UFOverviewDiagram(const wxXmlNode* node, double width, Translator translate = {});

private:
    std::vector<wxString> MakeTexts(const UFParameters& parameters) const override;
    void DrawGraph(wxGraphicsContext* gc, double width, double height) const override;
};

class UFOverviewSeawaterDiagram : public UFReportDiagramBase
{
public:
    UFOverviewSeawaterDiagram(const wxXmlNode* node, double width, Translator translate = {});

private:
    std::vector<wxString> MakeTexts(const UFParameters& parameters) const override;
    void DrawGraph(wxGraphicsContext* gc, double width, double height) const override;
};
