#pragma once
// The field of a drop-down of many entries, sized by its widest entry alone.
//
// The toolkit's drop-down measures every one of its entries whenever its size is asked, and for
// each entry walks all the entries of its popup list, so that one measure costs the square of
// their number (a list of a hundred and twenty entries costs as much as a page of controls, and
// the toolkit measures three times before the page is shown). Its entries are one line each in
// one font, so the widest of them gives the size all of them together give: the field is told to
// measure only the entry it shows, and is given the widest entry's size as its least. The
// drop-down keeps the size and look it has, whichever entry is chosen; its list holds every entry.

class wxChoice;

namespace drop_down {

// Sizes the choice's field by its entry `widest` (its position): measured now, on its own, and
// kept as the field's least size, while the field measures only its chosen entry from then on.
// Call it again once the entries, their texts or the font change. False (and the field measures
// every entry, as the toolkit does) where the toolkit has no such field or `widest` is no entry.
bool SizeFieldByEntry(wxChoice* choice, unsigned widest);

// Gives the field back its own measure of every entry (before the choice is filled anew).
void MeasureEveryEntry(wxChoice* choice);

} // namespace drop_down
