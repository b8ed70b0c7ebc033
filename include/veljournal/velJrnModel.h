// The model of a journal page's entry view: a virtual list over the page's table of rows
// (velJrnRowTable). The view asks for cell texts as it draws; a refresh tells it of the rows
// that changed only, so that a journal of any size stays quick to show and to edit.
#pragma once

#include "veljournal/velJrnRows.h"

#include <wx/dataview.h>

#include <unordered_set>

class velJrn;

class velArticleModel : public wxDataViewVirtualListModel
{
public:
    /// An empty model of the page's entries.
    explicit velArticleModel(velJrn* page);

    void GetValueByRow(wxVariant& variant, unsigned int row, unsigned int column) const override;
    /// Applies an edited cell to the records; the refresh, and any question the change asks,
    /// come after the view has finished with the edit. False when nothing changed.
    bool SetValueByRow(const wxVariant& variant, unsigned int row, unsigned int column) override;
    /// Red bold text for the rows that show an amount that does not read.
    bool GetAttrByRow(unsigned int row, unsigned int column,
                      wxDataViewItemAttr& attribute) const override;

    /// Red text for a row whose entry does not balance to the cent; false for the others.
    virtual bool GetItemAttr(const wxDataViewItem& item, unsigned int column,
                             wxDataViewItemAttr& attribute) const;

    /// Appends the entry's rows; clears allDescribed when it has no reference and allBalanced
    /// when its lines do not balance to the cent. Answers the entry row's item.
    wxDataViewItem appendItem(velArticle* entry, bool* allBalanced, bool* allDescribed,
                              velJrn* page);
    /// Takes every row away.
    void clear();
    /// Makes the rows those given, telling the views of the rows deleted and inserted.
    void replaceRows(std::vector<velJrnRow> rows);
    /// Takes the rows of these entries away.
    void removeEntries(const std::unordered_set<const velArticle*>& entries);
    /// Takes the line's row away; false when no row shows it.
    bool removeLine(const velMouvement* line);
    /// Shows or hides the lines of the entry of that entry row; false for another row.
    bool setExpanded(unsigned int row, bool expanded);
    /// Tells the views that the rows in sight may show other texts.
    void rowsInSightChanged(wxDataViewCtrl* view);

    const velJrnRowTable& getTable() const { return m_table; }
    /// The row of an item; null for an item beyond the rows.
    const velJrnRow* getRowOf(const wxDataViewItem& item) const;
    /// The page is gone: the model answers empty texts and changes nothing.
    void detach() { m_page = nullptr; }

private:
    // Deletes rows [position, position + count) of the table, telling the views.
    void eraseRows(size_t position, size_t count);
    // Inserts rows at the position of the table, telling the views.
    void insertRows(size_t position, const velJrnRow* rows, size_t count);

    velJrn* m_page;
    velJrnRowTable m_table;
};
