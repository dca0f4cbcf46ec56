#pragma once

#include <string>
#include <vector>

#include <vncommon/report/IPOParser.h>

class wxXmlNode;

// Translates, in place, the texts of chosen elements and the values of chosen
// attributes of a report mark-up tree into the printout language.
struct TranslateXmlNodes
{
    struct Rule
    {
        int kind = 0;              // 0: the element's text, 1: one attribute's value
        std::string nodeName;      // element name to match (case-sensitive)
        std::string attributeName; // attribute to translate; empty for kind 0
    };

    const IPOParser& m_parser;
    std::string m_language;
    std::vector<Rule> m_rules;

    // Translates `node`, its following siblings and all their descendants.
    void Translate(wxXmlNode* node) const;
};
