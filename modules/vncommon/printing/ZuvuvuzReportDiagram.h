#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class wxXmlNode;

// A bitmap diagram of a report (the ultrafiltration graphs).
class ZuvuvuzReportDiagram
{
public:
    virtual ~ZuvuvuzReportDiagram() = default;
    virtual wxImage GetImage() const = 0;
    // Name under which the image is stored in the PDF.
    virtual wxString GetName() const = 0;

private:
    virtual void Create() = 0;
};

// Makes the report diagrams of the "diagram" mark-up elements with types 0 to 3.
class ZuvuvuzReportDiagramFactory
{
public:
    // The pictures a diagram element can ask for.
    enum DiagramType : int
    {
        UFDesign = 0,
        UFBackwash = 1,
        UFOverview = 2,
        UFOverviewSeawater = 3
    };

    struct Config
    {
        const wxXmlNode* node = nullptr;
        // The enumeration is held in an int, so a value outside the four still reaches Create and is refused.
        DiagramType type = UFDesign;
        double width = 0;
        // Translates the picture's fixed words and chemical names into the language of the
        // printout; empty: the program's own catalogues.
        std::function<wxString(const wxString&)> translate = {};
    };

    ZuvuvuzReportDiagramFactory();
    virtual ~ZuvuvuzReportDiagramFactory();

    // Throws std::invalid_argument "Unknown PDF Report diagram" for a type outside 0..3.
    virtual std::unique_ptr<ZuvuvuzReportDiagram> Create(const Config& config) const;
};
