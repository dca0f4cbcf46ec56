#pragma once

#include <string>

// A read view of one node of an XML tree, over a back end that knows the tree's node type (the
// back end's Node) and answers for a node, a null one included: its first child, its next
// sibling, its name, whether its name is a given one, and an attribute with a default. Code that
// only reads a tree walks it through the view and so holds no type of the XML library.
template <typename Backend>
class XmlNodeView
{
public:
    using Node = typename Backend::Node;

    XmlNodeView() = default;
    explicit XmlNodeView(Node node) : m_node(node) {}

    explicit operator bool() const { return m_node != nullptr; }
    Node Get() const { return m_node; }

    XmlNodeView FirstChild() const { return XmlNodeView(Backend::GetChildren(m_node)); }
    XmlNodeView Next() const { return XmlNodeView(Backend::GetNext(m_node)); }
    std::string Name() const { return Backend::GetName(m_node); }
    bool NameIs(const std::string& name) const { return Backend::NameEquals(m_node, name); }
    std::string Attribute(const std::string& name, const std::string& defaultValue = std::string()) const
    {
        return Backend::GetAttribute(m_node, name, defaultValue);
    }

    // The first child named `name`; a null view when there is none.
    XmlNodeView Child(const std::string& name) const
    {
        for (XmlNodeView c = FirstChild(); c; c = c.Next())
            if (c.NameIs(name))
                return c;
        return XmlNodeView();
    }

    // The first child named `name` whose attribute "id" is `id`; a null view when there is none.
    XmlNodeView ChildWithId(const std::string& name, const std::string& id) const
    {
        for (XmlNodeView c = FirstChild(); c; c = c.Next())
            if (c.NameIs(name) && c.Attribute("id") == id)
                return c;
        return XmlNodeView();
    }

private:
    Node m_node = nullptr;
};
