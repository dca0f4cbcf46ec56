/*
 * Builds a fixed ProjectData tree and turns such a tree into XML text, so that a test can compare
 * a tree with its reloaded copy in one string comparison. FillSample adds the project details
 * first, then inserts liquids and fills the detail list of each. The values include markup
 * characters, non-ASCII text, empty strings and long decimals, which a round trip must keep.
 */
#pragma once

// A filled project data tree used by the persistence tests.

#include <vnproject/ProjectData.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace testsupport
{

inline void AddDetail(DetailList& list, const char* cls, const char* name, const char* type, const char* unit,
                      const wxString& value, int rangeFlag = 0)
{
    DetailData d(cls, name, type, wxString::FromUTF8(unit), value, rangeFlag, wxString());
    // The key joins class and name, as in "project/prj.no", so each pair should be used once per
    // list.
    list.AddDetail(wxString(cls) + "/" + name, d);
}

inline void FillSample(ProjectData& data)
{
    DetailList& p = data.GetDetails();
    AddDetail(p, "project", "mtype", "string", "", "RO");
    AddDetail(p, "project", "mversion", "long", "", "2");
    AddDetail(p, "project", "master.version", "long", "", "7");
    AddDetail(p, "project", "prj.uuid", "string", "n/a", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    // Split after \xBC because the digit 1 would otherwise be read as part of the escape.
    AddDetail(p, "project", "prj.no", "string", "",
              wxString::FromUTF8("P-2024/\xC3\xBC"
                                 "1"));
    AddDetail(p, "project", "prj.date", "date", "", "2024-03-15");
    AddDetail(p, "project", "mod.date", "date", "", "2024-03-16");
    AddDetail(p, "project", "prj.title", "string", "", "Well water <RO> & \"blend\"");
    AddDetail(p, "project", "prj.subtitle", "string", "", "");
    AddDetail(p, "project", "ac.agent", "string", "", "J. Doe");
    AddDetail(p, "project", "status", "long", "", "3");
    AddDetail(p, "project", "status.high", "long", "", "4");
    AddDetail(p, "project", "msg.flags.1", "long", "", "0");
    AddDetail(p, "project", "msg.flags.2", "long", "", "0");
    AddDetail(p, "project", "unit.system", "string", "", "iso");
    AddDetail(p, "project", "round.system", "string", "", "iso");
    AddDetail(p, "project", "prj.no.ratio", "double", "%", "33.3333333333333", 1);
    data.SetId(5);
    // The ids skip 2, so code that mistakes an id for a position gets the last liquid wrong.
    for (long id : {0L, 1L, 3L})
    {
        LiquidData* l = data.InsertLiquid(id);
        // The temperature differs per liquid: 10.25, 11.25 and 13.25, so mixed-up liquids show in
        // the comparison.
        AddDetail(l->GetDetails(), "liquid", "temp", "double",
                  "\xC2\xB0"
                  "C",
                  wxString::Format("%ld.25", 10 + id));
        AddDetail(l->GetDetails(), "liquid", "flow.rate", "double", "m3/h", "123.456789012345", -1);
        AddDetail(l->GetDetails(), "liquid", "water.type", "string", "", "WT_UNKNOWN");
        AddDetail(l->GetDetails(), "liquid", "balance.auto", "bool", "", "true");
    }
}

// The XML text of a project data tree, to compare two trees as a whole.
inline wxString ToXml(const ProjectData& data)
{
    wxXmlDocument doc;
    // The document owns this root, which only holds what Save writes beneath it.
    doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "zuvuvuz"));
    data.Save(doc.GetRoot());
    wxStringOutputStream out;
    // The text depends on node order, so two trees with the same details in another order compare
    // as different.
    doc.Save(out, 2);
    return out.GetString();
}

} // namespace testsupport
