#pragma once

#include <string>

class wxXmlNode;

// Adapts wxXmlNode to names and values held as narrow UTF-8 texts.
// Every function accepts a null node and then does nothing / returns the default.
class WxXmlBackend
{
public:
    // The node a read view (XmlNodeView) holds.
    using Node = const wxXmlNode*;

    static void AddAttribute(wxXmlNode* node, const std::string& name, const std::string& value);
    static wxXmlNode* AddChild(wxXmlNode* node, const std::string& name);
    static wxXmlNode* AddChildWithAttribute(wxXmlNode* node, const std::string& name,
                                            const std::string& attributeName, const std::string& attributeValue);
    static std::string GetAttribute(const wxXmlNode* node, const std::string& name, const std::string& defaultValue);
    static std::string GetName(const wxXmlNode* node);
    static wxXmlNode* GetChildren(const wxXmlNode* node);
    static wxXmlNode* GetNext(const wxXmlNode* node);
    static wxXmlNode* GetParent(const wxXmlNode* node);
    static bool NameEquals(const wxXmlNode* node, const std::string& name);
    static void SetContent(wxXmlNode* node, const std::string& text);
};
