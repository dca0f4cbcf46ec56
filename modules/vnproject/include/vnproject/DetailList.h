#pragma once

#include <vnproject/AsciiText.h>
#include <vnproject/DBRecords.h>
#include <vnproject/DetailData.h>
#include <vnproject/Logger.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

class wxXmlNode;

// The ordered detail values of one data group, keyed by class "/" name, with their XML form
// (one `detail` element per value).
class DetailList
{
public:
    // An ASCII key as the calculations write it, looked up without making a wxString of it.
    struct AsciiKey
    {
        const char* text;
    };
    // wxString's own order; an ASCII key sorts as the wxString of its characters would.
    struct KeyOrder
    {
        using is_transparent = void;
        bool operator()(const wxString& a, const wxString& b) const { return a < b; }
        bool operator()(const wxString& a, AsciiKey b) const { return asciitext::Compare(a, b.text) < 0; }
        bool operator()(AsciiKey a, const wxString& b) const { return asciitext::Compare(b, a.text) > 0; }
    };
    using Map = std::map<wxString, DetailData, KeyOrder>;
    using const_iterator = Map::const_iterator;

    // While one is in scope, Load on this thread leaves each detail it adds to a list as a
    // second Load of the same element would leave it: merged with itself, which keeps a value of
    // its own type and takes a number or a date again from its own text. A list into which the
    // element is loaded twice holds the same then as after one Load inside the scope.
    class LoadingAsTwice
    {
    public:
        LoadingAsTwice();
        ~LoadingAsTwice();
        LoadingAsTwice(const LoadingAsTwice&) = delete;
        LoadingAsTwice& operator=(const LoadingAsTwice&) = delete;

    private:
        bool m_outer;
    };

    explicit DetailList(const LoggerRef& logger);
    DetailList(const DetailList& other) = default;
    DetailList(DetailList&& other) noexcept
        : m_details(std::move(other.m_details)), m_sharedFrom(std::move(other.m_sharedFrom)),
          m_logger(other.m_logger), m_keySet(other.m_keySet), m_mergedGroups(std::move(other.m_mergedGroups))
    {
    }
    // Assignment replaces the details only; the list keeps its own logger.
    DetailList& operator=(const DetailList& other);
    DetailList& operator=(DetailList&& other) noexcept;

    // Makes this list a copy of `frozen`, a list nobody changes any more. A project holds
    // hundreds of lists loaded from the same few groups, most of them never read: the copy reads
    // frozen's details in place (count, saving, copying the list) and takes its own copy of them
    // only when first asked for one of them or for an iterator.
    void ShareCopyOf(const std::shared_ptr<const DetailList>& frozen);

    unsigned Size() const { return static_cast<unsigned>(View().size()); }
    bool IsEmpty() const { return View().empty(); }
    const_iterator begin() const { return Own().begin(); }
    const_iterator end() const { return Own().end(); }
    const_iterator Begin() const { return Own().begin(); }
    const_iterator End() const { return Own().end(); }

    bool AddDetail(const wxString& key, const DetailData& detail);
    bool AddDetail(const wxString& key, DetailData* detail);
    DetailData* GetDetail(const wxString& key);
    const DetailData* GetDetail(const wxString& key) const;
    // The same lookup without logging a missing key.
    DetailData* TryGetDetail(const wxString& key);
    const DetailData* TryGetDetail(const wxString& key) const;
    // The same lookups by a narrow key (the locale's text of it, as the wxString overloads would
    // take it).
    DetailData* GetDetail(const char* key);
    const DetailData* GetDetail(const char* key) const;
    DetailData* TryGetDetail(const char* key);
    const DetailData* TryGetDetail(const char* key) const;
    // Drops a value the data no longer keep (true when there was one).
    bool RemoveDetail(const wxString& key)
    {
        if (Own().erase(key) == 0)
            return false;
        ++m_keySet;
        return true;
    }
    void CopyValues(const DetailList& other);
    void ClearValues();
    void ClearNumericValues();
    void LoadGroup(const wxString& moduleType, const wxString& className);
    // Appends one `detail` element per detail with class and name to the parent. Inside an open
    // xmltext::DeferredWriting, a single node stands for them, written by AppendElementsText.
    void Save(wxXmlNode* parent) const;
    bool Load(const wxXmlNode* parent);
    // The elements Save appends, written straight into the text as the project's text writer
    // (xmltext) writes sibling elements standing `indent` spaces in: the first at once, each
    // further one after a line break and the indentation. False, with the text left unspecified,
    // when there is none or a text has no UTF-8 form.
    bool AppendElementsText(std::size_t indent, std::string& text) const;
    // The elements Save appends as nodes, always, behind `tail` (the parent's last child, null
    // when it has none); returns the new last child.
    wxXmlNode* AppendNodes(wxXmlNode& parent, wxXmlNode* tail) const;

    const LoggerRef& GetLogger() const { return m_logger; }

private:
    // The details as they read: the shared ones while the list has not taken its own copy.
    const Map& View() const { return m_sharedFrom ? m_sharedFrom->m_details : m_details; }
    // The list's own details, copied from the shared ones first when it still reads those. Done
    // by const members as well: what they hand out (a detail, an iterator) may be written
    // through (the tree's finders cast their const answer), which must never reach the shared ones.
    Map& Own() const
    {
        if (m_sharedFrom)
            TakeOwnCopy();
        return m_details;
    }
    void TakeOwnCopy() const;
    Map::iterator FindDetail(const wxString& key);
    Map::const_iterator FindDetail(const wxString& key) const;
    Map::iterator FindDetail(const DetailData& detail);
    void InsertDetail(const DetailData& detail);
    // Appends the detail's element to parent behind `after` (its last child, or null when it has
    // none) and returns the element; nothing and null for a detail without class or name.
    wxXmlNode* InsertDetailNode(wxXmlNode* parent, wxXmlNode* after, const DetailData& detail) const;
    DetailData ExtractDetailFromXmlNode(const wxXmlNode* node) const;
    // Takes a detail read from a document into the list (Load's rule for one `detail` element).
    void TakeRead(DetailData read);
    std::vector<DBObjects::Attribute> GetModuleAttributeGroup(const wxString& moduleType,
                                                              const wxString& className) const;
    void LogMissing(const wxString& key) const;

    mutable Map m_details;
    mutable std::shared_ptr<const DetailList> m_sharedFrom;
    LoggerRef m_logger;
    // Counts the changes of the key set (a key added or removed, the list replaced). An attribute
    // group merged while the keys stood at a count adds nothing while they still do.
    std::uint64_t m_keySet = 0;
    std::vector<std::pair<std::shared_ptr<const void>, std::uint64_t>> m_mergedGroups;
};

std::ostream& operator<<(std::ostream& out, const DetailList& list);
