/*
 * Turns a diagram node of the report XML into an image of a flow picture. The factory picks a
 * diagram class by type, and the constructor of that class calls Create, which prepares a white
 * image, reads the node's parameters through UFParameters, lets MakeTexts build the captions and
 * has DrawGraph draw them with a graph class from uf. Create is called from the derived
 * constructors because a virtual call made in the base constructor would not reach their
 * overrides.
 */
#include <vncommon/report/UFReportDiagrams.h>

#include <vncommon/report/UFGraphs.h>
#include <vncommon/report/XMLHelpers.h>

#include <wx/graphics.h>
#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

// The "parameter" children of a diagram node: name -> (value, unit); a later
// parameter of the same name overrides an earlier one.
class UFParameters
{
public:
    UFParameters(const wxXmlNode* node, const UFReportDiagramBase::Translator& translate)
        : m_translate(translate)
    {
        for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
        {
            if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != "parameter")
                continue;
            // A missing unit becomes the text 1. Markup inside a unit is removed because the
            // picture draws plain text: a superscript 3 in m3/h stays as an ordinary 3.
            m_values[child->GetAttribute("name", wxString())] = {
                child->GetAttribute("value", wxString()),
                XMLHelpers::StringWithoutMarkUp(child->GetAttribute("unit", "1"))};
        }
    }

    bool Has(const wxString& name) const { return m_values.count(name) > 0; }
    // "value unit", or empty when the parameter is missing.
    wxString ValueWithUnit(const wxString& name) const
    {
        const auto it = m_values.find(name);
        return it == m_values.end() ? wxString() : it->second.first + " " + it->second.second;
    }
    // The translated word, ": " and value with unit; empty when missing.
    wxString Labelled(const wxString& word, const wxString& name, const wxString& separator = ": ") const
    {
        // With value 12 and unit m3/h, the word Feed gives "Feed: 12 m3/h" if it has no
        // translation. A missing parameter drops the word as well, so no bare caption is drawn.
        return Has(name) ? Translate(word) + separator + ValueWithUnit(name) : wxString();
    }
    // A chemical box: the translated chemical name, then ":\n" and the tank quantity.
    wxString Chemical(const wxString& chemical, const wxString& tank) const
    {
        wxString text;
        // The chemical's name is the value of its parameter, whose unit is ignored. Name and tank
        // quantity are looked up separately, so either may be missing.
        const auto it = m_values.find(chemical);
        if (it != m_values.end())
            text += Translate(it->second.first);
        if (Has(tank))
            text += ":\n" + ValueWithUnit(tank);
        return text;
    }

    // A word in the printout's language when the report gave its translation, else in the program's.
    wxString Translate(const wxString& text) const { return m_translate ? m_translate(text) : wxGetTranslation(text); }

private:
    std::map<wxString, std::pair<wxString, wxString>> m_values;
    // Held by reference, so the translator must outlive this object. Create meets this by using a
    // temporary that refers to its own m_translate.
    const UFReportDiagramBase::Translator& m_translate;
};

UFReportDiagramBase::UFReportDiagramBase(const wxXmlNode* node, double width, const wxString& name,
                                         Translator translate)
    : m_node(node)
    , m_width(width)
    , m_name(name)
    , m_translate(std::move(translate))
{
}

void UFReportDiagramBase::Create()
{
    // The image has the size of the drawing canvas, so GraphLayout works at scale 1, and m_width
    // does not change the number of pixels.
    m_image = wxImage(uf::GraphLayout::ms_canvasWidth, uf::GraphLayout::ms_canvasHeight);
    // A new wxImage is black. Filling it first also means that a null node or a failed context
    // still yields a blank white picture.
    m_image.SetRGB(wxRect(0, 0, m_image.GetWidth(), m_image.GetHeight()), 255, 255, 255);
    if (!m_node)
        return;
    m_texts = MakeTexts(UFParameters(m_node, m_translate));
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(m_image));
    if (!gc)
        return;
    DrawGraph(gc.get(), m_image.GetWidth(), m_image.GetHeight());
    // Destroying the context completes the drawing into the image.
}

UFDesignDiagram::UFDesignDiagram(const wxXmlNode* node, double width, Translator translate)
    : UFReportDiagramBase(node, width, "uf_design_diagram", std::move(translate))
{
    Create();
}

// The list must hold the texts in the order in which DrawGraph indexes them, as no size is checked
// there. A missing parameter gives an empty string instead of a shorter list, which keeps the
// indexes valid.
std::vector<wxString> UFDesignDiagram::MakeTexts(const UFParameters& p) const
{
    return {p.Labelled("Feed", "feed")};
}

void UFDesignDiagram::DrawGraph(wxGraphicsContext* gc, double width, double height) const
{
    uf::DesignGraph graph(gc, width, height, m_texts[0]);
}

UFBackwashDiagram::UFBackwashDiagram(const wxXmlNode* node, double width, Translator translate)
    : UFReportDiagramBase(node, width, "uf_backwash_diagram", std::move(translate))
{
    Create();
}

std::vector<wxString> UFBackwashDiagram::MakeTexts(const UFParameters& p) const
{
    return {p.Labelled("BW", "bw")};
}

void UFBackwashDiagram::DrawGraph(wxGraphicsContext* gc, double width, double height) const
{
    // The backwash picture of the report is the design picture with the backwash text at the feed.
    uf::DesignGraph graph(gc, width, height, m_texts[0]);
}

UFOverviewDiagram::UFOverviewDiagram(const wxXmlNode* node, double width, Translator translate)
    : UFReportDiagramBase(node, width, "uf_overview_diagram", std::move(translate))
{
    Create();
}

// The BW caption depends on no parameter, so the tank is labelled even when the node has none.
// Each chemical adds two texts, box and then flow, which land in slots B, C and D of
// OverviewGraph.
std::vector<wxString> UFOverviewDiagram::MakeTexts(const UFParameters& p) const
{
    return {p.Labelled("Feed", "feed"),
            p.Translate("BW"),
            p.Labelled("Permeate", "treated"),
            p.Labelled("Air scour", "airscour", ":\n"),
            p.Chemical("acid", "acidtank"),
            p.ValueWithUnit("acidflow"),
            p.Chemical("base", "basetank"),
            p.ValueWithUnit("baseflow"),
            p.Chemical("chlorite", "chloritetank"),
            p.ValueWithUnit("chloriteflow")};
}

void UFOverviewDiagram::DrawGraph(wxGraphicsContext* gc, double width, double height) const
{
    const auto& t = m_texts;
    uf::OverviewGraph graph(gc, width, height, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]);
}

UFOverviewSeawaterDiagram::UFOverviewSeawaterDiagram(const wxXmlNode* node, double width, Translator translate)
    : UFReportDiagramBase(node, width, "uf_overview_diagram_seawater", std::move(translate))
{
    Create();
}

// Chlorite takes positions 4 and 5 here, against 8 and 9 in UFOverviewDiagram, because acid and
// base are left out.
std::vector<wxString> UFOverviewSeawaterDiagram::MakeTexts(const UFParameters& p) const
{
    return {p.Labelled("Feed", "feed"),      p.Translate("BW"),
            p.Labelled("Permeate", "treated"), p.Labelled("Air scour", "airscour", ":\n"),
            p.Chemical("chlorite", "chloritetank"), p.ValueWithUnit("chloriteflow")};
}

void UFOverviewSeawaterDiagram::DrawGraph(wxGraphicsContext* gc, double width, double height) const
{
    const auto& t = m_texts;
    uf::OverviewGraphSeawater graph(gc, width, height, t[0], t[1], t[2], t[3], t[4], t[5]);
}

// The returned diagram is already drawn, as its constructor runs Create, and it belongs to the
// caller. A type without a case throws instead of giving a null pointer.
std::unique_ptr<ZuvuvuzReportDiagram> ZuvuvuzReportDiagramFactory::Create(const Config& config) const
{
    switch (config.type)
    {
    case UFDesign:
        return std::make_unique<UFDesignDiagram>(config.node, config.width, config.translate);
    case UFBackwash:
        return std::make_unique<UFBackwashDiagram>(config.node, config.width, config.translate);
    case UFOverview:
        return std::make_unique<UFOverviewDiagram>(config.node, config.width, config.translate);
    case UFOverviewSeawater:
        return std::make_unique<UFOverviewSeawaterDiagram>(config.node, config.width, config.translate);
    default:
        throw std::invalid_argument("Unknown PDF Report diagram");
    }
}
